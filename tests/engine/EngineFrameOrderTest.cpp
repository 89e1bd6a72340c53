/*
 * Pins down the order in which the engine calls components within a frame, and what happens when
 * objects are added, destroyed, switched off or moved while it does so. Small components append a
 * line to one shared list from their callbacks, and the tests compare that list with the exact
 * sequence expected. A test usually runs a frame to get the starts out of the way, clears the
 * list, acts, and runs the frame it measures. Later tests cover components that rest from Update
 * and lists that shrink or take in a late starter.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/Time.h"

using namespace zv::engine;

namespace {
// Shared by all the components below and by every test in the file, so it has to be emptied before
// each measurement. Entries read as id, dot, callback, for example "a.Update".
std::vector<std::string> calls;

// Records the callbacks it receives under its id. The id is what tells components apart in the
// list, so a test gives each one its own.
class Recorder : public Component {
public:
    explicit Recorder(std::string name) : id(std::move(name)) {}
    std::string id;
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

class Spawner : public Component {
public:
    // The flag is set before the component is added and keeps later frames from adding another.
    void Update() override {
        if (spawned) return;
        spawned = true;
        GetGameObject().AddComponent<Recorder>("late");
    }
    bool spawned = false;
};

// Acts on other objects from its Update, while the engine walks the Update list.
class MidWalk : public Component {
public:
    explicit MidWalk(std::string name) : id(std::move(name)) {}
    std::string id;
    // Goes at once, in the middle of the walk, whereas destroyLater is marked now and removed at
    // the end of the frame.
    SceneObject* destroyNow = nullptr;
    SceneObject* destroyLater = nullptr;
    SceneObject* deactivate = nullptr;
    SceneObject* addTo = nullptr;
    // Each pointer is cleared as it is used, so an action happens once and no pointer to a
    // destroyed object stays behind. The order of the four lines fixes the order of the entries
    // the test expects.
    void Update() override {
        calls.push_back(id + ".Update");
        if (destroyNow) Engine::Current().DestroyImmediate(*std::exchange(destroyNow, nullptr));
        if (destroyLater) Destroy(std::exchange(destroyLater, nullptr));
        if (deactivate) std::exchange(deactivate, nullptr)->SetActive(false);
        if (addTo) std::exchange(addTo, nullptr)->AddComponent<Recorder>("added");
    }
};

// Rests from Update when told, and wakes or rests others from its own Update.
class Sleeper : public Component {
public:
    // Resting is set in the constructor, before the component has had any callback, so it must
    // hold from the very first frame.
    explicit Sleeper(std::string name, bool resting = false) : id(std::move(name)) { Rest(resting); }
    std::string id;
    // The other Sleeper may stand later in the same walk. Changing it from here shows whether the
    // engine looks at the resting state when it reaches a component or settles it beforehand.
    Sleeper* wake = nullptr;
    Sleeper* lull = nullptr;
    void Rest(bool resting) { RestFromUpdate(resting); }
    void Update() override {
        calls.push_back(id + ".Update");
        if (wake) std::exchange(wake, nullptr)->Rest(false);
        if (lull) std::exchange(lull, nullptr)->Rest(true);
    }
    // Recorded to show that resting leaves the other callbacks alone.
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
};

class StartSpawner : public Component {
public:
    // The own entry is written before the child is added, because AddComponent runs the child's
    // Awake and OnEnable before it returns.
    void Start() override {
        calls.push_back("spawner.Start");
        GetGameObject().AddComponent<Recorder>("child");
    }
};

// Its callback is out of reach of the engine's look at the type; it must still be called.
class HiddenUpdate : public Component {
private:
    void Update() override { calls.push_back("hidden.Update"); }
};

// Throws from its callbacks: a standard exception from Update, anything else from LateUpdate.
class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("out of shells"); }
    // An int carries no message, so the engine can log which callback failed but not why.
    void LateUpdate() override { throw 7; }
};

class FrameRoutines : public Component {
public:
    // Each entry is written right after a wait ends, so its place among the callbacks shows at
    // which point of the frame the engine resumed the routine.
    Routine EveryWait() {
        calls.push_back("routine.begin");
        co_await NextFrame();
        calls.push_back("routine.nextFrame");
        co_await WaitEndOfFrame();
        calls.push_back("routine.endOfFrame");
        co_await WaitFixedStep();
        calls.push_back("routine.fixedStep");
    }
};
} // namespace

class EngineFrameOrder : public zv::test::EngineTest {
protected:
    // The base class sets up first; clearing afterwards drops whatever an earlier test left in the
    // list.
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(EngineFrameOrder, CallbacksRunInTheDocumentedOrder) {
    auto& obj = SceneObject::Create("A");
    obj.AddComponent<Recorder>("a");
    // Both callbacks have run by the time AddComponent returns, with no frame needed.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();

    // 0.02 s: exactly one fixed step before the first Update; Start comes before the first Update.
    engine().RunFrame(0.02f);
    // The fixed step comes ahead of Start in the frame, and a component that has not started is
    // left out of it. That is why FixedUpdate first appears in the second frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    calls.clear();
    engine().RunFrame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// A callback that throws is logged by the engine, and the walk goes on to the next component.
TEST_F(EngineFrameOrder, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    SceneObject::Create("Gun").AddComponent<Thrower>();
    SceneObject::Create("B").AddComponent<Recorder>("b");
    calls.clear();
    // At 0.01 s the frame is shorter than a fixed step of 0.02 s, so no FixedUpdate enters the
    // picture.
    engine().RunFrame(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Start", "b.Update", "b.LateUpdate"}));
    EXPECT_EQ(log->Texts(LogType::Exception),
              (std::vector<std::string>{"Update of 'Gun' failed: out of shells", "LateUpdate of 'Gun' failed"}));
}

TEST_F(EngineFrameOrder, ComponentAddedDuringUpdateStartsNextFrame) {
    auto& obj = SceneObject::Create("S");
    obj.AddComponent<Spawner>();
    RunFrames(1);
    // Awake and OnEnable run inside the Spawner's Update. The rest waits: even LateUpdate of the
    // same frame passes the new component by, as it has not started.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    calls.clear();
    RunFrames(1);
    EXPECT_EQ(calls.front(), "late.Start");
}

TEST_F(EngineFrameOrder, RoutineWaitsResumeAtTheirSteps) {
    auto& obj = SceneObject::Create("R");
    auto& r = obj.AddComponent<FrameRoutines>();
    obj.AddComponent<Recorder>("a");
    // Lets the Recorder start first, so that its Start does not turn up among the entries measured
    // below.
    RunFrames(1);
    calls.clear();
    r.StartRoutine(r.EveryWait());
    // StartRoutine runs the body straight away up to its first wait; no frame has passed yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"routine.begin"}));
    calls.clear();
    engine().RunFrame(0.02f);
    // After Update (step 4), before LateUpdate (step 7); end of frame after LateUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "routine.nextFrame", "a.LateUpdate",
                                               "routine.endOfFrame"}));
    calls.clear();
    engine().RunFrame(0.02f);
    // The wait for a fixed step was begun at the end of the previous frame, so it ends in this
    // one, after the FixedUpdate callbacks and before Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "routine.fixedStep", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineFrameOrder, DeactivationAndDestroyCallbacks) {
    auto& parent = SceneObject::Create("P");
    auto& child = SceneObject::Create("C");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.AddComponent<Recorder>("c");
    calls.clear();
    // The component sits on the child, yet switching the parent reaches it immediately, without a
    // frame.
    parent.SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    calls.clear();
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable"}));
    calls.clear();
    Destroy(&parent);
    EXPECT_TRUE(calls.empty()) << "destroy waits for the end of the frame";
    RunFrames(1);
    // Once marked for destruction the object gets no Start or Update in its last frame, just the
    // two closing callbacks, OnDisable before OnDestroy.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(EngineFrameOrder, ComponentOnInactiveObjectWakesWhenActivated) {
    auto& obj = SceneObject::Create("I");
    obj.SetActive(false);
    obj.AddComponent<Recorder>("i");
    EXPECT_TRUE(calls.empty());
    obj.SetActive(true);
    // Awake was held back while the object was inactive, and runs on the first activation directly
    // before OnEnable.
    EXPECT_EQ(calls, (std::vector<std::string>{"i.Awake", "i.OnEnable"}));
}

TEST_F(EngineFrameOrder, InputInjectedBecomesVisibleNextFrame) {
    Input::InjectKey(KeyCode::Escape, true);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // GetKeyDown holds for the one frame in which the press arrives. GetKey stays true because no
    // release has been injected.
    RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST_F(EngineFrameOrder, TimeScaleScalesDeltaAndClampsLongFrames) {
    Time::TimeScale(0.5f);
    engine().RunFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    Time::TimeScale(1.0f);
    engine().RunFrame(2.0f);
    // A frame of 2 s is cut to a third of a second, so one long stall cannot make the game jump by
    // its full length.
    EXPECT_NEAR(Time::DeltaTime(), 0.3333333f, 1e-6f);
    EXPECT_EQ(Time::FrameCount(), 2);
}

TEST_F(EngineFrameOrder, ChangesDuringTheUpdateWalkTakeEffectAtOnce) {
    // Made first, so its Update runs before those of all the objects it acts on.
    auto& actor = SceneObject::Create("Actor").AddComponent<MidWalk>("actor");
    auto& gone = SceneObject::Create("Gone");
    gone.AddComponent<Recorder>("gone");
    auto& host = SceneObject::Create("Host");
    host.AddComponent<Recorder>("host");
    auto& marked = SceneObject::Create("Marked");
    marked.AddComponent<Recorder>("marked");
    auto& off = SceneObject::Create("Off");
    off.AddComponent<Recorder>("off");
    SceneObject::Create("Hidden").AddComponent<HiddenUpdate>();
    engine().RunFrame(0.02f);
    calls.clear();

    // The targets are set after the first frame, when everything has started, so the actions fall
    // into the frame being measured.
    actor.destroyNow = &gone;
    actor.destroyLater = &marked;
    actor.deactivate = &off;
    actor.addTo = &host;
    engine().RunFrame(0.02f);
    // One fixed step a frame at 0.02 s.
    EXPECT_EQ(calls, (std::vector<std::string>{"gone.FixedUpdate", "host.FixedUpdate", "marked.FixedUpdate",
                                               "off.FixedUpdate", "actor.Update", "gone.OnDisable", "gone.OnDestroy",
                                               "off.OnDisable", "added.Awake", "added.OnEnable", "host.Update",
                                               "hidden.Update", "host.LateUpdate", "marked.OnDisable",
                                               "marked.OnDestroy"}));
    calls.clear();
    engine().RunFrame(0.02f);
    // The added component updates after "hidden", although it shares an object with "host": the
    // order follows when components were added, not which object they are on.
    EXPECT_EQ(calls, (std::vector<std::string>{"host.FixedUpdate", "added.Start", "actor.Update", "host.Update",
                                               "hidden.Update", "added.Update", "host.LateUpdate", "added.LateUpdate"}));
}

TEST_F(EngineFrameOrder, ComponentAddedDuringStartStartsNextFrame) {
    auto& obj = SceneObject::Create("S");
    obj.AddComponent<StartSpawner>();
    engine().RunFrame(0.02f);
    // The child wakes inside the spawner's Start but is not picked up by the round of starts
    // already under way, so the frame has no child.Start or child.Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner.Start", "child.Awake", "child.OnEnable"}));
    calls.clear();
    engine().RunFrame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.Start", "child.Update", "child.LateUpdate"}));
}

TEST_F(EngineFrameOrder, ReparentingUnderAnInactiveParentStopsTheSubtree) {
    auto& inactive = SceneObject::Create("Inactive");
    inactive.SetActive(false);
    auto& top = SceneObject::Create("Top");
    auto& child = SceneObject::Create("Child");
    child.GetTransform().SetParent(&top.GetTransform());
    child.AddComponent<Recorder>("child");
    engine().RunFrame(0.02f);
    calls.clear();

    // Moving the top object is enough to switch off the whole subtree, the same as deactivating a
    // parent would.
    top.GetTransform().SetParent(&inactive.GetTransform());
    EXPECT_EQ(calls, (std::vector<std::string>{"child.OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own switch is untouched; only the state that takes its parents into account has
    // changed.
    EXPECT_TRUE(child.ActiveSelf());
    engine().RunFrame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.OnDisable"}));

    // Switching the child itself while its parent is off changes nothing it could see.
    child.SetActive(false);
    child.SetActive(true);
    EXPECT_FALSE(child.ActiveInHierarchy());
    calls.clear();
    inactive.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_EQ(calls, (std::vector<std::string>{"child.OnEnable"}));
    calls.clear();
    // Back at the root, the subtree no longer depends on its former parent, so switching that one
    // off must not reach the child.
    top.GetTransform().SetParent(nullptr);
    inactive.SetActive(false);
    EXPECT_TRUE(child.ActiveInHierarchy());
    engine().RunFrame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.FixedUpdate", "child.Update", "child.LateUpdate"}));
}

TEST_F(EngineFrameOrder, ComponentsWokenOutOfOrderStartInTheOrderTheyWereAdded) {
    auto& sleeper = SceneObject::Create("Sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>("first");
    SceneObject::Create("Awake").AddComponent<Recorder>("second");
    // Second woke before first here. Neither has started yet, so the order of adding can still
    // decide, and the waking order must not show.
    sleeper.SetActive(true);
    calls.clear();
    engine().RunFrame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.Start", "second.Start", "first.Update", "second.Update",
                                               "first.LateUpdate", "second.LateUpdate"}));
}

// A pool's spare that never started is not among the components walked each frame; woken a frame
// after the others started, it takes its place among them by the order of adding, in every phase.
TEST_F(EngineFrameOrder, AComponentWokenLateRunsInTheOrderItWasAdded) {
    auto& sleeper = SceneObject::Create("Sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>("first");
    SceneObject::Create("Awake").AddComponent<Recorder>("second");
    // Second starts alone in this frame; first joins in the next one, when the walk lists already
    // hold second.
    engine().RunFrame(0.02f);
    sleeper.SetActive(true);
    engine().RunFrame(0.02f);
    calls.clear();
    engine().RunFrame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.FixedUpdate", "second.FixedUpdate", "first.Update", "second.Update",
                                               "first.LateUpdate", "second.LateUpdate"}));
}

// Runs a whole frame from inside its Update once, after waking an object: what starts in that frame
// starts while a walk is under way.
class NestedFrame : public Component {
public:
    SceneObject* wake = nullptr;
    void Update() override {
        // The pointer is cleared before the inner frame runs. That frame calls this Update again,
        // finds null and returns, which keeps the nesting to one level.
        if (!wake) return;
        std::exchange(wake, nullptr)->SetActive(true);
        Engine::Current().RunFrame(0.02f);
    }
};

// Started inside a walk, a component runs after the others until the next component to start
// outside a walk puts every list in order again, its among them.
TEST_F(EngineFrameOrder, AComponentStartedInsideAWalkTakesItsPlaceAtTheNextStart) {
    auto& sleeper = SceneObject::Create("Sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>("first");
    SceneObject::Create("Second").AddComponent<Recorder>("second");
    SceneObject::Create("Nester").AddComponent<NestedFrame>().wake = &sleeper;
    // In the first of these frames the nester wakes the sleeper and runs a frame within its own
    // Update, so "first" starts inside a walk.
    engine().RunFrames(2, 0.02f);
    // Runs one frame and returns the ids that got an Update. The dot in the suffix matters, since
    // "x.LateUpdate" ends with "Update" but not with ".Update". The suffix has seven characters,
    // so "first.Update" is cut to "first".
    auto updates = [this] {
        calls.clear();
        engine().RunFrame(0.02f);
        std::vector<std::string> out;
        for (const std::string& call : calls)
            if (call.ends_with(".Update")) out.push_back(call.substr(0, call.size() - 7));
        return out;
    };
    EXPECT_EQ(updates(), (std::vector<std::string>{"second", "first"}));
    // This component starts in an ordinary frame, outside any walk, which is what moves "first"
    // back ahead of "second".
    SceneObject::Create("Third").AddComponent<Recorder>("third");
    engine().RunFrame(0.02f);
    EXPECT_EQ(updates(), (std::vector<std::string>{"first", "second", "third"}));
}

// Destroyed by another component's Start in the walk that started it, a component never runs.
class StartDestroyer : public Component {
public:
    SceneObject* victim = nullptr;
    // The victim must be set before the first frame, because it is used here without a check.
    void Start() override { Engine::Current().DestroyImmediate(*victim); }
};

TEST_F(EngineFrameOrder, AComponentDestroyedRightAfterItStartedNeverUpdates) {
    auto& victim = SceneObject::Create("Victim");
    victim.AddComponent<Recorder>("victim");
    // Made after the victim, so the victim's Start has already run when this one destroys it.
    SceneObject::Create("Destroyer").AddComponent<StartDestroyer>().victim = &victim;
    SceneObject::Create("Other").AddComponent<Recorder>("other");
    calls.clear();
    engine().RunFrames(2, 0.02f);
    // The victim closes in the middle of the starts and never reaches Update. "other" comes after
    // the destroyer and is not skipped by the removal. From "other.FixedUpdate" on, the entries
    // belong to the second frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"victim.Start", "victim.OnDisable", "victim.OnDestroy", "other.Start",
                                               "other.Update", "other.LateUpdate", "other.FixedUpdate", "other.Update",
                                               "other.LateUpdate"}));
}

TEST_F(EngineFrameOrder, DestroyingMostObjectsLeavesTheRestInTheOrderTheyWereMade) {
    // Two of one name: the engine finds the one made first, as long as it lives.
    std::vector<Ref<SceneObject>> objects;
    // Refs, so that a destroyed object or component reads as null instead of leaving a dangling
    // pointer behind.
    std::vector<Ref<Recorder>> recorders;
    for (int i = 0; i < 24; ++i) {
        // Numbers 1, 7, 13 and 19 are called "twin". Of these, 7 alone survives the destruction
        // below, so the search by name has to pass over a destroyed 1 to find it.
        auto& obj = SceneObject::Create(i % 6 == 1 ? "twin" : "o" + std::to_string(i));
        recorders.emplace_back(&obj.AddComponent<Recorder>(std::to_string(i)));
        auto& child = SceneObject::Create("child" + std::to_string(i));
        child.GetTransform().SetParent(&obj.GetTransform());
        child.AddComponent<Recorder>("c" + std::to_string(i));
        objects.emplace_back(&obj);
    }
    RunFrames(1);
    // Whole objects with their children, single components and single children, across a few frames.
    for (int i = 0; i < 24; ++i)
        if (i % 4 != 0 && i != 7) Destroy(objects[static_cast<std::size_t>(i)].Get());
    // Takes the component but leaves its object and child, so "c0" goes on updating without "0".
    // The child of 4 goes the other way, leaving "4" without "c4".
    Destroy(recorders[0].Get());
    RunFrames(1);
    Destroy(&objects[4]->GetTransform().GetChild(0)->GetGameObject());
    RunFrames(1);
    EXPECT_EQ(FindObject("twin"), objects[7].Get());
    // A newer object of the same name must not take the place of 7 in the search, neither right
    // away nor after a frame.
    SceneObject::Create("twin");
    calls.clear();
    engine().RunFrame(0.02f);
    std::vector<std::string> updates;
    for (const std::string& call : calls)
        if (call.ends_with(".Update")) updates.push_back(call.substr(0, call.size() - 7));
    EXPECT_EQ(updates, (std::vector<std::string>{"c0", "4", "7", "c7", "8", "c8", "12", "c12", "16", "c16", "20", "c20"}));
    EXPECT_EQ(FindObject("twin"), objects[7].Get());
    // The survivors are the multiples of 4 and number 7. Object 0 counts among them, as it lost a
    // component and not its life.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(static_cast<bool>(objects[static_cast<std::size_t>(i)]), i % 4 == 0 || i == 7);
}

TEST_F(EngineFrameOrder, ActiveAndEnabledFollowsTheComponentItsObjectAndEveryParent) {
    auto& top = SceneObject::Create("Top");
    auto& middle = SceneObject::Create("Middle");
    auto& other = SceneObject::Create("Other");
    middle.GetTransform().SetParent(&top.GetTransform());
    auto& leaf = SceneObject::Create("Leaf");
    leaf.GetTransform().SetParent(&middle.GetTransform());
    Recorder& r = leaf.AddComponent<Recorder>("leaf");
    // Each step starts from what the previous ones left, so the rows cannot be reordered or
    // dropped without working out the expected values again. The result is true when the
    // component, its object and every parent are on at the same time: with the top back on, the
    // leaf's own switch still keeps it false.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool expected;
    } steps[] = {
        {"as made", [] {}, true},
        {"top off", [&] { top.SetActive(false); }, false},
        {"leaf off under an inactive top", [&] { leaf.SetActive(false); }, false},
        {"top on, leaf still off", [&] { top.SetActive(true); }, false},
        {"leaf on", [&] { leaf.SetActive(true); }, true},
        {"component disabled", [&] { r.SetEnabled(false); }, false},
        {"middle off while disabled", [&] { middle.SetActive(false); }, false},
        {"component enabled under an inactive middle", [&] { r.SetEnabled(true); }, false},
        {"middle moved under an inactive object", [&] { other.SetActive(false); middle.GetTransform().SetParent(&other.GetTransform()); middle.SetActive(true); }, false},
        {"that object on", [&] { other.SetActive(true); }, true},
    };
    for (const auto& step : steps) {
        step.apply();
        // Checked without running a frame in between, so the answer has to be right straight after
        // each change.
        EXPECT_EQ(r.IsActiveAndEnabled(), step.expected) << step.change;
    }
    auto& off = SceneObject::Create("Off");
    off.SetActive(false);
    // A component added to an inactive object is enabled itself, yet must report false from the
    // start.
    EXPECT_FALSE(off.AddComponent<Recorder>("off").IsActiveAndEnabled());
}

namespace {
// Keeps the order of the walk and drops the other callbacks, so a test on resting can compare ids
// alone.
std::vector<std::string> UpdatesOf(const std::vector<std::string>& all) {
    std::vector<std::string> out;
    for (const std::string& call : all)
        if (call.ends_with(".Update")) out.push_back(call.substr(0, call.size() - 7));
    return out;
}
} // namespace

TEST_F(EngineFrameOrder, ARestingComponentMissesOnlyItsUpdateAndWakingTakesEffectAtOnce) {
    auto& first = SceneObject::Create("First").AddComponent<Sleeper>("first");
    // Made between "first" and "later", and resting from its constructor on. Its place in the
    // order must be kept for when it is woken.
    auto& born = SceneObject::Create("Born").AddComponent<Sleeper>("born", true);
    auto& later = SceneObject::Create("Later").AddComponent<Sleeper>("later");
    auto& offObject = SceneObject::Create("Off");
    auto& off = offObject.AddComponent<Sleeper>("off");
    RunFrames(1);
    calls.clear();
    engine().RunFrame(0.02f);
    // Resting from its making on, it still starts and takes its other callbacks.
    EXPECT_EQ(UpdatesOf(calls), (std::vector<std::string>{"first", "later", "off"}));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "born.LateUpdate"), calls.end());

    // Woken and lulled by an Update earlier in the same walk: both count in this very frame.
    first.wake = &born;
    first.lull = &later;
    calls.clear();
    engine().RunFrame(0.02f);
    // "born" comes after "first" in the walk, so it is reached already awake, and "later" is
    // reached already resting. Neither change waits for the next frame.
    EXPECT_EQ(UpdatesOf(calls), (std::vector<std::string>{"first", "born", "off"}));

    // Awake but on an inactive object: not called until the object is active again; resting wins
    // over an activation, and waking counts once it is active.
    offObject.SetActive(false);
    // Set while the object is inactive. The activation that follows must not bring Update back.
    off.Rest(true);
    offObject.SetActive(true);
    calls.clear();
    engine().RunFrame(0.02f);
    EXPECT_EQ(UpdatesOf(calls), (std::vector<std::string>{"first", "born"}));
    offObject.SetActive(false);
    // Waking on an inactive object has no visible effect yet, so "off" stays missing until the
    // object is switched on.
    off.Rest(false);
    calls.clear();
    engine().RunFrame(0.02f);
    EXPECT_EQ(UpdatesOf(calls), (std::vector<std::string>{"first", "born"}));
    offObject.SetActive(true);
    later.Rest(false);
    calls.clear();
    engine().RunFrame(0.02f);
    // "later" and "off" came back last, yet all four run in the order they were added.
    EXPECT_EQ(UpdatesOf(calls), (std::vector<std::string>{"first", "born", "later", "off"}));
}

TEST_F(EngineFrameOrder, RestingFollowsEachComponentWhenTheListClosesGapsAndTakesOneInMidway) {
    std::vector<Ref<SceneObject>> objects;
    // Plain pointers, so after the destruction below only those of surviving objects may be used;
    // 2, 11, 18 and 21 are among the survivors.
    std::vector<Sleeper*> sleepers;
    for (int i = 0; i < 24; ++i) {
        auto& obj = SceneObject::Create("o" + std::to_string(i));
        // One made inactive: it starts, and takes its place among the others, only when woken.
        if (i == 11) obj.SetActive(false);
        // Every third one starts out resting. The resting state has to move along with its
        // component as entries shift, or the wrong ids would show up later.
        sleepers.push_back(&obj.AddComponent<Sleeper>(std::to_string(i), i % 3 == 0));
        objects.emplace_back(&obj);
    }
    RunFrames(1);
    // Most of the list goes, so its gaps close and every entry left moves up.
    for (int i = 0; i < 24; ++i)
        if (i % 4 != 1 && i % 4 != 2 && i != 11) Destroy(objects[static_cast<std::size_t>(i)].Get());
    RunFrames(1);
    // After the destruction 1, 2, 5, 6, 9, 10, 13, 14, 17, 18, 21 and 22 are left, besides 11.
    // With 2 lulled and 21 woken, those at rest are 2, 6, 9 and 18.
    sleepers[2]->Rest(true);
    sleepers[21]->Rest(false);
    // Joining midway moves every entry after it along.
    objects[11]->SetActive(true);
    // Number 11 starts in this frame; the next one measures it in its settled place between 10 and
    // 13.
    RunFrames(1);
    calls.clear();
    engine().RunFrame(0.02f);
    EXPECT_EQ(UpdatesOf(calls), (std::vector<std::string>{"1", "5", "10", "11", "13", "14", "17", "21", "22"}));
    // Changes one component that joined late and one that has rested since it was made, to show
    // that both are still matched to their own entries after all the shifting.
    sleepers[11]->Rest(true);
    sleepers[18]->Rest(false);
    calls.clear();
    engine().RunFrame(0.02f);
    EXPECT_EQ(UpdatesOf(calls), (std::vector<std::string>{"1", "5", "10", "13", "14", "17", "18", "21", "22"}));
}
