/*
 * Checks the movement model shared by the placed vehicles: set-up limits, strafe flags, stopping,
 * contact counting, automatic turning and the trail effects. Each test places a vehicle through
 * the fixture, takes the model from it as TrackController, TrackStrafeController or
 * RobotParameters, calls it directly and then reads its public state or the rigidbody beside it.
 * Few tests run frames, so the results come from the calls themselves. Contact calls must balance:
 * the count they share decides whether the rigidbody is kinematic.
 */
#include "vehicles/TrackController.h"

#include "VehicleFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/ParticleSystem.h"
#include "netmatch/TankNetwork.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

class TrackControllerTest : public VehicleFixture {};

TEST_F(TrackControllerTest, SetUpKeepsTheLimitsAndLinksByRole) {
    SceneObject& obj = Place();
    auto* vehicle = obj.GetComponent<VehicleController>();
    auto* model = obj.GetComponent<TrackStrafeController>();
    vehicle->isMine = true;
    model->SetUp(vehicle, 36, 31, false);
    EXPECT_FLOAT_EQ(model->MaxSpeed(), 36);
    EXPECT_FLOAT_EQ(model->maxReverseSpeed, 31);
    // The reverse limit is also kept squared: 31 * 31 = 961. Both values must change together.
    EXPECT_FLOAT_EQ(model->maxSqrReverseDriveSpeed, 961);
    EXPECT_TRUE(model->gameManager);
    EXPECT_NE(model->joyManager, nullptr);
    EXPECT_EQ(model->MyVehicleController.Get(), vehicle);
    auto* body = obj.GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FLOAT_EQ(body->Drag(), 100);
    EXPECT_EQ(body->CenterOfMass(), Vector3(0, 0.4f, 0));

    SceneObject& botObj = Place(1);
    auto* bot = botObj.GetComponent<TrackStrafeController>();
    // The last argument marks a bot, which gets neither the match manager nor the joystick
    // manager. Code shared with bots therefore has to cope with both being absent.
    bot->SetUp(botObj.GetComponent<VehicleController>(), 28, 25, true);
    EXPECT_FALSE(bot->gameManager);
    EXPECT_EQ(bot->joyManager, nullptr);
}

TEST_F(TrackControllerTest, StoppingAndStrafeFlags) {
    SceneObject& obj = Place();
    auto* model = obj.GetComponent<TrackController>();
    EXPECT_FLOAT_EQ(model->Brake(), 1);
    model->SetLeftStrafing();
    EXPECT_TRUE(model->LeftStrafing);
    // The two strafe flags exclude each other: setting the right one clears the left one without a
    // StopStrafing call in between.
    model->SetRightStrafing();
    EXPECT_FALSE(model->LeftStrafing);
    EXPECT_TRUE(model->RightStrafing);
    model->speed(20);
    // Ending a strafe also drops the speed, here from 20 to 0, with no deceleration over later
    // frames.
    model->StopStrafing();
    EXPECT_FALSE(model->RightStrafing);
    EXPECT_FLOAT_EQ(model->speed(), 0);
    model->StopAsap();
    EXPECT_FLOAT_EQ(model->Brake(), 2);
    EXPECT_TRUE(model->IsStopped());
}

TEST_F(TrackControllerTest, MoveToPositionWithoutANetworkComponentOnlyMoves) {
    SceneObject& obj = Place();
    engine::Destroy(obj.GetComponent<TankNetwork>());
    // Destroy is deferred, so a frame has to pass before the move really meets a vehicle without
    // the component.
    RunFrames(1);
    obj.GetComponent<TrackController>()->MoveToPosition({10, 2, 30}, {0, 0, 0});
    EXPECT_EQ(obj.GetTransform().Position(), Vector3(10, 2, 30));
}

TEST_F(TrackControllerTest, RobotBodyTurnsDynamicWhileSomethingTouchesIt) {
    SceneObject& obj = Place();
    auto* model = obj.GetComponent<RobotParameters>();
    auto* body = obj.GetComponent<engine::Rigidbody>();
    model->IncrementActiveColliders("a");
    model->IncrementActiveColliders("b");
    EXPECT_FALSE(body->IsKinematic());
    // The count goes 2, 1, 0: the body stays dynamic until the last contact has ended.
    model->DecrementActiveColliders("a");
    EXPECT_FALSE(body->IsKinematic());
    model->DecrementActiveColliders("b");
    // This exit has no matching enter. The count stays at 0 instead of going to -1, which would
    // swallow the next real contact.
    model->DecrementActiveColliders("c");
    EXPECT_EQ(model->numberActiveColliders, 0);
    EXPECT_TRUE(body->IsKinematic());
}

