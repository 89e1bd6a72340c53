/*
 * Flies a vehicle made from the flyer template and checks its height hold, throttle, banking,
 * strafing, camera steering, stopping and bumps. OwnFlyer places the object, runs one frame, sets
 * the vehicle up and fills the pointers that the tests share. Some tests then inject input axes
 * and run frames, having chosen the joystick type before OwnFlyer; others call the flight model
 * directly, which keeps speed and position under their own control.
 */
#include "vehicles/FlyingVehicleParameters.h"

#include <cmath>

#include "RobotFixture.h"
#include "core/GameObjectUtils.h"
#include "engine/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/ParticleSystem.h"
#include "profile/PropertiesManager.h"
#include "vehicles/FlightParameters.h"

namespace zv::test {
namespace {

using engine::Input;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

class FlyingVehicleParametersTest : public RobotFixture {
protected:
    FlightParameters& OwnFlyer(Vector3 at = {50, 0, 50}, Quaternion rotation = Quaternion::identity(), int maxSpeed = 36) {
        obj = &Place(FlyerPath(), at, rotation);
        RunFrames(1);
        vehicle = &SetUpVehicle(*obj, true, false, maxSpeed);
        flyer = obj->GetComponent<FlightParameters>();
        return *flyer;
    }
    float HeightAboveGround() const {
        const Vector3 p = obj->GetTransform().Position();
        // Measured from the ground under the present position, not from zero, so the same check
        // works on a slope.
        return p.y - GroundAt(p);
    }

    // All three are null until OwnFlyer has run, and HeightAboveGround needs obj.
    SceneObject* obj = nullptr;
    VehicleController* vehicle = nullptr;
    FlightParameters* flyer = nullptr;
};

TEST_F(FlyingVehicleParametersTest, FlyerTemplateHasEveryPartUnderTheFlyersNames) {
    OwnFlyer();
    EXPECT_EQ(vehicle->TankCulledColliderName(), "FlyCulledCollider");
    EXPECT_EQ(vehicle->TankClashColliderName(), "FlyClashCollider");
    EXPECT_EQ(vehicle->CollidersName(), "Hitcollider");
    EXPECT_EQ(vehicle->JointGunBarrelName(), "joint_mashinegun");
    // Barrel, mantlet and turret all resolve to the same joint on a flyer.
    EXPECT_EQ(vehicle->JointGunMantletName(), "joint_mashinegun");
    ASSERT_NE(vehicle->GetJointTurret(), nullptr);
    EXPECT_EQ(vehicle->GetJointTurret()->GetGameObject().Name(), "joint_mashinegun");
    ASSERT_NE(vehicle->GetColliders(), nullptr);
    ASSERT_TRUE(vehicle->tankCulledCollider);
    EXPECT_FALSE(vehicle->tankCulledCollider->ActiveSelf());
    // A part missing under its expected name would show up in the log, so the absence of these
    // messages is part of the check.
    EXPECT_FALSE(log->ContainsSubstring("Failed to find"));
    EXPECT_FALSE(log->ContainsSubstring("not find joint turret"));
    EXPECT_TRUE(obj->GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_TRUE(vehicle->lod0_tank->ActiveSelf());
}

TEST_F(FlyingVehicleParametersTest, FlyerOnTheGroundRisesAtMostPointTwoAFrameWithItsThrottleCut) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    OwnFlyer();
    Input::InjectAxis("Vertical", 1);
    // Lets the injected axis take effect before the first measured frame.
    RunFrames(1);
    for (int i = 0; i < 8; ++i) {
        const float before = HeightAboveGround();
        const float speedBefore = flyer->speed();
        RunFrames(1);
        const float e = 3.0f - before;
        // The cap of 0.2 only shows while the gap to the 3 m hold height is larger than one step;
        // eight frames climb 1.6 m in all.
        ASSERT_GT(e, 0.2f);
        EXPECT_NEAR(HeightAboveGround() - before, 0.2f, 1e-3f);
        // Full throttle adds 18 a second, or 0.3 a frame, cut by the share of the gap that the
        // step covers. With a gap of 2 m that is 0.3 * 0.2 / 2 = 0.03.
        EXPECT_NEAR(flyer->speed() - speedBefore, 18.0f / 60.0f * 0.2f / e, 1e-4f);
    }
    // At 0.2 a frame this is time for 6 m, far more than is left, so it also shows that the flyer
    // stops at 3 m and does not overshoot.
    RunFrames(30);
    EXPECT_NEAR(HeightAboveGround(), 3.0f, 0.01f);
}

TEST_F(FlyingVehicleParametersTest, FlyerHoldsItsHeightClimbingUpTheSlopeAndDescendingBack) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    // A yaw of 90 degrees faces +x, the way the ground rises.
    OwnFlyer({85, 3, 50}, Quaternion::Euler(0, 90, 0));
    Input::InjectAxis("Vertical", 1);
    // A second to settle; after it the height is checked on every single frame.
    RunFrames(60);
    for (int i = 0; i < 240; ++i) {
        RunFrames(1);
        EXPECT_NEAR(HeightAboveGround(), 3.0f, 0.2f);
    }
    const Vector3 high = obj->GetTransform().Position();
    EXPECT_GT(high.x, 110.0f);
    // With the flyer held about 3 m up, this means that the ground below has risen to about 4 m,
    // so the hold was really tested on a slope.
    EXPECT_GT(high.y, 7.0f);

