#include "bots/AIController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "bots/AIDynamicAstarObstacle.h"
#include "bots/AIManager.h"
#include "bots/AITracksController.h"
#include "bots/ExpertSystem.h"
#include "bots/MenuAiManager.h"
#include "content/SceneBuilding.h"
#include "content/TestMapScene.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "platform/PathFinding.h"
#include "support/EngineTest.h"
#include "BotMapTest.h"
#include "vehicles/VehicleController.h"
#include "weapons/WeaponPoint.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

// A command that counts the bot's working frames.
struct CountingCommand : AICommand {
    int* updates;
    explicit CountingCommand(int* u) : updates(u) {}
    void Update() override { ++*updates; }
    const char* ClassName() const override { return "CountingCommand"; }
};

// Situations as a new controller reads them.
TEST(AISituationTest, ANewControllerReadsItsInitialAndMirroredSituations) {
    AIController fresh;
    const std::set<int> initiallyTrue = {0, 5, 10, 12, 13, 17, 19, 20, 22};
    for (int i = 0; i <= 22; ++i)
        EXPECT_EQ(fresh.IsSituationTrue(static_cast<AISituation>(i)), initiallyTrue.count(i) == 1) << ToString(static_cast<AISituation>(i));
    EXPECT_TRUE(fresh.IsSituationTrue(static_cast<AISituation>(23)));
}

using AIControllerTest = BotMapTest;