TEST_F(TrackControllerTest, ContactsOnlyCountWhileTheBodyIsHeldAboveADrop) {
    SceneObject& obj = Place();
    auto* model = obj.GetComponent<RobotParameters>();
    auto* body = obj.GetComponent<engine::Rigidbody>();
    // With this flag set a contact is still counted, but it no longer turns the body dynamic.
    model->IsDynamicHighMin = true;
    model->IncrementActiveColliders("a");
    EXPECT_EQ(model->numberActiveColliders, 1);
    EXPECT_TRUE(body->IsKinematic());
    // Whatever woke the body meanwhile, the last exit makes it kinematic again.
    body->SetIsKinematic(false);
    model->DecrementActiveColliders("a");
    EXPECT_TRUE(body->IsKinematic());
}

TEST_F(TrackControllerTest, ATeleportForgetsWhatTouchedTheRobot) {
    SceneObject& obj = Place();
    auto* model = obj.GetComponent<RobotParameters>();
    model->IncrementActiveColliders("a");
    model->IncrementActiveColliders("b");
    model->MoveToPosition({80, 0, 80}, {50, 0, 50});
    // One reset drops both contacts, because the exits for the place left behind may not arrive in
    // step with the move.
    model->ResetActiveColliders();
    EXPECT_EQ(model->numberActiveColliders, 0);
    EXPECT_TRUE(obj.GetComponent<engine::Rigidbody>()->IsKinematic());
    // The next exit does not count below nothing.
    model->DecrementActiveColliders("a");
    EXPECT_EQ(model->numberActiveColliders, 0);
}

TEST_F(TrackControllerTest, TheStopValueCancelsTheAutomaticTurn) {
    auto* model = Place().GetComponent<RobotParameters>();
    const struct {
        bool left;
        float angle;
        float steer;
    } cases[] = {{true, 12, -1}, {true, 1000, 0}, {false, 0.5f, 1}, {false, 1000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        // The starting value differs from each expected result (-1, 0 and 1), so a call that
        // changed nothing would fail.
        model->automaticSteer = 0.5f;
        // Only the direction matters for ordinary angles: 12 to the left gives a full -1 and 0.5
        // to the right a full 1, while 1000 gives 0 on either side.
        if (c.left) model->RotateLeft(c.angle);
        else model->RotateRight(c.angle);
        EXPECT_FLOAT_EQ(model->automaticSteer, c.steer);
    }
}

TEST_F(TrackControllerTest, FollowUpStartsWithTheAnalogControlTypeExceptOnDrivenAndRollingRobots) {
    // The control type is set before placing, since FollowUp takes its value when the vehicle
    // starts.
    PropertiesManager::JoyType(JoyTypeEnum::Analog);
    EXPECT_TRUE(Place().GetComponent<RobotParameters>()->FollowUp);
    for (const content::StrafingVehicleRow& row : content::DriveVehicleRows()) {
        SCOPED_TRACE(row.prefabPath);
        SceneObject* driven = content::PlaceVehicle(row.prefabPath, {80, 0, 80});
        ASSERT_NE(driven, nullptr);
        EXPECT_FALSE(driven->GetComponent<RobotParameters>()->FollowUp);
    }
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    EXPECT_FALSE(Place(1).GetComponent<RobotParameters>()->FollowUp);
}

TEST_F(TrackControllerTest, DustTrailShowsOnlyOnTheOwnVehicle) {
    SceneObject& obj = Place();
    auto* vehicle = obj.GetComponent<VehicleController>();
    auto* model = obj.GetComponent<RobotParameters>();
    model->DusttrailEffect.front()->emission.enabled = false;
    model->SetUp(vehicle, 36, 31, false);
    model->EnableDusttrailEffect();
    // SetUp ran while the vehicle was not its own. Setting isMine afterwards is enough, so
    // ownership is read when the effect is enabled.
    EXPECT_FALSE(model->DusttrailEffect.front()->emission.enabled);
    vehicle->isMine = true;
    model->EnableDusttrailEffect();
    EXPECT_TRUE(model->DusttrailEffect.front()->emission.enabled);
    // Destruction switches off the engine effect along with the dust trail.
    model->DisableEffectIfRobotDestroyed();
    EXPECT_FALSE(model->DusttrailEffect.front()->emission.enabled);
    EXPECT_FALSE(model->LeftEngineEffect.front()->emission.enabled);
}

} // namespace
} // namespace zv::test
