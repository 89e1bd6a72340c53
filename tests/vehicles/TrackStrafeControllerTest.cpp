#include "vehicles/TrackStrafeController.h"

#include <cmath>

#include "VehicleFixture.h"
#include "core/GameObjectUtils.h"
#include "engine/Time.h"
#include "engine/physics/Terrain.h"
#include "engine/presentation/Camera.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// Calls UpdateWheels every frame, as bots and remote copies do.
class Driver : public engine::Component {
public:
    TrackController* model = nullptr;
    float accel = 0, steer = 0;
    bool drive = true;
    void Update() override {
        if (drive) model->UpdateWheels(accel, steer);
    }
};

// A strafing vehicle set up as the own vehicle with round tuning values: 10 km/h per second up,
// 20 down, 45 degrees per second, limits 36 and 31 km/h. Frames of 0.05 s.
class TrackStrafeControllerTest : public VehicleFixture {
protected:
    static constexpr float dt = 0.05f;
    void NextVehicle() {
        engine::Destroy(obj);
        RunFrames(1, dt);
    }
    void Make(JoyTypeEnum joy, bool mine = true, bool ai = false) {
        PropertiesManager::JoyType(joy);
        GameNetwork::IsOfflineGame(false);
        obj = &Place();
        vehicle = obj->GetComponent<VehicleController>();
        model = obj->GetComponent<TrackStrafeController>();
        vehicle->isMine = mine;
        model->SetUp(vehicle, 36, 31, ai);
        model->AccelerationSpeed = 10;
        model->DeccelerationSpeed = 20;
        model->VehicleRotationSpeed = 45;
        driver = &obj->AddComponent<Driver>();
        driver->model = model;
        RunFrames(1, dt);
        driver->drive = true;
        obj->GetTransform().SetPositionAndRotation({50, 0, 50}, Quaternion::identity());
        model->speed(0);
    }
    void Drive(float accel, float steer, double seconds) {
        driver->accel = accel;
        driver->steer = steer;
        RunFor(seconds, dt);
    }
    Vector3 Pos() const { return obj->GetTransform().Position(); }
    float Yaw() const { return obj->GetTransform().EulerAngles().y; }

    SceneObject* obj = nullptr;
    VehicleController* vehicle = nullptr;
    TrackStrafeController* model = nullptr;
    Driver* driver = nullptr;
};

struct SpeedCase {
    const char* name;
    JoyTypeEnum joy;
    float accel;
    double seconds;
    float speed;
};

TEST_F(TrackStrafeControllerTest, SpeedFollowsTheControlTypesRules) {
    const SpeedCase cases[] = {
        {"digital forward counts any throttle as full", JoyTypeEnum::Digital, 0.3f, 1.0, 10},
        {"digital forward stops at the forward limit", JoyTypeEnum::Digital, 1, 5.0, 36},
        {"digital reverse stops at the reverse limit", JoyTypeEnum::Digital, -0.5f, 5.0, -31},
        {"analog scales by the stick", JoyTypeEnum::Analog, 0.5f, 1.0, 5},
        {"analog stick back never reverses", JoyTypeEnum::Analog, -1, 1.0, 10},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.joy);
        Drive(c.accel, 0, c.seconds);
        EXPECT_NEAR(model->speed(), c.speed, 0.01f);
        engine::Destroy(obj);
        RunFrames(1, dt);
    }
}

TEST_F(TrackStrafeControllerTest, DigitalDrivingMovesAlongTheBodyByTheConversionFactor) {
    Make(JoyTypeEnum::Digital);
    Drive(1, 0, 1.0);
    // Speeds 0.5, 1.0 ... 10 km/h over twenty frames of 0.05 s, in metres: sum * 0.05 / 3.6.
    EXPECT_NEAR(Pos().z - 50, 0.5f * 210 * 0.05f / 3.6f, 0.001f);
    EXPECT_NEAR(Pos().x, 50, 1e-4f);
    EXPECT_FLOAT_EQ(vehicle->CurrentSpeed(), model->speed());
    EXPECT_NEAR(vehicle->CurrentSpeedSquare(), 100, 0.01f);
    // Without input the speed decays by the deceleration (k = 1) and stops at 0.
    Drive(0, 0, 0.25);
    EXPECT_NEAR(model->speed(), 5, 0.01f);
    Drive(0, 0, 1.0);
    EXPECT_FLOAT_EQ(model->speed(), 0);
}

