/*
 * Launches rockets at points and vehicles and follows them through the climb, the homing, the hit
 * and their removal. The fixture stands the enemy 60 m straight ahead of the shooter. Some tests
 * let a rocket fly until it stops, while others place it by hand and call its hit methods
 * directly. The rocket's own flags carry the result: one tells that the climb is over, one that it
 * dives for good and one that it has hit and stopped.
 */
#include "weapons/RocketShell.h"

#include <set>

#include "RocketFixture.h"
#include "core/GameObjectUtils.h"
#include "engine/Random.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/ParticleSystem.h"
#include "weapons/Explosion.h"

namespace zv::test {
namespace {

class RocketShellTest : public RocketFixture {
protected:
    void SetUp() override {
        RocketFixture::SetUp();
        own = &Own({50, 0, 50});
        enemy = &Join(1, {50, 0, 110}, false, true);
    }
    // Steps the engine by 1/60 s and stops early when the rocket hits or goes inactive, so the
    // caller sees it as the hit left it. A limit of 5 seconds means at most 300 steps.
    static void Fly(RocketShell& rocket, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && rocket.GetGameObject().ActiveSelf() && !rocket.stopMoveShell;
             ++i)
            engine::Engine::Current().RunFrames(1, 1.0f / 60.0f);
    }
    VehicleController* own = nullptr;
    VehicleController* enemy = nullptr;
};

TEST_F(RocketShellTest, RouteIsDrawnAmongThoseWhoseMinimumDistanceIsBelowTheAimPointsDistance) {
    struct Case {
        float distance;
        std::set<int> routes;
    };
    // The table pins both limits: route 1 is absent at 60 m and present at 80 m, route 2 is absent
    // at 80 m and present at 120 m. Route 0 also serves points that are very near, such as 10 m.
    const Case cases[] = {{80, {0, 1}}, {120, {0, 1, 2}}, {60, {0}}, {30, {0}}, {10, {0}}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // With an even draw among three routes, 40 launches miss one of them less than once in a
        // million runs.
        for (int i = 0; i < 40; ++i) {
            RocketShell& rocket = Launch(*own, own->GetTransform().Position() + Vector3(0, 0, c.distance));
            ASSERT_EQ(rocket.routes.size(), 3u);
            seen.insert(rocket.ActualRoute());
            rocket.GetGameObject().SetActive(false);
        }
        EXPECT_EQ(seen, c.routes) << c.distance;
    }
    // Nothing to draw from leaves the random sequence alone.
    engine::Random::InitState(7);
    Launch(*own, own->GetTransform().Position() + Vector3(0, 0, 20));
    // The same seed is used twice, once with a launch before the draw and once without. Equal
    // numbers show that the launch drew nothing.
    const int next = engine::Random::Range(0, 1000000);
    engine::Random::InitState(7);
    EXPECT_EQ(engine::Random::Range(0, 1000000), next);
}

TEST_F(RocketShellTest, GivenRouteIsOnlyALabel) {
    const Vector3 aim = HullOf(*enemy);
    RocketShell& labelled = Launch(*own, aim, 2);
    RocketShell& plain = Launch(*own, aim, 0);
    EXPECT_EQ(labelled.ActualRoute(), 2);
    EXPECT_EQ(plain.ActualRoute(), 0);
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        // The positions are compared exactly. Both rockets leave the same muzzle in the same frame
        // for the same aim, so any influence of the route on the path would show.
        ASSERT_EQ(labelled.GetTransform().Position(), plain.GetTransform().Position()) << i;
    }
    // A route index beyond the list is a label as well.
    EXPECT_EQ(Launch(*own, aim, 77).ActualRoute(), 77);
}

TEST_F(RocketShellTest, ClimbsThenHomesOnAMovingVehiclesLockPointAndRollsTheDamageOnTheShootersDevice) {
    RocketShell& rocket = Launch(*own, *enemy);
    EXPECT_FALSE(rocket.IsShellUp);
    EXPECT_TRUE(rocket.rocketMesh->ActiveSelf());
    EXPECT_TRUE(rocket.rocketSmoke->ActiveSelf());
    RunFor(0.4);
    EXPECT_TRUE(rocket.IsShellUp);
    EXPECT_GT(rocket.GetTransform().Position().y, 4);
    // The enemy jumps 8 m aside and 15 m farther away in mid-flight. The rocket can only hit it by
    // reading the lock point anew during the flight.
    enemy->GetTransform().SetPosition({58, 0, 125});
    const int before = enemy->CurrentHP();
    Fly(rocket, 5);
    EXPECT_EQ(rocket.targetPoint, LockPoint(*enemy));
    ASSERT_TRUE(rocket.stopMoveShell);
    EXPECT_LT(enemy->CurrentHP(), before);
    EXPECT_EQ(Effects("RocketObjectHit_effect").size(), 1u);
}

