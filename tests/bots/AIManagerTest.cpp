/*
 * Drives a bot manager directly, with few frames run, and checks what it registers, which points
 * and enemies it hands out, its ground-plane geometry and its goal and proximity steps. The
 * fixture builds a fresh manager for each test, and small helpers add bare vehicles and
 * controllers. Controllers count only once they are handed to the manager, while checkpoints are
 * picked up from its child objects when frames run. Random answers are drawn many times and
 * collected into sets, so a test can compare the whole range of outcomes. The geometry functions
 * are static, and their debug lines are read back after each call.
 */
#include "bots/AIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "bots/AIController.h"
#include "bots/AIGoal.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "support/EngineTest.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

// A bot manager on its own object with bare vehicles: what it registers, starts and answers.
class AIManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = &SceneObject::Create("AIManager").AddComponent<AIManager>();
    }
    // Sets only team and position. A test that cares whether a vehicle is alive must set its hit
    // points itself.
    VehicleController& Vehicle(const std::string& name, bool teamA, Vector3 position = {}) {
        SceneObject& obj = SceneObject::Create(name);
        obj.GetTransform().SetPosition(position);
        auto& v = obj.AddComponent<VehicleController>();
        v.isTeamA = teamA;
        return v;
    }
    // Adds the controller without registering it, so each test decides when, and whether, the
    // manager learns of it.
    AIController& Bot(VehicleController& v) { return v.GetGameObject().AddComponent<AIController>(); }
    static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    AIManager* manager = nullptr;
};

TEST_F(AIManagerTest, EachControllerAndVehicleIsRegisteredOnceAndOnlyEarlyOnesStart) {
    VehicleController& a = Vehicle("A", true);
    AIController& botA = Bot(a);
    manager->AddAIController(&a, &botA);
    // Repeating the same pair must change nothing. The second controller below is new but sits on
    // the known vehicle, so the controller list grows to 2 while the vehicle list stays at 1.
    manager->AddAIController(&a, &botA);
    AIController& second = a.GetGameObject().AddComponent<AIController>();
    manager->AddAIController(&a, &second);
    EXPECT_EQ(manager->AIControllers().size(), 2u);
    EXPECT_EQ(manager->TankControllers().size(), 1u);

    manager->StartPlayers();
    EXPECT_TRUE(log->Contains("AImanager StartPlayers()"));
    VehicleController& late = Vehicle("Late", true);
    AIController& lateBot = Bot(late);
    // Registered after the start call: it joins the list, but neither the earlier start nor the
    // registration starts it.
    manager->AddAIController(&late, &lateBot);
    EXPECT_TRUE(botA.isStarted);
    EXPECT_TRUE(second.isStarted);
    EXPECT_FALSE(lateBot.isStarted);
}

TEST_F(AIManagerTest, TheKnownVehiclesAreACopyOfTheMatchList) {
    VehicleController& human = Vehicle("Human", false);
    std::vector<engine::Ref<VehicleController>> matchList = {&human};
    manager->RefreshTankList(matchList);
    VehicleController& bot = Vehicle("Bot", true);
    manager->AddAIController(&bot, &Bot(bot));
    EXPECT_EQ(manager->TankControllers().size(), 2u);
    // The match's own list is the match's: a bot registered later does not write into it.
    EXPECT_EQ(matchList.size(), 1u);
    // Emptying the caller's list must not shrink the manager's, which still holds the human and
    // the bot.
    matchList.clear();
    EXPECT_EQ(manager->TankControllers().size(), 2u);
}

TEST_F(AIManagerTest, OnlyCheckpointsActiveAtTheStartAreUsed) {
    SceneObject& root = SceneObject::Create("AICheckpoints");
    root.GetTransform().SetParent(&manager->GetTransform());
    std::vector<SceneObject*> points;
    for (int i = 0; i < 3; ++i) {
        SceneObject& p = SceneObject::Create("Checkpoint" + std::to_string(i));
        p.GetTransform().SetParent(&root.GetTransform());
        p.GetTransform().SetPosition({100.0f * static_cast<float>(i), 5, 0});
        p.AddComponent<AICheckpoint>().Radius = 2;
        points.push_back(&p);
    }
    // Switched off before the first frame, so this point is left out. The two switches after that
    // frame come too late to matter: point 1 stays out although it is active again, and point 2
    // stays in although it is now inactive.
    points[1]->SetActive(false);
    RunFrames(1);
    points[1]->SetActive(true);
    points[2]->SetActive(false);
    ASSERT_EQ(manager->Checkpoints().size(), 2u);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = manager->ResolveRandomCheckPointPosition(nullptr);
        // The points stand 100 apart and scatter by at most 2, so rounding recovers the source: an
        // x of 198.5 gives 1.985 and thus index 2.
        const int index = static_cast<int>(std::lround(p.x / 100.0f));
        EXPECT_LE(Flat(p, {100.0f * static_cast<float>(index), 5, 0}), 2.0f + 1e-3f);
        EXPECT_FLOAT_EQ(p.y, 5);
        seen.insert(index);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
}