TEST_F(TrackStrafeControllerTest, AnalogDecaysAtHalfTheDeceleration) {
    Make(JoyTypeEnum::Analog);
    Drive(1, 0, 1.0);
    ASSERT_NEAR(model->speed(), 10, 0.01f);
    Drive(0, 0, 0.5);
    EXPECT_NEAR(model->speed(), 5, 0.01f);
}

TEST_F(TrackStrafeControllerTest, DigitalSteeringTurnsByTheRotationSpeed) {
    Make(JoyTypeEnum::Digital);
    Drive(0, 1, 1.0);
    EXPECT_NEAR(Yaw(), 45, 0.05f);
    Drive(0, -1, 2.0);
    EXPECT_NEAR(Yaw(), 315, 0.05f);
    // The turret code's automatic steering stands in for a zero steering input. The own vehicle's
    // turret code would send the stop value every frame; an external turret control keeps it out.
    vehicle->ExternalTurretControl(true);
    model->RotateRight(10);
    Drive(0, 0, 1.0);
    EXPECT_NEAR(Yaw(), 0, 0.05f);
    model->RotateRight(1000);
    Drive(0, 0, 1.0);
    EXPECT_NEAR(Yaw(), 0, 0.05f);
}

TEST_F(TrackStrafeControllerTest, AnalogStickBackTurnsTheVehicleAroundRelativeToTheCamera) {
    Make(JoyTypeEnum::Analog);
    engine::Camera* camera = GameObjectUtils::GetMainCamera();
    ASSERT_NE(camera, nullptr);
    camera->GetTransform().SetRotation(Quaternion::identity());
    Drive(-1, 0, 10.0);
    EXPECT_GE(model->speed(), 0);
    EXPECT_LT(Quaternion::Angle(obj->GetTransform().Rotation(), Quaternion::Euler(0, 180, 0)), 2.0f);
    // The camera's yaw turns the stick's frame: stick forward with the camera facing +x.
    camera->GetTransform().SetRotation(Quaternion::Euler(20, 90, 0));
    Drive(1, 0, 10.0);
    EXPECT_LT(Quaternion::Angle(obj->GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)), 2.0f);
}

TEST_F(TrackStrafeControllerTest, StrafeTurnsAQuarterThenMovesSidewaysAndHoldsThePose) {
    Make(JoyTypeEnum::Digital);
    driver->drive = false;
    // The right strafe button: the body turns clockwise at 30 degrees per second for 3 seconds.
    auto strafeRight = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            model->MoveRight();
            RunFrames(1, dt);
        }
    };
    RunFrames(1, dt);
    int turningFrames = 0;
    while (model->actualStrafe < 90 && turningFrames < 100) {
        strafeRight(1);
        ++turningFrames;
    }
    EXPECT_NEAR(turningFrames, 60, 1);
    EXPECT_FLOAT_EQ(model->speed(), 0);
    EXPECT_TRUE(model->IsStrafe);
    EXPECT_GE(model->actualStrafe, 90);
    EXPECT_NEAR(Yaw(), 90, 1.6f);
    const Vector3 turned = Pos();
    EXPECT_EQ(turned, Vector3(50, 0, 50));
    // Then sideways at 45 km/h: 12.5 m in one second, to the vehicle's original right.
    strafeRight(20);
    EXPECT_FLOAT_EQ(model->speed(), 45);
    EXPECT_NEAR(Pos().x - turned.x, 12.5f, 0.3f);
    EXPECT_NEAR(Pos().z, 50, 0.4f);

    // Released: the pose and the place hold until the next drive input.
    model->StopStrafing();
    driver->drive = true;
    const Vector3 held = Pos();
    const float heldYaw = Yaw();
    Drive(0, 0, 1.0);
    EXPECT_EQ(Pos(), held);
    EXPECT_FLOAT_EQ(Yaw(), heldYaw);
    EXPECT_FLOAT_EQ(model->speed(), 0);
    // A strafe control held with throttle ignores the throttle: still held.
    model->SetLeftStrafing();
    Drive(1, 0, 0.5);
    EXPECT_EQ(Pos(), held);
    model->StopStrafing();
    // Throttle ends the pose; the vehicle keeps the heading the strafe left it with.
    Drive(1, 0, 0.5);
    EXPECT_FALSE(model->IsStrafe);
    EXPECT_FLOAT_EQ(model->actualStrafe, 0);
    EXPECT_GT(Pos().x, held.x);
    EXPECT_NEAR(Yaw(), heldYaw, 0.01f);
}