    // Full reverse: the first 300 frames go to braking and backing up, the next 120 are checked on
    // the way down.
    Input::InjectAxis("Vertical", -1);
    RunFrames(300);
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        EXPECT_NEAR(HeightAboveGround(), 3.0f, 0.2f);
    }
    EXPECT_LT(flyer->speed(), 0.0f);
    EXPECT_LT(obj->GetTransform().Position().y, high.y - 2.0f);
}

TEST_F(FlyingVehicleParametersTest, FlyerBanksIntoATurnUpToItsAngleAndLevelsOut) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    FlightParameters& f = OwnFlyer({50, 3, 50});
    Input::InjectAxis("Vertical", 1);
    // At 18 a second, 36 is reached after 120 frames. Full speed is needed because the bank limit
    // shrinks with speed.
    RunFrames(180);
    ASSERT_FLOAT_EQ(f.speed(), 36.0f);

    Input::InjectAxis("Horizontal", 1);
    // This frame takes in the new axis value; the ten after it make 5 degrees of bank, with a
    // tolerance just above one frame's half degree.
    RunFrames(1);
    RunFrames(10);
    // 30 degrees a second into the turn, rolling right wing down.
    EXPECT_NEAR(f.actualStrafe, -30.0f * 10 / 60, 0.6f);
    // Another 60 frames would add 30 degrees, so the bank must stop at its limit of 20. The yaw
    // check below counts all 1 + 10 + 60 = 71 turning frames.
    RunFrames(60);
    EXPECT_FLOAT_EQ(f.actualStrafe, -20.0f);
    // Euler angles are read from 0 to 360, so a bank of -20 shows as 340.
    EXPECT_NEAR(obj->GetTransform().EulerAngles().z, 340.0f, 0.01f);
    // Turning at the throttle-held rate, 25 degrees a second.
    EXPECT_NEAR(obj->GetTransform().EulerAngles().y, 25.0f * 71 / 60, 2.0f);

    Input::InjectAxis("Horizontal", 0);
    RunFrames(1);
    RunFrames(30);
    EXPECT_NEAR(f.actualStrafe, -20.0f + 30.0f * 30 / 60, 0.6f);
    // About 5 degrees are left and 20 frames could cover 10, so levelling out has to end at
    // exactly zero and not swing to the other side.
    RunFrames(20);
    EXPECT_EQ(f.actualStrafe, 0.0f);
}

TEST_F(FlyingVehicleParametersTest, BankLimitFollowsTheSpeed) {
    FlightParameters& f = OwnFlyer({50, 3, 50});
    struct Case {
        float speed;
        float startBank;
        bool left;
        float bank;
    };
    // The limit is 20 degrees times the magnitude of speed over 36: a speed of 9 gives 5. Left
    // banks are negative, right ones positive.
    const Case cases[] = {
        {18, 0, true, -10},     // half speed, half the bank
        {18, 0, false, 10},
        {9, -20, true, -5},     // a bank beyond the limit is cut at once
        {0, 0, false, 0},       // standing: no bank at all
        {-36, 0, true, -20},    // the limit is the magnitude
    };
    for (const Case& c : cases) {
        f.speed(c.speed);
        f.actualStrafe = c.startBank;
        // Enough calls to reach the limit from either start value. No frame runs in between, so
        // the speed set above stays as it is.
        for (int i = 0; i < 120; ++i) c.left ? f.LeftStrafe() : f.RightStrafe();
        EXPECT_FLOAT_EQ(f.actualStrafe, c.bank) << c.speed;
    }
}

