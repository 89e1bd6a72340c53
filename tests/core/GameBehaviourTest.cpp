/*
 * Checks the base behaviour that splits frames and physics steps into even and odd handlers, and
 * the derived one that caches its object's data and can switch the object off after a delay. Small
 * recording classes note which handlers run, and frames of chosen length decide when physics steps
 * fall.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "core/OptimBehaviour.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"

using namespace zv;

namespace {
class Alternating : public GameBehaviour {
public:
    std::vector<std::string> seen;
    void UpdateEvenFrame() override { seen.push_back("even"); }
    void UpdateOddFrame() override { seen.push_back("odd"); }
    void FixedUpdateEvenFrame() override { seen.push_back("fixedEven"); }
    void FixedUpdateOddFrame() override { seen.push_back("fixedOdd"); }
};

class OwnUpdate : public Alternating {
public:
    int updates = 0;
    // Overriding Update replaces the base method that picks the even or odd frame handler, so
    // those two no longer run.
    void Update() override { ++updates; }
};

class Cached : public OptimBehaviour {
public:
    // Awake runs while the component is being added, so the cache holds what the object had at
    // that moment.
    void Awake() override { SetupOptimizations(); }
};
} // namespace

using GameBehaviourTest = test::EngineTest;

TEST_F(GameBehaviourTest, FrameHandlersAlternateStartingEven) {
    auto& c = engine::SceneObject::Create("G").AddComponent<Alternating>();
    // Frames of 0.01 s: a physics step every second frame, so the two alternations are independent.
    for (int i = 0; i < 4; ++i) engine().RunFrame(0.01f);
    // Frame 1 gives "even", frame 2 "fixedEven" and "odd", frame 3 "even", frame 4 "fixedOdd" and
    // "odd". Within a frame the physics step comes before the update.
    EXPECT_EQ(c.seen, (std::vector<std::string>{"even", "fixedEven", "odd", "even", "fixedOdd", "odd"}));
}

TEST_F(GameBehaviourTest, OwnPerFrameEntryReplacesTheAlternationButKeepsThePhysicsOne) {
    auto& c = engine::SceneObject::Create("G").AddComponent<OwnUpdate>();
    for (int i = 0; i < 3; ++i) engine().RunFrame(0.02f);
    EXPECT_EQ(c.updates, 3);
    EXPECT_EQ(c.seen, (std::vector<std::string>{"fixedEven", "fixedOdd"}));
}

TEST_F(GameBehaviourTest, CacheIsTakenOnceAndNeverRefreshed) {
    auto& plain = engine::SceneObject::Create("P");
    plain.SetTag("Player");
    auto& c = plain.AddComponent<Cached>();
    EXPECT_EQ(c.transform(), &plain.GetTransform());
    EXPECT_EQ(c.tag(), "Player");
    EXPECT_EQ(c.rigidbody(), nullptr);
    plain.SetTag("Enemy");
    plain.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(c.tag(), "Player");
    EXPECT_EQ(c.rigidbody(), nullptr);

    auto& withBody = engine::SceneObject::Create("B");
    // The body has to be added before Cached, or the cache would keep a null pointer.
    auto& body = withBody.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(withBody.AddComponent<Cached>().rigidbody(), &body);
}

TEST_F(GameBehaviourTest, TimedDeactivationFollowsGameTime) {
    auto& obj = engine::SceneObject::Create("D");
    auto& c = obj.AddComponent<Cached>();
    // Even a delay of zero waits for the next frame.
    c.StartRoutine(c.DeactivateGameObjectInSecs(0));
    EXPECT_TRUE(obj.ActiveSelf()) << "never within the starting call";
    RunFrames(1);
    EXPECT_FALSE(obj.ActiveSelf());

    obj.SetActive(true);
    c.StartRoutine(c.DeactivateGameObjectInSecs(1));
    engine::Time::TimeScale(0);
    // Three seconds at time scale 0 add nothing to the one-second delay, which runs only after the
    // scale is restored.
    RunFor(3);
    EXPECT_TRUE(obj.ActiveSelf());
    engine::Time::TimeScale(1);
    RunFor(1.05);
    EXPECT_FALSE(obj.ActiveSelf());
}