TEST_F(TrackStrafeControllerTest, StrafeFromTheHeldSidewaysPoseDoesNotTurnAgain) {
    Make(JoyTypeEnum::Digital);
    driver->drive = false;
    model->actualStrafe = 90;
    model->IsStrafe = true;
    // The left button from a pose turned right backs sideways to the left, without turning.
    model->MoveLeft();
    RunFrames(1, dt);
    for (int i = 0; i < 20; ++i) {
        model->MoveLeft();
        RunFrames(1, dt);
    }
    EXPECT_FLOAT_EQ(model->speed(), -45);
    EXPECT_NEAR(Yaw(), 0, 0.01f);
    EXPECT_LT(Pos().z, 50 - 12);
}

TEST_F(TrackStrafeControllerTest, StrafeButtonsMoveOnlyTheOwnVehicle) {
    Make(JoyTypeEnum::Digital, /*mine=*/false);
    driver->drive = false;
    model->MoveLeft();
    model->MoveRight();
    RunFrames(5, dt);
    EXPECT_FALSE(model->IsStrafe);
    EXPECT_FLOAT_EQ(model->actualStrafe, 0);
}

struct ClimbCase {
    const char* name;
    float pitch;  // negative raises the nose
    float accel;
    float speedAfterOneSecond;
};

TEST_F(TrackStrafeControllerTest, ClimbFactorCutsThrottleWhenTheNoseIsUp) {
    const ClimbCase cases[] = {
        {"level ground keeps full throttle", 0, 1, 10},
        {"22.5 degrees up halves it", -22.5f, 1, 5},
        {"45 degrees up leaves nothing", -45, 1, 0},
        {"downhill keeps full throttle", 20, 1, 10},
        {"reversing with the tail up by 22.5 halves it", 22.5f, -1, -5},
    };
    for (const ClimbCase& c : cases) {
        SCOPED_TRACE(c.name);
        Make(JoyTypeEnum::Digital);
        // Keep the pitch for the whole second: no ground alignment.
        model->verticalCompensationTime = 1e9f;
        obj->GetTransform().SetRotation(Quaternion::Euler(c.pitch, 0, 0));
        Drive(c.accel, 0, 1.0);
        EXPECT_NEAR(model->speed(), c.speedAfterOneSecond, 0.02f);
        engine::Destroy(obj);
        RunFrames(1, dt);
    }
}

TEST_F(TrackStrafeControllerTest, BodyLevelsSlowlyTowardTheGround) {
    Make(JoyTypeEnum::Digital);
    obj->GetTransform().SetRotation(Quaternion::Euler(10, 0, 0));
    Drive(0, 0, 0.05);
    // 10 degrees off corrects at 10 / 50 degrees per second at first.
    EXPECT_NEAR(Vector3::Angle(obj->GetTransform().Up(), Vector3::up()), 10 - 0.2f * 0.05f, 1e-3f);
}