TEST_F(AIManagerTest, WithoutCheckpointsTheAnswerIsTheZeroPointWithAWarning) {
    // Gives the manager its chance to gather checkpoints, so the empty answer comes from there
    // being none and not from asking too early.
    RunFrames(1);
    EXPECT_EQ(manager->ResolveRandomCheckPointPosition(nullptr), Vector3::zero());
    EXPECT_TRUE(log->Contains("No AICheckpoints on AIManager!"));
}

TEST_F(AIManagerTest, PointsAroundAReferenceKeepItsHeightAndTheirDistance) {
    const Vector3 ref{10, 7, -3};
    for (int i = 0; i < 50; ++i) {
        // Equal minimum and maximum pin the distance, leaving only the direction random.
        const Vector3 exact = AIManager::GenerateRandomPositionAround(ref, 12.0f, 12.0f);
        EXPECT_NEAR(Flat(exact, ref), 12.0f, 1e-4f);
        EXPECT_EQ(exact.y, 7);
        const Vector3 ranged = AIManager::GenerateRandomPositionAround(ref, 3.0f, 6.0f);
        EXPECT_GE(Flat(ranged, ref), 3.0f - 1e-4f);
        EXPECT_LE(Flat(ranged, ref), 6.0f + 1e-4f);
        // The flat overload takes the second component as z and has no height to keep, so y comes
        // out as 0.
        const Vector3 flat = AIManager::GenerateRandomPositionAround(engine::Vector2{10, -3}, 4.0f, 4.0f);
        EXPECT_EQ(flat.y, 0);
    }
    // A controller's settings give 25 to 50 metres.
    VehicleController& v = Vehicle("V", true);
    AIController& bot = Bot(v);
    bot.settings(std::make_shared<AISettings>());
    for (int i = 0; i < 50; ++i) {
        const float d = Flat(AIManager::GenerateRandomPositionAround(ref, &bot), ref);
        EXPECT_GE(d, 25.0f - 1e-3f);
        EXPECT_LE(d, 50.0f + 1e-3f);
    }
}

TEST_F(AIManagerTest, ARandomEnemyIsNeverOwnFriendlyOrDestroyedAndSpottedWhenAsked) {
    VehicleController& own = Vehicle("Own", true, {1, 0, 0});
    AIController& bot = Bot(own);
    VehicleController& mate = Vehicle("Mate", true, {2, 0, 0});
    VehicleController& dead = Vehicle("Dead", false, {3, 0, 0});
    VehicleController& hidden = Vehicle("Hidden", false, {4, 0, 0});
    VehicleController& spotted = Vehicle("Spotted", false, {5, 0, 0});
    // Zero hit points make a vehicle dead for the search. Everyone else gets 100, so own and mate
    // can be left out only for their side, not for being dead.
    dead.SetCurretHP(0);
    hidden.SetCurretHP(100);
    spotted.SetCurretHP(100);
    own.SetCurretHP(100);
    mate.SetCurretHP(100);
    spotted.IsSpotted(true);
    manager->RefreshTankList({&own, &mate, &dead, &hidden, &spotted});
    // Every vehicle has its own x from 1 to 5, so the x of an answer names the vehicle that was
    // picked.
    std::set<float> any, seen;
    for (int i = 0; i < 100; ++i) {
        any.insert(manager->GetAnyLiveEnemyPosition(&bot).x);
        seen.insert(manager->GetAnySpottedEnemyPosition(&bot).x);
    }
    EXPECT_EQ(any, (std::set<float>{4, 5}));
    EXPECT_EQ(seen, (std::set<float>{5}));
    // With the only spotted enemy dead, the hidden one, though alive, must not step in; the answer
    // falls back to the zero point.
    spotted.SetCurretHP(0);
    EXPECT_EQ(manager->GetAnySpottedEnemyPosition(&bot), Vector3::zero());
}

