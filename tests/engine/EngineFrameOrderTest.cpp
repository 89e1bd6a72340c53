#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/Time.h"

using namespace zv::engine;

namespace {
std::vector<std::string> calls;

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
    void Update() override {
        if (spawned) return;
        spawned = true;
        GetGameObject().AddComponent<Recorder>("late");
    }
    bool spawned = false;
};

class FrameRoutines : public Component {
public:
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
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(EngineFrameOrder, CallbacksRunInTheDocumentedOrder) {
    auto& obj = SceneObject::Create("A");
    obj.AddComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();

    // 0.02 s: exactly one fixed step before the first Update; Start comes before the first Update.
    engine().RunFrame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    calls.clear();
    engine().RunFrame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineFrameOrder, ComponentAddedDuringUpdateStartsNextFrame) {
    auto& obj = SceneObject::Create("S");
    obj.AddComponent<Spawner>();
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    calls.clear();
    RunFrames(1);
    EXPECT_EQ(calls.front(), "late.Start");
}

TEST_F(EngineFrameOrder, RoutineWaitsResumeAtTheirSteps) {
    auto& obj = SceneObject::Create("R");
    auto& r = obj.AddComponent<FrameRoutines>();
    obj.AddComponent<Recorder>("a");
    RunFrames(1);
    calls.clear();
    r.StartRoutine(r.EveryWait());
    EXPECT_EQ(calls, (std::vector<std::string>{"routine.begin"}));
    calls.clear();
    engine().RunFrame(0.02f);
    // After Update (step 4), before LateUpdate (step 7); end of frame after LateUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "routine.nextFrame", "a.LateUpdate",
                                               "routine.endOfFrame"}));
    calls.clear();
    engine().RunFrame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "routine.fixedStep", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineFrameOrder, DeactivationAndDestroyCallbacks) {
    auto& parent = SceneObject::Create("P");
    auto& child = SceneObject::Create("C");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.AddComponent<Recorder>("c");
    calls.clear();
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
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(EngineFrameOrder, ComponentOnInactiveObjectWakesWhenActivated) {
    auto& obj = SceneObject::Create("I");
    obj.SetActive(false);
    obj.AddComponent<Recorder>("i");
    EXPECT_TRUE(calls.empty());
    obj.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"i.Awake", "i.OnEnable"}));
}

TEST_F(EngineFrameOrder, InputInjectedBecomesVisibleNextFrame) {
    Input::InjectKey(KeyCode::Escape, true);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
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
    EXPECT_NEAR(Time::DeltaTime(), 0.3333333f, 1e-6f);
    EXPECT_EQ(Time::FrameCount(), 2);
}