TEST_F(FlyingVehicleParametersTest, ZeroSpeedLimitGivesNoBankInsteadOfADivisionByZero) {
    PropertiesManager::JoyType(JoyTypeEnum::Analog);
    // With a limit of 0, speed over limit would be 0 / 0, and a NaN bank would spread into the
    // rotation.
    FlightParameters& f = OwnFlyer({50, 3, 50}, Quaternion::identity(), 0);
    Input::InjectAxis("Horizontal", 1);
    Input::InjectAxis("Vertical", 1);
    RunFrames(60);
    // Sets a speed above the zero limit by hand, so the ratio would be infinite rather than NaN;
    // the bank must be 0 here too.
    f.speed(10);
    f.LeftStrafe();
    EXPECT_EQ(f.actualStrafe, 0.0f);
    const Vector3 e = obj->GetTransform().EulerAngles();
    EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z));
}

TEST_F(FlyingVehicleParametersTest, ShorterTurnDirection) {
    struct Case {
        float from, to;
        int direction;
    };
    // 1 means growing yaw, -1 shrinking. From 350 to 10 the short way is +20 through zero,
    // although plain subtraction gives -340. Equal and exactly opposite headings both give 0.
    const Case cases[] = {{10, 20, 1}, {20, 10, -1}, {350, 10, 1}, {10, 350, -1}, {0, 180, 0}, {45, 45, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FlightParameters::GetRotateDirection(Quaternion::Euler(0, c.from, 0), Quaternion::Euler(0, c.to, 0)),
                  c.direction)
            << c.from << " -> " << c.to;
}

TEST_F(FlyingVehicleParametersTest, HeldStrafeControlHoldsTheFlyerStillAtItsHeight) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    FlightParameters& f = OwnFlyer({50, 1, 50});
    // Set once and still in force over the 120 frames below. The start at 1 m leaves a climb to
    // do, so the height hold is seen working while sideways movement and turning are blocked.
    f.SetLeftStrafing();
    Input::InjectAxis("Vertical", 1);
    Input::InjectAxis("Horizontal", 1);
    RunFrames(120);
    const Vector3 p = obj->GetTransform().Position();
    EXPECT_NEAR(p.x, 50.0f, 1e-3f);
    EXPECT_NEAR(p.z, 50.0f, 1e-3f);
    EXPECT_NEAR(obj->GetTransform().EulerAngles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(HeightAboveGround(), 3.0f, 0.01f);
    // The throttle still builds up speed; only the movement it would cause is held back.
    EXPECT_GT(f.speed(), 20.0f);
}

TEST_F(FlyingVehicleParametersTest, AnalogThrottleAloneTurnsTheFlyerToTheCamerasHeading) {
    PropertiesManager::JoyType(JoyTypeEnum::Analog);
    OwnFlyer({50, 3, 50});
    engine::Camera* camera = GameObjectUtils::GetMainCamera();
    ASSERT_NE(camera, nullptr);
    Input::InjectAxis("Vertical", 1);
    for (int i = 0; i < 600; ++i) {
        // Set again before each frame, so that nothing moving the camera during a frame can change
        // the heading to follow. No horizontal axis is injected: the turn comes from the camera
        // alone.
        camera->GetTransform().SetRotation(Quaternion::Euler(10, 90, 0));
        RunFrames(1);
    }
    EXPECT_NEAR(obj->GetTransform().EulerAngles().y, 90.0f, 3.0f);
    EXPECT_GT(obj->GetTransform().Position().x, 60.0f);
}

TEST_F(FlyingVehicleParametersTest, DestroyedFlyerSwitchesItsEffectsOff) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    FlightParameters& f = OwnFlyer({50, 3, 50});
    Input::InjectAxis("Vertical", 1);
    RunFrames(10);
    // Without an effect that was on, the checks after the destruction would prove nothing.
    ASSERT_TRUE(f.DusttrailEffect[0]->emission.enabled);
    vehicle->CurrentHP(0);
    RunFrames(1);
    EXPECT_FALSE(f.DusttrailEffect[0]->emission.enabled);
    EXPECT_FALSE(f.MiddleEngineEffect[0]->emission.enabled);
    EXPECT_FALSE(f.LeftEngineEffect[0]->emission.enabled);
    EXPECT_FALSE(f.RightEngineEffect[0]->emission.enabled);
}