TEST_F(RocketShellTest, WithTheInitialTurnValuesAHorizontalLaunchNeverEndsItsClimb) {
    RocketShell& rocket = TakeRocket();
    // At 10 degrees a second a level rocket needs 8 s to come within 10 degrees of straight up,
    // but it is removed after 3 s. At 2.9 s it has turned 29 degrees and is still 61 from the
    // vertical. The values are set before Setup, which starts the flight.
    rocket.angleOfRotation = 10;
    rocket.limitAngle = 10;
    rocket.TimeToDestroyLostProjectile = 3;
    rocket.radianToRotation = 0;
    Transform* muzzle = own->GetJointGunBarrel();
    rocket.GetTransform().SetPositionAndRotation(muzzle->Position(), Quaternion::identity());
    rocket.Setup(own, muzzle, 20, Vector3(50, 2, 200));
    RunFor(2.9);
    EXPECT_FALSE(rocket.IsShellUp);
    EXPECT_NEAR(Vector3::Angle(rocket.GetTransform().Forward(), Vector3::up()), 90 - 29, 1);
    RunFor(0.2);
    EXPECT_FALSE(rocket.GetGameObject().ActiveSelf());
}

TEST_F(RocketShellTest, TargetDestroyedInFlightSendsTheRocketDownToWhereItHits) {
    RocketShell& rocket = Launch(*own, *enemy);
    RunFor(0.3);
    enemy->DestroyTank();
    const Vector3 before = rocket.GetTransform().Forward();
    RunFrames(1);
    // One step's turn toward the ground.
    EXPECT_NEAR(Vector3::Angle(before, rocket.GetTransform().Forward()), rocket.angleOfRotation / 60, 0.05);
    EXPECT_LT(rocket.GetTransform().Forward().y, before.y);
    Fly(rocket, 5);
    ASSERT_TRUE(rocket.stopMoveShell);
    EXPECT_TRUE(GameObjectUtils::IsTerrain(rocket.shellHit.transform->GetGameObject()));
    EXPECT_EQ(Effects("GroundHit001_effect").size(), 1u);
}

TEST_F(RocketShellTest, TargetJustSpawnedOrTeleportedIsNotFollowedUntilItsCullingResumes) {
    RocketShell& rocket = Launch(*own, *enemy);
    RunFor(0.4);
    ASSERT_TRUE(rocket.IsShellUp);
    enemy->isStopCulling = true;
    // The last point followed is kept while the flag is set. The rocket bends down but is not
    // marked for destruction, so unlike a dive this can be undone, and one frame after the flag
    // clears it turns to the new place.
    const Vector3 followed = rocket.targetPoint;
    const Vector3 before = rocket.GetTransform().Forward();
    enemy->GetTransform().SetPosition({40, 0, 110});
    RunFrames(6);
    EXPECT_EQ(rocket.targetPoint, followed);
    EXPECT_LT(rocket.GetTransform().Forward().y, before.y);
    EXPECT_FALSE(rocket.IsShellToDestroy);
    enemy->isStopCulling = false;
    auto offTarget = [&] {
        return Vector3::Angle(rocket.GetTransform().Forward(), LockPoint(*enemy) - rocket.GetTransform().Position());
    };
    const float off = offTarget();
    RunFrames(1);
    EXPECT_EQ(rocket.targetPoint, LockPoint(*enemy));
    EXPECT_LT(offTarget(), off);
}

TEST_F(RocketShellTest, VehicleOnTheStretchWinsOverAWallAndPassThroughObjectsCountOnlyAlone) {
    RocketShell& rocket = Launch(*own, HullOf(*enemy));
    RunFrames(1);
    // Stopping the rocket keeps its own flight out of the way, so that the stretch can be tested
    // by hand.
    rocket.stopMoveShell = true;
    const Vector3 from = HullOf(*enemy) - Vector3(0, 0, 20);
    rocket.GetTransform().SetPositionAndRotation(from, Quaternion::identity());
    rocket.prevPosition = from;
    // From the start, the panel is 5 m ahead, the wall 10 m and the hull about 20 m. A stretch of
    // 8 m meets the panel alone, 14 m adds the wall, which wins over the nearer panel, and 24 m
    // adds the hull, which wins over both.
    SceneObject& panel = Wall("Panel", HullOf(*enemy) - Vector3(0, 0, 15), {6, 6, 0.2f});
    panel.SetTag("IgnoreProjectile");
    ASSERT_TRUE(rocket.IsHitBetweenCurrPositionAndNext(from + Vector3(0, 0, 8)));
    EXPECT_EQ(rocket.shellHit.collider->GetGameObject().Name(), "Panel");
    // Moved forward by the hit's distance from half a body behind the stretch's start.
    EXPECT_NEAR(rocket.GetTransform().Position().z, from.z + rocket.shellHit.distance, 1e-3);

    SceneObject& wall = Wall("Wall", HullOf(*enemy) - Vector3(0, 0, 10));
    // The call before moved the rocket up to its hit, so it is put back before each new stretch.
    rocket.GetTransform().SetPosition(from);
    ASSERT_TRUE(rocket.IsHitBetweenCurrPositionAndNext(from + Vector3(0, 0, 14)));
    EXPECT_EQ(rocket.shellHit.collider->GetGameObject().Name(), "Wall");

    rocket.GetTransform().SetPosition(from);
    ASSERT_TRUE(rocket.IsHitBetweenCurrPositionAndNext(from + Vector3(0, 0, 24)));
    EXPECT_EQ(rocket.shellHit.collider->GetGameObject().Name(), "Hull_2x");
    (void)wall;
}

