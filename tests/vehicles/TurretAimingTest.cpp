/*
 * Drives a whole vehicle through real frames to check how the camera's aim becomes turret yaw, gun
 * pitch, outlines and indicator hits. A typical test takes the player's vehicle from Own(), puts
 * something at the target for the sight ray to hit, points the camera there, runs frames and then
 * reads the joints' local angles. The aim has to be set before the frames run, since the vehicle
 * picks it up during them. Many tests switch FollowUp off so that the angles belong to the turret
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "MatchVehicleFixture.h"
#include "core/GameLayerUtils.h"
#include "core/MathUtils.h"
#include "engine/physics/BoxCollider.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/Renderer.h"
#include "weapons/GunLauncher.h"

namespace zv::test {
namespace {

using engine::Vector3;

class TurretAimingTest : public MatchVehicleFixture {
protected:
    // A wall to aim at, far enough that the own vehicle's parts never stand in the way.
    static void Wall(Vector3 at) {
        auto& wall = engine::SceneObject::Create("Wall");
        wall.GetTransform().SetPosition(at);
        auto& box = wall.AddComponent<engine::BoxCollider>();
        box.SetSize({4, 4, 4});
    }
    // Brings the yaw into -180 to 180, so a turret 45 degrees to the left reads -45 and not 315,
    // and left and right limits compare directly.
    static float TurretYaw(const VehicleController& v) {
        return MathUtils::ClampAngleWithin180(v.GetTurretLocalRotation().EulerAngles().y);
    }
    // Pitch is positive downwards: a gun raised 8 degrees reads -8, which is why the checks on
    // raised guns expect negative numbers.
    static float GunPitch(const VehicleController& v) {
        return MathUtils::ClampAngleWithin180(v.GetGunLocalRotation().EulerAngles().x);
    }
    static engine::Renderer& Model(const VehicleController& v) { return *v.lod0_tank->GetComponent<engine::Renderer>(); }
};

TEST_F(TurretAimingTest, TurretTurnsTowardTheAimPointAtTheRecordsTurningSpeed) {
    VehicleController& own = Own();
    own.ParametersController->FollowUp = false;
    // The figures below assume this record value, so the test stops here if it changes. 400 / 7 is
    // about 57.1 degrees a second, or 0.95 a frame, giving 9.5 degrees after ten frames.
    ASSERT_EQ(own.WeaponRotationSpeedInSecs, 7);
    // 45 degrees to the right of the vehicle, level with the turret.
    const Vector3 target = own.GetJointTurretPosition() + Vector3{40, 0, 40};
    Wall(target);
    AimCameraAt(target);
    RunFrames(10);
    // 400 / 7 degrees a second, one frame of 1/60 s at a time.
    EXPECT_NEAR(TurretYaw(own), 10 * 400.0f / 7.0f / 60.0f, 0.05f);
    RunFrames(60);
    EXPECT_NEAR(TurretYaw(own), 45, 0.5f);
}

TEST_F(TurretAimingTest, TraverseAndElevationStopAtTheirLimits) {
    VehicleController& own = Own();
    own.ParametersController->FollowUp = false;
    own.WeaponRotationAngleMin = -30;
    own.WeaponRotationAngleMax = 30;
    // High up and 50 degrees to the right: beyond the traverse and above the gun's 15 degrees.
    const Vector3 from = own.GetJointTurretPosition();
    // The point is 40 units away along the ground and 30 up, an elevation of about 37 degrees, so
    // both joints must end at their limits and not on the target.
    const Vector3 target = from + Vector3{40 * std::sin(50 * engine::Mathf::Deg2Rad), 30, 40 * std::cos(50 * engine::Mathf::Deg2Rad)};
    Wall(target);
    AimCameraAt(target);
    RunFrames(300);
    EXPECT_NEAR(TurretYaw(own), 30, 0.1f);
    EXPECT_NEAR(GunPitch(own), own.WeaponElevationAngleUp, 0.1f);

    // The ground just ahead: the gun dips no more than 5 degrees.
    AimCameraAt({from.x, 0, from.z + 6});
    // No wall is needed here, since the ground itself stops the ray. The point lies straight
    // ahead, so the turret has to come back from 30 to 0 while the gun goes from its upper to its
    // lower limit.
    RunFrames(300);
    EXPECT_NEAR(TurretYaw(own), 0, 0.1f);
    EXPECT_NEAR(GunPitch(own), own.WeaponElevationAngleDown, 0.1f);
}

TEST_F(TurretAimingTest, TurretAtItsLimitSteersTheBodyWhenFollowUpIsOn) {
    VehicleController& own = Own();
    own.ParametersController->FollowUp = true;
    own.WeaponRotationAngleMin = -30;
    own.WeaponRotationAngleMax = 30;
    const Vector3 target = own.GetJointTurretPosition() + Vector3{40 * std::sin(50 * engine::Mathf::Deg2Rad), 0,
                                                                  40 * std::cos(50 * engine::Mathf::Deg2Rad)};
    Wall(target);
    AimCameraAt(target);
    RunFrames(1);
    // One frame turns the turret by less than a degree, so the steering has to come from the
    // wanted 50 degrees lying beyond the 30 degree limit, not from the turret having reached it.
    EXPECT_FLOAT_EQ(own.ParametersController->automaticSteer, 1);
}

TEST_F(TurretAimingTest, AutomaticAimSnapsTurretAndGunInOneFrame) {
    VehicleController& own = Own();
    own.ParametersController->FollowUp = false;
    Cam().IsAutoAim(true);
    // 45 degrees to the left and 8 degrees up from the gun: far beyond one frame of either turning speed.
    const Vector3 mantlet = own.GetJointGunMantlet()->Position();
    // Ground distance to the target: 40 left and 40 ahead make about 56.6. Multiplied by the
    // tangent of 8 degrees it gives a height just under 8, so the pitch has to come out as -8.
    const float level = 40 * std::sqrt(2.0f);
    const Vector3 target = mantlet + Vector3{-40, level * std::tan(8 * engine::Mathf::Deg2Rad), 40};
    Wall(target);
    AimCameraAt(target);
    RunFrames(1);
    EXPECT_NEAR(TurretYaw(own), -45, 0.5f);
    EXPECT_NEAR(GunPitch(own), -8, 0.5f);
}

TEST_F(TurretAimingTest, SkyInTheGunSightHoldsTurretAndGun) {
    VehicleController& own = Own();
    AimCameraAt(Cam().GetTransform().Position() + Vector3{100, 300, 0});
    RunFrames(30);
    EXPECT_FALSE(own.isGunSightHit);
    EXPECT_NEAR(TurretYaw(own), 0, 1e-3f);
}

TEST_F(TurretAimingTest, OwnCollidersLeaveTheGunSightRays) {
    VehicleController& own = Own();
    const int myLayer = GameLayerUtils::GetMyTankColliderLayer();
    EXPECT_EQ(own.turret_colliders->Layer(), myLayer);
    EXPECT_EQ(own.GetColliders()->Layer(), myLayer);
    // The layer's bit has to be clear in the mask; otherwise the sight ray could stop on the
    // vehicle's own turret or hull and give a false aim point.
    EXPECT_EQ(own.RaycastLayers() & (1 << myLayer), 0);
}

TEST_F(TurretAimingTest, VehicleUnderTheGunSightIsOutlinedAndTheOutlineMovesWithTheSight) {
    VehicleController& own = Own();
    own.ParametersController->FollowUp = false;
    VehicleController& enemy = Join(1, {80, 0, 80}, false, true);
    VehicleController& friendly = Join(2, {20, 0, 80}, false, false);
    // Taken before either vehicle is outlined and used as the baseline for both, so it relies on
    // their models having equally many materials.
    const size_t ownMaterials = Model(enemy).SharedMaterials().size();

    AimCameraAt(LockPoint(enemy));
    RunFrames(1);
    EXPECT_TRUE(enemy.IsTankOutlined());
    ASSERT_EQ(Model(enemy).SharedMaterials().size(), ownMaterials + 1);
    EXPECT_EQ(Model(enemy).SharedMaterials().back()->name, "Materials/TankEnemyOutlined");
    EXPECT_EQ(Cam().TankToHealtProgressbar(), &enemy);
    // The gun-sight indicator shows the target colour over a live enemy.
    EXPECT_TRUE(own.GetGunLaucher()->IsTargetColor());

    AimCameraAt(LockPoint(friendly));
    RunFrames(1);
    EXPECT_EQ(Model(enemy).SharedMaterials().size(), ownMaterials);
    ASSERT_EQ(Model(friendly).SharedMaterials().size(), ownMaterials + 1);
    EXPECT_EQ(Model(friendly).SharedMaterials().back()->name, "Materials/TankFriendOutlined");
    EXPECT_EQ(Cam().TankToHealtProgressbar(), &friendly);
    EXPECT_FALSE(own.GetGunLaucher()->IsTargetColor());

    // Off every vehicle: the outline goes.
    const Vector3 away = own.GetJointTurretPosition() + Vector3{0, 0, 40};
    Wall(away);
    AimCameraAt(away);
    RunFrames(1);
    EXPECT_EQ(Model(friendly).SharedMaterials().size(), ownMaterials);
    EXPECT_FALSE(friendly.IsTankOutlined());
    EXPECT_EQ(Cam().TankToHealtProgressbar(), nullptr);
}

TEST_F(TurretAimingTest, IndicatorRayAnswersForItsOwnScreenPoint) {
    VehicleController& own = Own();
    own.ParametersController->FollowUp = false;
    // A wall high in the sky: a ray beside it meets nothing.
    const Vector3 target = Cam().GetTransform().Position() + Vector3{0, 60, 40};
    Wall(target);
    AimCameraAt(target);
    RunFrames(1);
    ASSERT_TRUE(own.isGunSightHit);
    EXPECT_TRUE(own.isGunSightIndicatorHit);
    EXPECT_EQ(own.gunSightIndicatorHit.collider.Get(), own.gunSightHit.collider.Get());
    EXPECT_NEAR((own.gunSightIndicatorHit.point - own.gunSightHit.point).Magnitude(), 0, 1e-4f);

    // The indicator a quarter of the screen beside the gun sight looks past the wall.
    const Vector3 centre = Gui().ResolveGunSightScreenPointForRaycast();
    // The wall is 4 units wide and about 72 away, so it covers roughly 3 degrees of view. A shift
    // of a quarter of the screen carries the indicator's ray clear of it while the gun sight still
    // hits.
    Gui().SetGunSighIndicatorToPosition(centre + Vector3{engine::Screen::Width() / 4.0f, 0, 0});
    RunFrames(1);
    EXPECT_TRUE(own.isGunSightHit);
    EXPECT_FALSE(own.isGunSightIndicatorHit);
}

TEST_F(TurretAimingTest, LookAnglesComeWithoutTurningTheJointOrTheBody) {
    VehicleController& own = Own();
    own.ParametersController->FollowUp = false;
    engine::Transform& turret = *own.GetJointTurret();
    // 45 degrees to the right of the turret, level with it.
    const Vector3 target = turret.Position() + Vector3{40, 0, 40};
    const engine::Quaternion before = turret.Rotation();
    // The clock catches a write to the transform made after this point, even one that turns the
    // joint and puts it back, which comparing rotations alone would miss.
    const std::uint64_t mark = engine::Transform::ChangeClock();
    EXPECT_NEAR(MathUtils::ClampAngleWithin180(own.GetCameraLookFromPointToGunSightRayhit(turret, target).y), 45, 0.01f);
    EXPECT_FALSE(turret.ChangedSince(mark));
    EXPECT_EQ(turret.Rotation(), before);

    // A body that does not turn toward the point is left as it stands while the turret aims.
    own.RotateTurretAccordingToCamera(0.1f, target);
    EXPECT_TRUE(turret.ChangedSince(mark));
    EXPECT_FALSE(own.GetTransform().ChangedSince(mark));
}

TEST_F(TurretAimingTest, DestroyedVehicleInTheSightIsNotOutlined) {
    Own();
    VehicleController& enemy = Join(1, {80, 0, 80}, false, true);
    enemy.CurrentHP(0);
    AimCameraAt(LockPoint(enemy));
    RunFrames(1);
    EXPECT_FALSE(enemy.IsTankOutlined());
}

TEST_F(TurretAimingTest, BotElevatesAHundredTimesFasterWithAutoAim) {
    // Each call joins another bot, the second 40 units to the side of the first. The target is
    // handed over through the external turret control, so the camera plays no part.
    auto pitchAfterOneFrame = [&](bool autoAim, Vector3 at) {
        VehicleController& bot = Join(1, at, false, true);
        bot.IsAI(true);
        bot.IsAIAutoAim(autoAim);
        bot.ExternalTurretControl(true);
        bot.EnableExternalTurretRotation(true);
        bot.ExternalTargetPoint(bot.GetJointGunMantlet()->Position() + Vector3{0, 20, 40});
        RunFrames(1);
        return GunPitch(bot);
    };
    const float slow = pitchAfterOneFrame(false, {30, 0, 90});
    const float fast = pitchAfterOneFrame(true, {70, 0, 90});
    // The target is 20 up and 40 ahead, about 27 degrees, beyond the 15 degree limit. The slow bot
    // has to be still on its way after one frame, while the fast one has to be at the limit
    // already.
    EXPECT_LT(slow, 0.0f);
    EXPECT_GT(slow, -15.0f);
    EXPECT_NEAR(fast, -15.0f, 0.1f);
}

TEST_F(TurretAimingTest, SniperCameraTargetSitsAtTheGunsHeight) {
    VehicleController& own = Own();
    own.SetCameraTargetToGunPositionY();
    EXPECT_NEAR(own.CameraTarget()->GetTransform().Position().y, own.GetJointGunMantlet()->Position().y, 1e-4f);
    own.SetCameraTargetToOriginalPosition();
    EXPECT_EQ(own.CameraTarget()->GetTransform().LocalPosition(), own.cameraTargetOrigLocalPosition);
}

} // namespace
} // namespace zv::test
