/*
 * Puts real vehicle templates on the test terrain and lets physics run to see whether they drive,
 * turn, reverse and stop. Vehicle() places and sets up one vehicle; own ones then need the match
 * to hand over control before Axes() can steer them by scripted keys. Bots skip the keys and get a
 * path instead. Most limits are loose because they judge simulated motion, while inputs and
 * torques are compared closely.
 */
#include "vehicles/PlayerTracksController.h"

#include <cmath>

#include "VehicleFixture.h"
#include "bots/AITracksController.h"
#include "content/WheeledTemplates.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "engine/presentation/InputScript.h"
#include "match_hud/JoyManager.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/PlayerWheelsController.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

class PlayerTracksControllerTest : public VehicleFixture {
protected:
    // The height is sampled from the terrain so the vehicle starts on the ground. The network part
    // learns whose vehicle it is before the settings are applied.
    VehicleController& Vehicle(int row, Vector3 at, bool mine, bool ai = false) {
        at.y = engine::Terrain::ActiveTerrain()->SampleHeight(at);
        SceneObject* obj = content::PlaceVehicle(content::WheeledVehicleRows()[row].prefabPath, at);
        auto* vehicle = obj->GetComponent<VehicleController>();
        obj->GetComponent<TankNetwork>()->Setup(mine);
        vehicle->SetupSettings(10109, mine, Stats(900, 40, 20), ai);
        return *vehicle;
    }
    // The keyboard's named axes, held from the next frame on.
    void Axes(float vertical, float horizontal) {
        // Each script line begins with the current frame number, such as "120 axis Vertical
        // 1.000000". The helper returns void because a fatal assertion needs that.
        const std::string frame = std::to_string(engine::Time::FrameCount());
        auto script = engine::InputScript::Parse(frame + " axis Vertical " + std::to_string(vertical) + "\n" + frame +
                                                     " axis Horizontal " + std::to_string(horizontal) + "\n",
                                                 "test");
        ASSERT_TRUE(script.has_value());
        script->Install();
    }
};

TEST_F(PlayerTracksControllerTest, OwnTrackedVehicleDrivesTurnsAndReversesUnderTheKeys) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    VehicleController& v = Vehicle(0, {50, 0, 30}, true);
    auto& model = *v.GetComponent<PlayerTracksController>();
    GameManager::Instance()->ActivateMyTankControll();
    // The vehicle needs time to settle on its suspension; driving is only meaningful once every
    // wheel touches the ground.
    RunFor(2.0);
    auto* body = v.rigidbody();
    ASSERT_FALSE(body->IsKinematic());
    for (const auto* side : {&model.leftTrackWheelData, &model.rightTrackWheelData})
        for (const auto& w : *side) EXPECT_TRUE(w.col->IsGrounded());
    const float dt = engine::Time::FixedDeltaTime();

    // Forward: the speed builds up, the angular drag falls with it.
    Axes(1, 0);
    RunFor(4.0, dt);
    const float forwardKmh = v.GetTransform().InverseTransformDirection(body->Velocity()).z * 3.6f;
    EXPECT_GT(forwardKmh, 15);
    // The drag runs in a straight line from 6 at rest to 1.5 at a speed of 100, so a speed of 20
    // gives 5.1.
    EXPECT_NEAR(body->AngularDrag(), 6 + (1.5f - 6) * v.CurrentSpeed() / 100, 0.05f);
    EXPECT_GT(model.leftTrackRpm, 50);
    EXPECT_NEAR(model.leftTrackRpm, model.rightTrackRpm, 5);

    // Pulling back while still rolling forward: three quarters of the input, steering mirrored.
    Axes(-1, 1);
    RunFrames(2, dt);  // the keys read in one frame drive the next frame's step
    EXPECT_FLOAT_EQ(model.accelG(), -0.75f);
    EXPECT_FLOAT_EQ(model.steerG(), -1);

    // Rolling backward it never gets drive past the reverse limit.
    Axes(-1, 0);
    RunFor(8.0, dt);
    const float backwardKmh = -v.GetTransform().InverseTransformDirection(body->Velocity()).z * 3.6f;
    // The key is still held, yet the drive is practically zero: the limit cuts the input itself,
    // and the speed settles near 20 km/h.
    EXPECT_NEAR(backwardKmh, 20, 1.5f);
    EXPECT_LT(std::fabs(model.accelG()), 1e-6f);

    // Turning on the spot.
    Axes(0, 0);
    RunFor(3.0, dt);
    // Three seconds without input bring the vehicle to rest first, so the distance from here
    // measures only drift during the turn.
    const Vector3 standing = v.GetTransform().Position();
    Axes(0, 1);
    RunFor(2.0, dt);
    EXPECT_GT(body->AngularVelocity().y, 0.5f);
    EXPECT_LT(Vector3::Distance(v.GetTransform().Position(), standing), 1.5f);
    EXPECT_GT(model.rotationVector.y, 5);
}