TEST_F(RocketShellTest, PassThroughObjectStartsADiveForGoodAndAVehiclesOwnPassThroughColliderChangesNothing) {
    // The panel lies flat 10 m above the shooter, where the climbing rocket has to pass through
    // it.
    SceneObject& panel = Wall("Panel", own->GetTransform().Position() + Vector3(0, 10, 10), {40, 0.2f, 40});
    panel.SetTag("IgnoreProjectile");
    RocketShell& rocket = Launch(*own, HullOf(*enemy));
    RunFor(0.5);
    EXPECT_TRUE(rocket.IsShellToDestroy);
    EXPECT_FALSE(rocket.stopMoveShell);
    EXPECT_TRUE(rocket.rocketMesh->ActiveSelf());
    const float height = rocket.GetTransform().Position().y;
    RunFor(0.3);
    EXPECT_LT(rocket.GetTransform().Position().y, height);
    EXPECT_TRUE(rocket.IsShellToDestroy);

    // A pass-through collider of a vehicle, struck by a local shooter's rocket.
    RocketShell& second = Launch(*own, HullOf(*enemy));
    engine::RaycastHit hit;
    hit.collider = enemy->GetTransform().Find("colliders")->Find("Hull_2x")->GetGameObject().GetComponent<engine::Collider>();
    // The hit names the vehicle as its transform although the collider carries the pass-through
    // tag. The same tag on the free panel began a dive; here the rocket flies on, with no damage
    // and no effect.
    hit.transform = &enemy->GetTransform();
    hit.collider->GetGameObject().SetTag("IgnoreProjectile");
    const int hp = enemy->CurrentHP();
    second.HandleHit(hit);
    EXPECT_FALSE(second.stopMoveShell);
    EXPECT_FALSE(second.IsShellToDestroy);
    EXPECT_EQ(enemy->CurrentHP(), hp);
    EXPECT_TRUE(Effects("RocketObjectHit_effect").empty());
}

TEST_F(RocketShellTest, BodyHidesAtAHitAndTheSmokeLingersUntilItsTimeOrTheLostTime) {
    struct Case {
        float lifetime;
        double smokeGoneAfter;  // seconds after the hit
    };
    // In the first case the smoke's 2 s after the hit end well before the 6 s lifetime. In the
    // second the negative value means that the lifetime decides: the wall is only 4 m away and is
    // hit early, so 1.5 s after the launch comes before 2 s after the hit.
    for (const Case c : {Case{6, 2}, Case{1.5f, -1}}) {
        RocketShell& rocket = TakeRocket();
        rocket.TimeToDestroyLostProjectile = c.lifetime;
        Transform* muzzle = own->GetJointGunBarrel();
        Wall("Target", muzzle->Position() + Vector3(0, 0, 4), {10, 10, 0.5f});
        rocket.GetTransform().SetPositionAndRotation(muzzle->Position(), Quaternion::identity());
        rocket.Setup(own, muzzle, 20, muzzle->Position() + Vector3(0, 0, 4), 0);
        const float started = Now();
        while (!rocket.stopMoveShell && Now() - started < 2) RunFrames(1);
        ASSERT_TRUE(rocket.stopMoveShell) << c.lifetime;
        const float hitAt = Now();
        EXPECT_FALSE(rocket.rocketMesh->ActiveSelf());
        EXPECT_TRUE(rocket.rocketSmoke->ActiveSelf());
        EXPECT_FALSE(rocket.smokeParticle->IsPlaying());
        const double end = c.smokeGoneAfter > 0 ? hitAt + c.smokeGoneAfter : started + c.lifetime;
        while (Now() < end - 0.05) RunFrames(1);
        // The end is bracketed: still active up to 0.05 s before it, and gone 0.1 s later.
        EXPECT_TRUE(rocket.GetGameObject().ActiveSelf()) << c.lifetime;
        RunFor(0.1);
        EXPECT_FALSE(rocket.GetGameObject().ActiveSelf()) << c.lifetime;
    }
}

TEST_F(RocketShellTest, RemoteShootersRocketShowsItsHitOnAVehicleAndDecidesNothing) {
    // This makes the shooter a remote one before the launch. The hit still stops the rocket and
    // shows its effect, but the enemy's hit points stay as they were.
    own->isMine = false;
    const int hp = enemy->CurrentHP();
    RocketShell& rocket = Launch(*own, *enemy);
    Fly(rocket, 5);
    ASSERT_TRUE(rocket.stopMoveShell);
    EXPECT_EQ(enemy->CurrentHP(), hp);
    EXPECT_EQ(Effects("RocketObjectHit_effect").size(), 1u);
}

} // namespace
} // namespace zv::test
