/*
 * Drives coroutines started on a component through the fixture's frames and checks when they
 * resume, when they stop and what happens when they throw. Waiter holds one small routine per kind
 * of wait, and each writes its own number to stage or counts up, so a test can tell from one field
 * how far a routine got. StartRoutine hands a routine to the engine, and RunFrames or RunFor then
 * moves it on.
 */
#include "EngineTest.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Time.h"

using namespace zv::engine;

namespace {
class Waiter : public Component {
public:
    int stage = 0;
    bool flag = false;
    Routine Scaled(float s) {
        co_await WaitSeconds(s);
        stage = 1;
    }
    Routine Real(float s) {
        co_await WaitRealSeconds(s);
        stage = 2;
    }
    Routine Until() {
        // The condition reads the component through this, so the routine must not be resumed once
        // the component is gone.
        co_await WaitUntil([this] { return flag; });
        stage = 3;
    }
    Routine Child() {
        co_await WaitSeconds(1.0f);
        stage = 10;
    }
    Routine Parent() {
        // The parent waits on the handle of the started child, so 11 can only follow the child's
        // 10.
        co_await StartRoutine(Child());
        stage = 11;
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            ++stage;
        }
    }
    int counted = 0;
    Routine Counts() {
        co_await NextFrame();
        ++counted;
    }
    Routine Spawns(int routines) {
        co_await NextFrame();
        // These starts happen while the frame is resuming this routine, and stage becomes 20 in
        // the same resume, before any of them has counted.
        for (int i = 0; i < routines; ++i) StartRoutine(Counts());
        stage = 20;
        co_await NextFrame();
        stage = 21;
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};
} // namespace

using RoutineTest = zv::test::EngineTest;

TEST_F(RoutineTest, ScaledWaitStopsAtTimeScaleZeroButRealWaitGoesOn) {
    auto& w = SceneObject::Create("W").AddComponent<Waiter>();
    auto& v = SceneObject::Create("V").AddComponent<Waiter>();
    w.StartRoutine(w.Scaled(1.0f));
    v.StartRoutine(v.Real(1.0f));
    // Both waits are already pending when game time stops, so the two seconds pass for the real
    // wait and add nothing to the scaled one. It still needs its full second afterwards, which
    // 1.05 covers.
    Time::TimeScale(0.0f);
    RunFor(2.0);
    EXPECT_EQ(w.stage, 0);
    EXPECT_EQ(v.stage, 2);
    Time::TimeScale(1.0f);
    RunFor(1.05);
    EXPECT_EQ(w.stage, 1);
}

TEST_F(RoutineTest, ZeroSecondWaitResumesOnALaterFrame) {
    auto& w = SceneObject::Create("W").AddComponent<Waiter>();
    w.StartRoutine(w.Scaled(0.0f));
    // A wait of zero seconds still suspends: the routine does not run through inside StartRoutine.
    EXPECT_EQ(w.stage, 0);
    RunFrames(1);
    EXPECT_EQ(w.stage, 1);
}

TEST_F(RoutineTest, ConditionAndNestedRoutine) {
    auto& w = SceneObject::Create("W").AddComponent<Waiter>();
    w.StartRoutine(w.Until());
    RunFrames(3);
    EXPECT_EQ(w.stage, 0);
    w.flag = true;
    RunFrames(1);
    EXPECT_EQ(w.stage, 3);

    w.StartRoutine(w.Parent());
    RunFor(0.5);
    EXPECT_EQ(w.stage, 3);
    // 0.5 + 0.6 = 1.1 seconds, just past the child's wait of 1. The parent goes on within the same
    // run, so 10 is already overwritten.
    RunFor(0.6);
    EXPECT_EQ(w.stage, 11);
}

// A routine resumed by the frame that starts many more goes on by itself, and the new ones wait
// for the next frame like any other.
TEST_F(RoutineTest, RoutinesStartedFromAResumedRoutineRunFromTheNextFrame) {
    auto& w = SceneObject::Create("W").AddComponent<Waiter>();
    w.StartRoutine(w.Spawns(200));
    RunFrames(1);
    EXPECT_EQ(w.stage, 20);
    EXPECT_EQ(w.counted, 0);
    RunFrames(1);
    EXPECT_EQ(w.stage, 21);
    EXPECT_EQ(w.counted, 200);
}

TEST_F(RoutineTest, RoutineDiesWithItsObjectAndOnDeactivation) {
    auto& obj = SceneObject::Create("W");
    auto& w = obj.AddComponent<Waiter>();
    w.StartRoutine(w.Forever());
    RunFrames(3);
    EXPECT_EQ(w.stage, 3);
    obj.SetActive(false);
    // Turned on again with no frame in between, so a routine that was merely paused would count on
    // to 6.
    obj.SetActive(true);
    RunFrames(3);
    EXPECT_EQ(w.stage, 3) << "deactivation stops the routine for good";

    w.StartRoutine(w.Forever());
    Ref<Waiter> ref(&w);
    Destroy(&obj);
    RunFrames(3);
    EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, StopRoutineAndStartOnInactiveObject) {
    auto& obj = SceneObject::Create("W");
    auto& w = obj.AddComponent<Waiter>();
    RoutineHandle h = w.StartRoutine(w.Forever());
    RunFrames(2);
    w.StopRoutine(h);
    RunFrames(2);
    EXPECT_EQ(w.stage, 2);
    obj.SetActive(false);
    EXPECT_FALSE(w.StartRoutine(w.Forever()).Valid());
    EXPECT_TRUE(log->Contains("Coroutine couldn't be started because the the game object 'W' is inactive!"));
}

TEST_F(RoutineTest, ExceptionInRoutineIsLoggedAndContained) {
    auto& w = SceneObject::Create("W").AddComponent<Waiter>();
    w.StartRoutine(w.Throws());
    // The throw comes on the first frame; the second shows that frames go on after it.
    RunFrames(2);
    EXPECT_TRUE(log->Contains(LogType::Exception, "Routine failed: boom"));
}