TEST_F(AIControllerTest, ABotWorksOneFrameInSixAtItsOwnPhase) {
    Load();
    int updates = 0;
    bot->DoCommand(std::make_unique<CountingCommand>(&updates));
    RunFrames(6);
    const int phaseStart = updates;
    EXPECT_EQ(phaseStart, 1);
    RunFrames(60);
    EXPECT_EQ(updates, 11);
    // Phases are drawn per bot.
    std::set<int> phases;
    for (int i = 0; i < 40; ++i) phases.insert(SceneObject::Create("B").AddComponent<AIController>().updateIndex);
    EXPECT_EQ(phases, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(AIControllerTest, DecisionsComeOneAndAHalfToFourAndAHalfSecondsApart) {
    Load();
    std::vector<float> decisions;
    float last = bot->LastTimeCommand;
    for (int f = 0; f < 60 * 60; ++f) {
        RunFrames(1);
        if (bot->LastTimeCommand != last) {
            decisions.push_back(engine::Time::TimeSinceStart());
            last = bot->LastTimeCommand;
        }
    }
    ASSERT_GT(decisions.size(), 12u);
    EXPECT_FALSE(bot->IAmOnStart);
    // One working frame in six adds at most 0.1 s.
    for (std::size_t i = 1; i < decisions.size(); ++i) {
        EXPECT_GE(decisions[i] - decisions[i - 1], 1.5f - 0.01f);
        EXPECT_LE(decisions[i] - decisions[i - 1], 4.5f + 0.11f);
    }
}

TEST_F(AIControllerTest, VisibilityNeedsNoRayUpCloseAndEndsAtTheViewRangeAndAtAWall) {
    Load();
    const Vector3 b = botTank->GetTransform().Position();
    Place(own, {b.x + 20, b.y, b.z});
    EXPECT_TRUE(bot->IsTankVisible(own));
    SceneObject& wall = SceneObject::Create("Wall");
    wall.GetTransform().SetPosition({b.x + 10, b.y + 2, b.z});
    content::Box(wall, {1, 8, 12});
    RunFrames(1);
    EXPECT_FALSE(bot->IsTankVisible(own));
    // Just inside 5 units between the lock points, with the wall's middle between them.
    wall.GetTransform().SetPosition({b.x + 2.4f, b.y + 2, b.z});
    Place(own, {b.x + 4.8f, b.y, b.z});
    ASSERT_LT(Distance(), 5.0f);
    EXPECT_TRUE(bot->IsTankVisible(own));
    engine::Destroy(&wall);
    Place(own, {b.x + 20, b.y, b.z});
    botTank->viewRange = 15;
    EXPECT_FALSE(bot->IsTankVisible(own));
    // A human enemy in sight fills the human slot only.
    botTank->viewRange = 300;
    RunFrames(12);
    EXPECT_EQ(bot->VisibleHumanTank(), own);
    EXPECT_EQ(bot->VisibleTank(), nullptr);
}

// The check aims at a random point of the enemy's body: up close it needs no ray, beyond the view
// range or behind a wall it fails, in the open it gives the point on the enemy's body it met.
TEST_F(AIControllerTest, VisibilityCheckGivesAPointOnTheEnemysBodyOrFails) {
    Load();
    const Vector3 b = botTank->GetTransform().Position();
    Vector3 seen;
    Place(own, {b.x + 4, b.y, b.z});
    EXPECT_TRUE(bot->CheckVisibility(own, seen));
    EXPECT_EQ(seen, own->GetTransform().Position());

    Place(own, {b.x + 20, b.y, b.z});
    RunFrames(1);
    // A random point above a low body is missed now and then.
    std::set<float> heights;
    for (int i = 0; i < 40; ++i) {
        seen = {};
        if (!bot->CheckVisibility(own, seen)) continue;
        EXPECT_LT((seen - own->GetTransform().Position()).Magnitude(), 4.0f);
        heights.insert(seen.y);
    }
    EXPECT_GT(heights.size(), 5u);

    botTank->viewRange = 15;
    EXPECT_FALSE(bot->CheckVisibility(own, seen));
    botTank->viewRange = 300;
    SceneObject& wall = SceneObject::Create("Wall");
    wall.GetTransform().SetPosition({b.x + 10, b.y + 2, b.z});
    content::Box(wall, {1, 8, 12});
    RunFrames(1);
    EXPECT_FALSE(bot->CheckVisibility(own, seen));
}

TEST_F(AIControllerTest, NearnessHoldsForTwoSecondsAndCollisionNeedsTwoSamples) {
    Load();
    const Vector3 b = botTank->GetTransform().Position();
    // A vehicle within 15 units makes the bot near, whatever its side.
    own->isTeamA = botTank->isTeamA;
    Place(own, {b.x + 10, b.y, b.z});
    RunFor(6);
    EXPECT_TRUE(bot->IAmNearToEnemyUnit);
    own->GetTransform().SetPosition({b.x + 60, b.y, b.z});
    // The latch keeps the flag until a decision at least 2 s after it started.
    RunFor(1);
    EXPECT_TRUE(bot->IAmNearToEnemyUnit);
    RunFor(12);
    EXPECT_FALSE(bot->IAmNearToEnemyUnit);
    // A bot that has not moved between two samples more than 2 s apart has collided.
    EXPECT_TRUE(bot->IsCollision);
    EXPECT_FALSE(bot->IsSituationTrue(AISituation::IsNotCollision));
}

TEST_F(AIControllerTest, AggressivityBecomesTheShotAccuracy) {
    const std::pair<int, float> cases[] = {{75, 6.75f}, {150, 9.0f}, {-5, 0.0f}, {100, 9.0f}, {0, 0.0f}};
    for (auto [aggressivity, scatter] : cases) EXPECT_FLOAT_EQ(AIController::ScatteringFromAggressivity(aggressivity), scatter);
    // On a bot host the group of the vehicle picks the value: 10103 plays in group 0.
    MenuAiManager::IsActiveAI(true);
    MenuAiManager::SelectedAggressivity1(50);
    Load();
    EXPECT_FLOAT_EQ(bot->scatteringOfShotting, 4.5f);
    EXPECT_TRUE(botTank->ExternalTurretControl());
    EXPECT_FALSE(botTank->EnableExternalTurretRotation());
}

TEST_F(AIControllerTest, OnlyAllRocketHubsMakeARocketOnlyBot) {
    SceneObject& obj = SceneObject::Create("Rockets");
    auto& v = obj.AddComponent<VehicleController>();
    v.WeaponHubs = {WeaponPoint{true, WeaponType::rocket, {}, {}}, WeaponPoint{false, WeaponType::rocket, {}, {}}};
    EXPECT_TRUE(obj.AddComponent<AIController>().haveOnlyRocket);
    SceneObject& mixed = SceneObject::Create("Mixed");
    auto& m = mixed.AddComponent<VehicleController>();
    m.WeaponHubs = {WeaponPoint{true, WeaponType::light, {}, {}}, WeaponPoint{false, WeaponType::rocket, {}, {}}};
    EXPECT_FALSE(mixed.AddComponent<AIController>().haveOnlyRocket);
}

TEST_F(AIControllerTest, APathIsAnsweredByThePathFindingOnALaterFrameAndHandedToTheSteering) {
    Load();
    const Vector3 b = botTank->GetTransform().Position();
    bot->pathTo = {b.x + 30, 0, b.z + 10};
    bot->UpdatePath();
    EXPECT_FALSE(bot->Move);
    RunFrames(2);
    EXPECT_TRUE(bot->Move);
    ASSERT_GE(bot->trackController()->path.size(), 2u);
    EXPECT_NEAR(bot->trackController()->path.back().x, b.x + 30, 0.5f);
}

TEST_F(AIControllerTest, AFailedPathWaitsASecondBeforeAskingAgainAndSaysSoOnce) {
    Load();
    // The only checkpoint lies far off the mesh, so every new target fails as well.
    AIManager* manager = AIManager::Instance();
    SceneObject& far = SceneObject::Create("Far");
    far.GetTransform().SetParent(&manager->GetTransform());
    far.GetTransform().SetPosition({5000, 0, 5000});
    far.AddComponent<AICheckpoint>().Radius = 1;
    manager->UpdateCheckpointsList();
    bot->settings()->minDistanceToEnemy = bot->settings()->maxDistanceToEnemy = 1;
    bot->TimeToNewCommand = 1000;  // no decision comes between the requests
    bot->pathTo = {5000, 0, 5000};
    bot->UpdatePath();
    std::vector<float> asked;
    Vector3 target = bot->pathTo;
    for (int f = 0; f < 60 * 6; ++f) {
        RunFrames(1);
        if (bot->pathTo != target) {
            asked.push_back(engine::Time::TimeSinceStart());
            target = bot->pathTo;
        }
    }
    ASSERT_GE(asked.size(), 4u);
    EXPECT_LE(asked.size(), 6u);
    for (std::size_t i = 1; i < asked.size(); ++i) {
        EXPECT_GE(asked[i] - asked[i - 1], 1.0f);
        EXPECT_LE(asked[i] - asked[i - 1], 1.0f + 0.12f);
    }
    EXPECT_EQ(log->CountSubstring("Update Path error "), 1);
    EXPECT_FALSE(bot->Move);
}

TEST_F(AIControllerTest, AStartedBotWithoutARuleEngineStaysIdleWithOneLine) {
    Load(false);
    RunFor(10);
    EXPECT_EQ(log->CountSubstring("finds no rule engine in the scene"), 1);
    EXPECT_TRUE(bot->IAmOnStart);
}

TEST_F(AIControllerTest, ALaterPathBendsAroundAVehicleStandingInTheWay) {
    Load();
    const Vector3 b = botTank->GetTransform().Position();
    bot->pathTo = {b.x + 40, 0, b.z};
    bot->UpdatePath();
    RunFrames(2);
    ASSERT_TRUE(bot->Move);
    EXPECT_EQ(bot->trackController()->path.size(), 2u);
    // The own vehicle stands on the straight way; its clash collider carries its obstacle.
    Place(own, {b.x + 20, b.y, b.z});
    own->AddAiDynamicObstacle();
    RunFrames(3);
    ASSERT_TRUE(own->aiDynamicObstacle);
    EXPECT_NE(own->aiDynamicObstacle->ObstacleId(), 0u);
    bot->UpdatePath();
    RunFrames(2);
    const std::vector<Vector3>& path = bot->trackController()->path;
    ASSERT_GT(path.size(), 2u);
    const Vector3 o = own->GetTransform().Position();
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        for (int s = 0; s <= 20; ++s) {
            const Vector3 p = Vector3::Lerp(path[i], path[i + 1], static_cast<float>(s) / 20.0f);
            EXPECT_GT(std::hypot(p.x - o.x, p.z - o.z), own->aiDynamicObstacle->Radius());
        }
}

// Decisions at chosen times: the next working frame decides, and none comes by itself after it.
TEST_F(AIControllerTest, TheNearnessLatchHoldsUntilADecisionMoreThanTwoSecondsAfterItsFirst) {
    Load();
    bot->TimeToNewCommand = 1e6f;
    bot->StartPlayer();
    auto decide = [&] {
        bot->LastTimeCommand = -2e6f;
        RunFrames(6);
    };
    const Vector3 b = botTank->GetTransform().Position();
    own->isTeamA = botTank->isTeamA;
    Place(own, {b.x + 10, b.y, b.z});
    decide();
    ASSERT_TRUE(bot->IAmNearToEnemyUnit);
    own->GetTransform().SetPosition({b.x + 60, b.y, b.z});
    decide();  // the latch starts here
    EXPECT_TRUE(bot->IAmNearToEnemyUnit);
    RunFor(1.8);
    decide();
    EXPECT_TRUE(bot->IAmNearToEnemyUnit);
    RunFor(0.3);
    decide();
    EXPECT_FALSE(bot->IAmNearToEnemyUnit);
}

// Asks for a path from its own update, which runs before the surface's in the same frame.
struct EarlyRequester : engine::Component {
    std::int64_t askedIn = -1, answeredIn = -1;
    bool ask = false;
    void Update() override {
        if (!ask) return;
        ask = false;
        askedIn = engine::Time::FrameCount();
        const Vector3 p = GetTransform().Position();
        GetGameObject().GetComponent<platform::PathSeeker>()->StartPath(p, p + Vector3{20, 0, 0}, [this](const platform::NavPath&) {
            answeredIn = engine::Time::FrameCount();
        });
    }
};

TEST_F(AIControllerTest, APathIsNeverAnsweredInTheFrameOfItsRequest) {
    engine::SceneManager::LoadScene(content::TestMapSceneName);
    RunFrames(1);
    SceneObject& early = SceneObject::Create("Early");
    early.GetTransform().SetPosition({50, 0, 100});
    auto& requester = early.AddComponent<EarlyRequester>();
    early.AddComponent<platform::PathSeeker>();
    SceneObject::Create("NavMesh").AddComponent<platform::NavMeshSurface>();
    RunFrames(2);
    requester.ask = true;
    RunFrames(1);
    ASSERT_GE(requester.askedIn, 0);
    EXPECT_EQ(requester.answeredIn, -1);
    RunFrames(1);
    EXPECT_EQ(requester.answeredIn, requester.askedIn + 1);
}

} // namespace
} // namespace zv::test