TEST_F(TrackStrafeControllerTest, GameOverLocksTheInputsOfVehiclesWithTheMatchManager) {
    Make(JoyTypeEnum::Digital);
    Drive(1, 0, 1.0);
    GameManager::Instance()->isGameOver = true;
    Drive(1, 1, 0.25);
    EXPECT_NEAR(model->speed(), 5, 0.01f);
    EXPECT_NEAR(Yaw(), 0, 0.01f);
    Drive(1, 1, 1.0);
    EXPECT_FLOAT_EQ(model->speed(), 0);
    // A strafe pose does not change either.
    model->IsStrafe = true;
    model->actualStrafe = 90;
    Drive(1, 1, 0.5);
    EXPECT_TRUE(model->IsStrafe);
    EXPECT_FLOAT_EQ(model->actualStrafe, 90);
}

TEST_F(TrackStrafeControllerTest, BotModelHasNoGameOverLock) {
    Make(JoyTypeEnum::Digital, /*mine=*/false, /*ai=*/true);
    GameManager::Instance()->isGameOver = true;
    Drive(1, 0, 1.0);
    EXPECT_NEAR(model->speed(), 10, 0.01f);
}

TEST_F(TrackStrafeControllerTest, TemplateValuesWithoutADivisorStillGiveAFinitePose) {
    Make(JoyTypeEnum::Analog);
    model->verticalCompensationTime = 0;
    model->AnalogRotateMultiplier = 0;
    model->climbing = 0;
    obj->GetTransform().SetRotation(Quaternion::Euler(10, 0, 0));
    engine::Camera* camera = GameObjectUtils::GetMainCamera();
    camera->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    // No turn divisor takes the heading at once.
    Drive(0.5f, 0, 0.05);
    EXPECT_LT(Quaternion::Angle(obj->GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
    // No alignment divisor levels the body at once, and it stays level once there is nothing to correct.
    // Each vehicle goes before the next is placed where it stood: two bodies in one spot touch.
    NextVehicle();
    Make(JoyTypeEnum::Digital);
    model->verticalCompensationTime = 0;
    obj->GetTransform().SetRotation(Quaternion::Euler(10, 0, 0));
    Drive(0, 0, 0.1);
    EXPECT_LT(Vector3::Angle(obj->GetTransform().Up(), Vector3::up()), 0.01f);
    // Then without a climbing angle the first rise stops full throttle.
    NextVehicle();
    Make(JoyTypeEnum::Digital);
    model->climbing = 0;
    model->verticalCompensationTime = 1e9f;
    Drive(1, 0, 0.5);
    EXPECT_NEAR(model->speed(), 5, 0.01f);
    obj->GetTransform().SetRotation(Quaternion::Euler(-5, 0, 0));
    Drive(1, 0, 0.5);
    EXPECT_FLOAT_EQ(model->speed(), 0);
    EXPECT_TRUE(std::isfinite(obj->GetTransform().Position().z));
}

// Kept level by its model, the plain vehicle would drive into the test map's rise and end inside
// the ground (and on the way back hover over it): on a terrain it rides the surface both ways.
TEST_F(TrackStrafeControllerTest, OnATerrainThePlainModelRidesTheSurfaceInsteadOfDrivingIntoARise) {
    Make(JoyTypeEnum::Digital);
    obj->GetTransform().SetPositionAndRotation({90, 0, 50}, Quaternion::Euler(0, 90, 0));
    const engine::Terrain& ground = *engine::Terrain::ActiveTerrain();
    Drive(1, 0, 8.0);
    ASSERT_GT(Pos().x, 140);
    const float high = ground.SampleHeight(Pos());
    EXPECT_GT(high, 10);
    // One step behind the ground at most: 36 km/h for one 0.05 s frame up a 22-degree rise.
    EXPECT_NEAR(Pos().y, high, 0.25f);
    Drive(-1, 0, 20.0);
    ASSERT_LT(Pos().x, 120);
    EXPECT_NEAR(Pos().y, ground.SampleHeight(Pos()), 0.25f);
    EXPECT_LT(Pos().y, high - 5);
}

} // namespace
} // namespace zv::test