// A vehicle at (10, 3, 20) turned to face +x: its rectangle reaches 2 along x and 1 along z.
TEST_F(AIManagerTest, GroundRectangleOfATurnedVehicleHoldsItsEdgesAndStopsTheRayWhereItEnters) {
    using engine::Vector2;
    VehicleController& tank = Vehicle("Tank", true, {10, 3, 20});
    tank.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    // The first component is the reach along the vehicle's facing, here +x, and the second the
    // reach to its side. Around (10, 20) that spans x from 8 to 12 and z from 19 to 21, edges
    // included.
    const Vector2 extent{2, 1};
    EXPECT_EQ(AIManager::ToVector2({1, 2, 3}), Vector2(1, 3));
    const std::pair<Vector2, bool> points[] = {{{12, 20}, true},   {{12.1f, 20}, false}, {{10, 21}, true},
                                               {{10, 21.1f}, false}, {{8.1f, 19.1f}, true}, {{7.9f, 20}, false}};
    for (const auto& [point, inside] : points) EXPECT_EQ(AIManager::PointInTank(point, tank, extent), inside) << point.x << "," << point.y;

    // Starts from a value no case expects, so a result the call failed to write would show.
    Vector2 hit{-1, -1};
    ASSERT_TRUE(AIManager::LineTankIntersection({0, 20}, {30, 20}, tank, extent, hit));
    EXPECT_EQ(hit, Vector2(8, 20));
    std::vector<AIManager::DebugLine> lines = AIManager::DebugLines();
    // Four yellow edges at the vehicle's height, then a red line from the start to the hit and a
    // green one along the whole ray.
    ASSERT_EQ(lines.size(), 6u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].color, engine::Color::yellow());
        EXPECT_FLOAT_EQ(lines[i].from.y, 3);
    }
    EXPECT_EQ(lines[4].color, engine::Color::red());
    EXPECT_EQ(lines[4].from, Vector3(0, 3, 20));
    EXPECT_EQ(lines[4].to, Vector3(8, 3, 20));
    EXPECT_EQ(lines[5].color, engine::Color::green());
    EXPECT_EQ(lines[5].to, Vector3(30, 3, 20));

    // From the other side the ray crosses the far edge too; the nearer one is where it enters.
    ASSERT_TRUE(AIManager::LineTankIntersection({30, 20}, {0, 20}, tank, extent, hit));
    // From x = 30 the edge at 12 is 18 away and the one at 8 is 22 away; the smaller distance
    // wins.
    EXPECT_EQ(hit, Vector2(12, 20));

    // Passing beside it, or stopping short of it, misses.
    for (const auto& [from, to] : {std::pair<Vector2, Vector2>{{0, 25}, {30, 25}}, {{0, 20}, {7.5f, 20}}}) {
        // Reset before each miss, because a miss must overwrite the point with zero and not leave
        // the old one.
        hit = {-1, -1};
        EXPECT_FALSE(AIManager::LineTankIntersection(from, to, tank, extent, hit));
        EXPECT_EQ(hit, Vector2(0, 0));
        EXPECT_EQ(AIManager::DebugLines().back().color, engine::Color::green());
        EXPECT_EQ(AIManager::DebugLines().back().from, Vector3(from.x, 3, from.y));
    }
    // A start inside the rectangle is its own hit point, and the call returns before drawing, so
    // the number of debug lines must not change.
    const std::size_t before = AIManager::DebugLines().size();
    EXPECT_TRUE(AIManager::LineTankIntersection({11, 20.5f}, {30, 0}, tank, extent, hit));
    EXPECT_EQ(hit, Vector2(11, 20.5f));
    EXPECT_EQ(AIManager::DebugLines().size(), before);
}

TEST(AIManagerGeometryTest, RayMeetsASegmentOnlyAheadWithinItsLengthAndBetweenTheEnds) {
    using engine::Vector2;
    // The ray runs from p1 to p2 and the segment from s1 to s2. The distance is measured from p1
    // and is compared only for hits, so the zeros in the missing cases are fillers.
    struct Case {
        Vector2 p1, p2, s1, s2;
        bool hit;
        float distance;
    } cases[] = {
        {{0, 0}, {10, 0}, {4, -1}, {4, 1}, true, 4},
        {{0, 0}, {10, 0}, {-4, -1}, {-4, 1}, false, 0},   // behind the start
        {{0, 0}, {3, 0}, {4, -1}, {4, 1}, false, 0},      // beyond the ray's end
        {{0, 0}, {10, 0}, {4, 0.5f}, {4, 2}, false, 0},   // beside the segment
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false, 0},     // parallel
        {{0, 0}, {0, 0}, {4, -1}, {4, 1}, false, 0},      // no direction
    };
    for (const Case& c : cases) {
        float distance = -1;
        EXPECT_EQ(AIManager::LineLineIntersection(c.p1, c.p2, c.s1, c.s2, distance), c.hit) << c.s1.x << "," << c.s1.y;
        if (c.hit) {
            EXPECT_FLOAT_EQ(distance, c.distance);
        }
    }
}