// A destroyed flyer's wreck is left to fall: its bot, and the network for a remote copy, keep feeding
// the stopped model (0, 0) every step, and its height hold would lift the wreck back up each time.
TEST_F(FlyingVehicleParametersTest, StoppedFlyerIsNoLongerHeldAtItsHeight) {
    // One metre up is 2 m short of the hold height, so each step has a reason to lift the flyer.
    FlightParameters& f = OwnFlyer({50, GroundAt({50, 0, 50}) + 1, 50});
    const Vector3 before = obj->GetTransform().Position();
    f.UpdateWheels(0, 0);
    // Below its height of 3 m, a flyer rises 0.2 m a frame.
    ASSERT_NEAR(obj->GetTransform().Position().y - before.y, 0.2f, 1e-4f);
    f.StopAsap();
    const Vector3 stopped = obj->GetTransform().Position();
    // If the hold were still active, these five steps would raise it by 1 m.
    for (int i = 0; i < 5; ++i) f.UpdateWheels(0, 0);
    EXPECT_EQ(obj->GetTransform().Position(), stopped);
}

TEST_F(FlyingVehicleParametersTest, BumpIntoAnythingButTheGroundStopsTheFlyerAndPushesItOffOnce) {
    FlightParameters& f = OwnFlyer({50, 3, 50});
    engine::Rigidbody& body = *obj->GetComponent<engine::Rigidbody>();
    SceneObject& wall = SceneObject::Create("Wall");
    auto& wallBox = wall.AddComponent<engine::BoxCollider>();
    SceneObject& ground = SceneObject::Create("Ground");
    // The tag is what sets this box apart from the wall; both are otherwise plain box colliders.
    ground.SetTag("Terrain");
    auto& groundBox = ground.AddComponent<engine::BoxCollider>();
    auto* hit = obj->GetTransform().Find("Hitcollider")->GetGameObject().GetComponent<engine::Collider>();
    auto* clash = obj->GetTransform().Find("FlyClashCollider")->GetGameObject().GetComponent<engine::Collider>();
    auto* culled = obj->GetTransform().Find("FlyCulledCollider")->GetGameObject().GetComponent<engine::Collider>();
    ASSERT_TRUE(hit && clash && culled);

    // The start flag picks OnCollisionEnter over OnCollisionStay. The last two flags are the
    // expected result: speed cut to zero, and body pushed away.
    struct Case {
        const char* name;
        engine::Collider* own;
        engine::Collider* other;
        bool start, kinematic;
        bool stops, pushed;
    } cases[] = {
        {"hit collider meets a wall", hit, &wallBox, true, false, true, true},
        {"clash collider meets a wall", clash, &wallBox, true, false, true, true},
        {"contact that goes on", hit, &wallBox, false, false, true, false},
        {"kinematic body", hit, &wallBox, true, true, true, false},
        {"the ground", hit, &groundBox, true, false, false, false},
        {"another part of the flyer", culled, &wallBox, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Body and flyer are shared by all rows, so each row has to undo the push and the stop of
        // the one before.
        body.SetIsKinematic(c.kinematic);
        body.SetUseGravity(false);
        body.SetVelocity({});
        f.speed(12);
        engine::Collision collision;
        collision.collider = c.other;
        // The contact lies 1 m ahead with its normal pointing back along -z, which is the
        // direction the push must take.
        collision.contacts.push_back({{50, 3, 51}, {0, 0, -1}, c.own, c.other, 0});
        if (c.start)
            f.OnCollisionEnter(collision);
        else
            f.OnCollisionStay(collision);
        EXPECT_EQ(f.speed(), c.stops ? 0.0f : 12.0f);
        // The push is an impulse of 100000, so the speed change is that over the mass: 1000 would
        // give -100. A lasting contact or a kinematic body gets the stop without the push.
        if (c.pushed)
            EXPECT_NEAR(body.Velocity().z, -100000.0f / body.Mass(), 1e-3f);
        else
            EXPECT_EQ(body.Velocity().z, 0.0f);
    }
}

} // namespace
} // namespace zv::test