TEST_F(PlayerTracksControllerTest, DestroyedVehicleBrakesWithTheCurveTwiceEveryStep) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    VehicleController& v = Vehicle(0, {50, 0, 30}, true);
    auto& model = *v.GetComponent<PlayerTracksController>();
    GameManager::Instance()->ActivateMyTankControll();
    RunFor(1.0);
    Axes(1, 0);
    RunFor(3.0);
    // Destroyed at speed, so that the brakes have rolling wheels to act on.
    v.DestroyTank();
    RunFrames(1);
    EXPECT_TRUE(model.IsStopped());
    EXPECT_FLOAT_EQ(model.Brake(), 2);
    for (int i = 0; i < 5; ++i) {
        RunFrames(1, engine::Time::FixedDeltaTime());
        const auto* col = model.leftTrackWheelData[2].col.Get();
        // Inside the loop v is this wheel's speed in km/h and hides the vehicle of the same name.
        const float v = std::fabs(TankTracksController::RPMtoKMPH(col->Radius(), col->Rpm()));
        EXPECT_EQ(col->MotorTorque(), 0);
        // At 40 km/h the curve gives 1050, and the brake value of 2 doubles it to 2100. The
        // tolerance of 20 allows the speed to differ by 8 km/h from the one the torque was worked
        // out with.
        EXPECT_NEAR(col->BrakeTorque(), (1000 + 100 * v / 80) * 2, 20);
    }
    RunFor(4.0);
    EXPECT_LT(v.rigidbody()->Velocity().Magnitude(), 0.3f);
}

TEST_F(PlayerTracksControllerTest, EveryWheeledAndTrackedTemplateDrivesAndTurnsUnderTheKeys) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    for (int row = 0; row < static_cast<int>(content::WheeledVehicleRows().size()); ++row) {
        SCOPED_TRACE(content::WheeledVehicleRows()[row].prefabPath);
        VehicleController& v = Vehicle(row, {30, 0, 20}, true);
        GameManager::Instance()->ActivateMyTankControll();
        RunFor(1.0);
        const Vector3 start = v.GetTransform().Position();
        Axes(1, 0);
        RunFor(3.0);
        // Progress is measured along the vehicle's own forward direction, so neither the starting
        // heading nor a sideways slide can pass for driving.
        EXPECT_GT(Vector3::Dot(v.GetTransform().Position() - start, v.GetTransform().Forward()), 3);
        const float heading = v.GetTransform().EulerAngles().y;
        Axes(0.5f, 1);
        RunFor(2.0);
        // DeltaAngle keeps the sign across the wrap: from 350 to 10 degrees counts as 20 to the
        // right.
        EXPECT_GT(engine::Mathf::DeltaAngle(heading, v.GetTransform().EulerAngles().y), 3);  // to the right
        Axes(0, 0);
        RunFor(4.0);
        EXPECT_LT(v.rigidbody()->Velocity().Magnitude(), 0.5f);
        // The frame after the removal clears the spot before the next template is placed there.
        engine::Destroy(&v.GetGameObject());
        RunFrames(1);
    }
}

// The match's ready set-up leaves every body kinematic; a bot's wheel colliders could not move it.
TEST_F(PlayerTracksControllerTest, AWheeledOrTrackedBotIsNotLeftKinematicAndDrivesItsPath) {
    for (int row = 0; row < static_cast<int>(content::WheeledVehicleRows().size()); ++row) {
        SCOPED_TRACE(content::WheeledVehicleRows()[row].prefabPath);
        VehicleController& v = Vehicle(row, {30, 0, 20}, false, true);
        RunFor(1.0);
        ASSERT_TRUE(v.isSetupReady);
        ASSERT_TRUE(v.aiTrackController);
        EXPECT_FALSE(v.rigidbody()->IsKinematic());
        const Vector3 start = v.GetTransform().Position();
        // The direction is stored before the drive, so progress is measured along the given path
        // even if the bot turns.
        const Vector3 ahead = v.GetTransform().Forward();
        v.aiTrackController->FollowNewPath({start, start + ahead * 40.0f});
        RunFor(4.0);
        EXPECT_GT(Vector3::Dot(v.GetTransform().Position() - start, ahead), 3);
        engine::Destroy(&v.GetGameObject());
        RunFrames(1);
    }
}

} // namespace
} // namespace zv::test