TEST_F(AIManagerTest, AChanceIsTossedAtMostOncePerPause) {
    // A toss has three answers: 1 for won, -1 for lost and 0 while the pause still runs. The first
    // toss counts after 1 s despite the 3 s pause. The one 2.9 s later is refused and does not
    // restart the pause, so 0.2 s more, 3.1 s after the win, is enough.
    AIManager::Chance always(100, 3);
    RunFor(1);
    EXPECT_EQ(always.Toss(), 1);
    RunFor(2.9);
    EXPECT_EQ(always.Toss(), 0);
    RunFor(0.2);
    EXPECT_EQ(always.Toss(), 1);
    // No pause, so the answer is a real lost toss and not a refusal.
    AIManager::Chance never(0, 0);
    RunFor(1);
    EXPECT_EQ(never.Toss(), -1);
}

// A controller that keeps the goal it is handed, as one that wires the goal layer in would.
struct GoalKeepingController : AIController {
    void SetGoal(std::shared_ptr<AIGoal> goal) override { pGoal = std::move(goal); }
};

TEST_F(AIManagerTest, TheGoalStepStaysOffWhileAHandedGoalTurnsFromGuardToAttackAndBack) {
    VehicleController& v = Vehicle("A", true);
    auto& bot = v.GetGameObject().AddComponent<GoalKeepingController>();
    manager->AddAIController(&v, &bot);
    VehicleController& near = Vehicle("Near", false, {3, 0, 0});
    bot.AddProximity(&near);
    // The manager's own frames must neither hand out a goal nor touch the proximity entry added by
    // hand.
    RunFrames(4);
    EXPECT_EQ(bot.Goal(), nullptr);
    EXPECT_EQ(bot.GetProximityCount(), 1);

    // Each call looks at the goal the bot holds: none gives guard, guard gives attack, and attack
    // gives guard again.
    for (const char* expected : {"AIGoal_Guard", "AIGoal_Attack", "AIGoal_Guard"}) {
        manager->AssignNewGoal(&bot);
        ASSERT_NE(bot.Goal(), nullptr);
        EXPECT_STREQ(bot.Goal()->ClassName(), expected);
    }
}

// One bot in turn, starting with the second registered, knows the other joined vehicles closer
// than 15 m on the ground plane, whatever their height; its earlier list is gone.
TEST_F(AIManagerTest, ProximityListOfTheBotInTurnHoldsOtherVehiclesWithinFifteenMetresOnTheGround) {
    VehicleController& a = Vehicle("A", true);
    VehicleController& b = Vehicle("B", true, {0, 0, 30});
    // On the ground this one is about 14.1 m from A, though about 16.2 m in space, so it counts
    // only if height is ignored. The next stands at exactly 15 m and must stay out.
    VehicleController& above = Vehicle("Above", false, {10, 8, 10});
    VehicleController& edge = Vehicle("Edge", false, {15, 0, 0});
    VehicleController& behind = Vehicle("Behind", false, {0, 0, -14});
    AIController& botA = Bot(a);
    AIController& botB = Bot(b);
    manager->AddAIController(&a, &botA);
    manager->AddAIController(&b, &botB);
    GameManager& match = SceneObject::Create("GameManager").AddComponent<GameManager>();
    for (VehicleController* v : {&a, &b, &above, &edge, &behind}) match.AddTankToPools(v);
    // Stale entries that a fresh check must drop: the edge vehicle is out of A's range, and A is
    // 30 m from B.
    botA.AddProximity(&edge);
    botB.AddProximity(&a);

    // Only B has its turn here. Nothing stands within 15 m of it, so its list empties, while A
    // still holds its stale entry.
    manager->CheckProximity();
    EXPECT_EQ(botB.GetProximityCount(), 0);
    EXPECT_EQ(botA.GetProximityCount(), 1);

    manager->CheckProximity();
    ASSERT_EQ(botA.GetProximityCount(), 2);
    // The entries follow the order in which the vehicles joined the match; A itself is in that
    // pool but is skipped.
    EXPECT_EQ(botA.GetProximity(0), &above);
    EXPECT_EQ(botA.GetProximity(1), &behind);
}

} // namespace
} // namespace zv::test
