/*
 * Builds a tracked vehicle in code, feeds throttle and steering to its controller, and reads the
 * outcome from the wheel colliders: motor torque, brake torque, grip and speed, along with wheel
 * angles and track texture offsets. Make leaves the vehicle set up as a bot, so a test drives it
 * by calling UpdateWheels and steps the physics separately with RunFrames. Tests of the
 * controller's own step call SetUp again with the bot flag off. Where pitch or free-turning wheels
 * matter, the body is held kinematic high above the ground.
 */
#include "vehicles/TankTracksController.h"

#include <cmath>
#include <memory>
#include <string>

#include "WheeledModelFixture.h"
#include "core/MathUtils.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/presentation/Renderer.h"
#include "vehicles/PlayerFirstWheelController.h"
#include "vehicles/PlayerTracksController.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using engine::WheelCollider;

// Holds the latest vehicle made. Another call to Make replaces the pointer without removing the
// old vehicle, so loops destroy it themselves.
class TankTracksControllerTest : public WheeledModelFixture {
protected:
    // The defaults give four wheels a side, close above the ground. Only the left side can lack
    // bones; the right gets one for each wheel.
    struct Options {
        int leftWheels = 4, rightWheels = 4, leftBones = 4;
        bool car = false;
        Vector3 at{0, 0.8f, 0};
        Vector3 euler{0, 0, 0};
        bool lifted = false;  // held kinematic so its wheels hang in the air
    };

    // A tracked vehicle as a template would give it: road wheels with bones, one upper roller per
    // side, two track objects and an inactive template collider. Set up as a bot's, so only the
    // test's own calls drive it, unless the test sets it up again.
    PlayerTracksController& Make(const Options& o) {
        vehicle = &Body("Tank", o.at);
        // The body stays inactive until the template and all the wheel lists are filled in,
        // because the wheel data is made from them.
        vehicle->SetActive(false);
        vehicle->GetTransform().SetEulerAngles(o.euler);
        auto& model = vehicle->AddComponent<PlayerTracksController>();
        auto& prefab = SceneObject::Create("TrackCollider");
        prefab.SetLayer(3);
        prefab.SetTag("Wheel");
        prefab.GetTransform().SetParent(&vehicle->GetTransform(), false);
        auto& pc = prefab.AddComponent<WheelCollider>();
        pc.SetRadius(0.35f);
        pc.SetMass(5);
        pc.SetSuspensionDistance(0.3f);
        pc.SetSuspensionSpring({40000, 4000, 0.5f});
        pc.SetSidewaysFriction({0.2f, 2.0f, 0.5f, 1.5f, 1.0f});
        prefab.SetActive(false);
        model.wheelCollider = &prefab;
        model.IsCar = o.car;
        auto side = [&](const char* name, float x, int wheels, int bones, auto& wheelList, auto& boneList,
                        auto& upperList) {
            for (int i = 0; i < wheels; ++i) {
                // Four wheels stand at z 1.2, 0.4, -0.4 and -1.2, front to back.
                const float z = 1.2f - 0.8f * static_cast<float>(i);
                wheelList.push_back(Child(*vehicle, std::string(name) + std::to_string(i), {x, -0.3f, z}));
                if (i < bones) boneList.push_back(Child(*vehicle, std::string("bone_") + name + std::to_string(i), {x, -0.2f, z}));
            }
            upperList.push_back(Child(*vehicle, std::string("roller_") + name, {x, 0.2f, 0}));
        };
        side("wheel_l", -0.9f, o.leftWheels, o.leftBones, model.leftTrackWheels, model.leftTrackBones,
             model.leftTrackUpperWheels);
        side("wheel_r", 0.9f, o.rightWheels, o.rightWheels, model.rightTrackWheels, model.rightTrackBones,
             model.rightTrackUpperWheels);
        for (auto* track : {&model.leftTrack, &model.rightTrack}) {
            auto& t = SceneObject::Create("track");
            t.GetTransform().SetParent(&vehicle->GetTransform(), false);
            // Each track gets a material of its own, with both texture names, because the tests
            // read a separate offset for each side.
            auto material = std::make_shared<engine::Material>("tracks", "Bumped",
                                                               std::initializer_list<std::string>{"_MainTex", "_BumpMap"});
            t.AddComponent<engine::MeshRenderer>().SharedMaterial(material);
            *track = &t;
        }
        vehicle->SetActive(true);
        if (o.lifted) vehicle->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        // The second argument is the speed limit in km/h, and the last one marks a bot.
        model.SetUp(nullptr, 60, 20, true);
        return model;
    }
    // A little throttle in the air until the first left wheel turns at least this fast.
    void SpinUp(PlayerTracksController& model, float rpm) {
        // Each pass sets the torque and then runs one physics step. The small throttle keeps the
        // overshoot low, and the cap of 2000 ends the loop if the wheel never gets there.
        for (int i = 0; i < 2000 && model.leftTrackWheelData[0].col->Rpm() < rpm; ++i) {
            model.UpdateWheels(0.05f, 0);
            RunFrames(1, engine::Time::FixedDeltaTime());
        }
        // A failed assertion in a helper leaves only the helper, not the test, so callers check
        // the speed again themselves.
        ASSERT_GE(model.leftTrackWheelData[0].col->Rpm(), rpm);
    }
    // Takes the absolute value because the curves are looked up by speed, whatever the rolling
    // direction.
    static float Kmh(WheelCollider* c) { return std::fabs(TankTracksController::RPMtoKMPH(c->Radius(), c->Rpm())); }

    SceneObject* vehicle = nullptr;
};

TEST_F(TankTracksControllerTest, CreationCopiesTheTemplateColliderOncePerRoadWheel) {
    PlayerTracksController& model = Make({});
    // Make placed the vehicle at z 0, so being set up has moved it by 0.01.
    EXPECT_NEAR(vehicle->GetTransform().Position().z, 0.01f, 1e-6f);
    // Four wheels a side; the upper rollers are not counted and have lists of their own.
    ASSERT_EQ(model.wheelsCount, 8);
    ASSERT_EQ(model.leftTrackWheelData.size(), 4u);
    ASSERT_EQ(model.leftTrackUpperWD.size(), 1u);
    const auto& w = model.leftTrackWheelData[1];
    EXPECT_EQ(w.colTransform->GetGameObject().Name(), "TrackCollider.wheel_l1");
    EXPECT_EQ(w.colTransform->GetGameObject().Layer(), 3);
    EXPECT_EQ(w.colTransform->GetGameObject().Tag(), "Wheel");
    EXPECT_LT(Vector3::Distance(w.colTransform->Position(), w.wheelTransform->Position()), 1e-4f);
    EXPECT_FLOAT_EQ(w.col->Radius(), 0.35f);
    EXPECT_FLOAT_EQ(w.col->Mass(), 5);
    EXPECT_FLOAT_EQ(w.col->SuspensionSpring().spring, 40000);
    EXPECT_FLOAT_EQ(w.col->SidewaysFriction().extremumValue, 2.0f);
    // Unlike the values above, these are not ones that Make put on the template, which gets no
    // forward friction there.
    EXPECT_FLOAT_EQ(w.col->ForwardFriction().extremumValue, 10000);
    EXPECT_FLOAT_EQ(w.col->ForwardFriction().asymptoteValue, 9000);
    // These two factors of 2.2 return in the torque expectations of the later tests.
    EXPECT_FLOAT_EQ(model.accelMultiplicator, 2.2f);
    EXPECT_FLOAT_EQ(model.Brake(), 2.2f);
    EXPECT_EQ(model.wheelsAndBonesAxisSettings.WheelRotationAxisPointer, 0);
    EXPECT_EQ(model.trackTextireAnimationSettings.trackTextureAxisPointer, 1);
    EXPECT_FLOAT_EQ(model.physicsSpeedFactor, 1);
    EXPECT_EQ(model.ResolveMaxSpeedByAccelerationCurve(), 79);
}

TEST_F(TankTracksControllerTest, ALongPhysicsStepScalesTheTurningTorque) {
    struct Case {
        float step, factor;
    } cases[] = {{0.04f, 0.02f / (0.04f * 1.333f)}, {0.02f, 1}, {0.01f, 1}};
    // The step has to be set before Make, since the factor is read right after it. At 0.04 the
    // formula gives 0.02 / 0.05332, about 0.375. At 0.02 it would give 0.75, yet 1 is expected:
    // the scaling applies to longer steps only.
    for (const Case& c : cases) {
        engine::Time::FixedDeltaTime(c.step);
        PlayerTracksController& model = Make({});
        EXPECT_FLOAT_EQ(model.physicsSpeedFactor, c.factor) << c.step;
        // The next vehicle is made in the same place, so this one goes first, with a frame run in
        // between.
        engine::Destroy(vehicle);
        RunFrames(1);
    }
    EXPECT_NEAR(0.02f / (0.04f * 1.333f), 0.375f, 1e-3f);
}

TEST_F(TankTracksControllerTest, TurningOnTheSpotIsAYawAccelerationWithReducedSidewaysGrip) {
    engine::Time::FixedDeltaTime(0.04f);
    PlayerTracksController& model = Make({});
    RunFor(2.0, 0.04f);  // the long step lets the body bounce a while before it settles
    // The turn on the spot needs both tracks on the ground; without this the checks below would
    // fail for the wrong reason.
    ASSERT_TRUE(model.isLeftTrackGrounded() && model.isRightTrackGrounded());
    model.UpdateWheels(0, 1);
    for (auto* side : {&model.leftTrackWheelData, &model.rightTrackWheelData}) {
        for (const auto& w : *side) {
            EXPECT_EQ(w.col->MotorTorque(), 0);
            EXPECT_NEAR(w.col->SidewaysFriction().extremumValue, 2.0f * 0.1f, 1e-5f);
            EXPECT_NEAR(w.col->SidewaysFriction().asymptoteValue, 1.5f * 0.08f, 1e-5f);
        }
    }
    // The per-wheel shares add up to the curve's value at (nearly) standstill.
    EXPECT_NEAR(model.rotationVector.y, 6.5f * model.physicsSpeedFactor, 0.01f);
    EXPECT_NEAR(model.rotationVector.z, 0, 0.1f);  // the damper curve is 0 at rest
    const float yawBefore = vehicle->GetComponent<engine::Rigidbody>()->AngularVelocity().y;
    for (int i = 0; i < 10; ++i) {
        model.UpdateWheels(0, 1);
        RunFrames(1, 0.04f);
    }
    // Ten steps of 0.04 s at 6.5 * 0.375, about 2.44, would add nearly 1 to the yaw speed without
    // any resistance; 0.3 leaves room for friction.
    EXPECT_GT(vehicle->GetComponent<engine::Rigidbody>()->AngularVelocity().y, yawBefore + 0.3f);

    // Driving straight restores the template's grip.
    model.UpdateWheels(1, 0);
    EXPECT_FLOAT_EQ(model.leftTrackWheelData[0].col->SidewaysFriction().extremumValue, 2.0f);
}

// What counts is the slope in the driving direction: nose-down at 39 degrees is a climb when
// reversing. Full drive at standstill is 750 * 2.2 = 1650, so a climb of 39 degrees leaves 825 and
// one of 51 leaves nothing.
TEST_F(TankTracksControllerTest, DriveFadesOnSteepClimbsOnly) {
    struct Case {
        float pitch;  // nose-up is negative
        float accel, share;
    } cases[] = {
        {-20, 1, 1}, {-39, 1, 0.5f}, {-51, 1, 0}, {39, 1, 1}, {39, -1, 0.5f}, {-39, -1, 1}, {51, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " accel " << c.accel);
        Options o;
        o.lifted = true;
        o.at = {0, 20, 0};
        o.euler = {c.pitch, 0, 0};
        PlayerTracksController& model = Make(o);
        model.UpdateWheels(c.accel, 0);
        for (const auto& w : model.rightTrackWheelData)
            EXPECT_NEAR(w.col->MotorTorque(), 750 * 2.2f * c.accel * c.share, 1.0f);
        engine::Destroy(vehicle);
        RunFrames(1);
    }
}

TEST_F(TankTracksControllerTest, WheelSpeedRulesForDriveBrakeAndSteering) {
    Options o;
    o.lifted = true;
    o.at = {0, 20, 0};
    PlayerTracksController& model = Make(o);
    // A 0.35 m wheel rolls about 2.2 m per turn, so 330 rpm is roughly 43.5 km/h: above 40, where
    // the steering share is 0.7, and below the limit of 60.
    SpinUp(model, 330);  // past 40 km/h on a 0.35 m wheel
    // This pointer is also used after the second SetUp below, so the test relies on that call
    // keeping the colliders.
    WheelCollider* c = model.leftTrackWheelData[0].col.Get();
    // The speed is read just before each UpdateWheels call, so the expected curve value belongs to
    // the speed that call works with.
    float v = Kmh(c);
    ASSERT_GT(v, 40);
    ASSERT_LT(v, 60);
    // In the air, steering only pushes the sides apart, at 0.7 above 40 km/h.
    model.UpdateWheels(0, 1);
    EXPECT_NEAR(c->MotorTorque(), model.accelerationConfiguration.acceleration.Evaluate(v) * 0.7f, 0.5f);
    EXPECT_NEAR(model.rightTrackWheelData[0].col->MotorTorque(), -c->MotorTorque(), 0.5f);
    EXPECT_NEAR(c->BrakeTorque(), model.rotationOnStayConfiguration.brake.Evaluate(v) * 2.2f, 1.0f);
    // Pulling back while rolling forward brakes with the acceleration brake curve.
    v = Kmh(c);
    model.UpdateWheels(-1, 0);
    // The brake curve rises from 1000 at rest to 1100 at 80 km/h. At 44 km/h that is 1055, times
    // 2.2 makes 2321.
    EXPECT_NEAR(c->BrakeTorque(), (1000 + 100 * v / 80) * 2.2f, 1.0f);
    // The reverse drive is applied together with the brake, not held back until the wheel has
    // stopped.
    EXPECT_LT(c->MotorTorque(), 0);
    // No input: the acceleration brake curve.
    v = Kmh(c);
    model.UpdateWheels(0, 0);
    EXPECT_EQ(c->MotorTorque(), 0);
    EXPECT_NEAR(c->BrakeTorque(), (1000 + 100 * v / 80) * 2.2f, 1.0f);

    // Above the limit + 4 km/h: no drive and 1.5 times the brake.
    model.SetUp(nullptr, 30, 20, true);
    // 280 rpm is about 37 km/h, past the 34 at which the drive is cut for a limit of 30. A wheel
    // already turning that fast makes this return at once.
    SpinUp(model, 280);
    v = Kmh(c);
    ASSERT_GT(v, 34);
    model.UpdateWheels(1, 0);
    EXPECT_EQ(c->MotorTorque(), 0);
    EXPECT_NEAR(c->BrakeTorque(), (1000 + 100 * v / 80) * 2.2f * 1.5f, 1.0f);
}

TEST_F(TankTracksControllerTest, DestroyedVehicleBrakesWithTwiceTheCurveEveryStep) {
    PlayerTracksController& model = Make({});
    model.SetUp(nullptr, 60, 20, false);  // not a bot: its own step runs
    RunFor(0.5);
    model.StopAsap();
    RunFrames(2, engine::Time::FixedDeltaTime());
    for (const auto& w : model.leftTrackWheelData) {
        EXPECT_EQ(w.col->MotorTorque(), 0);
        // At rest the curve gives 1000, and twice that is 2000. The usual factor of 2.2 plays no
        // part here.
        EXPECT_NEAR(w.col->BrakeTorque(), 2000, 5);
    }
}

TEST_F(TankTracksControllerTest, RemoteCopyDropsReceivedInputsInItsNextStep) {
    PlayerTracksController& model = Make({});
    model.SetUp(nullptr, 60, 20, false);
    RunFor(0.5);
    model.accelG(1);
    model.steerG(-1);
    RunFrames(1, engine::Time::FixedDeltaTime());
    EXPECT_EQ(model.accelG(), 0);
    EXPECT_EQ(model.steerG(), 0);
    // 2200 is the curve's 1000 at rest times 2.2, the brake for no input at all: the step cleared
    // the received throttle and steering before it updated the wheels.
    EXPECT_NEAR(model.leftTrackWheelData[0].col->BrakeTorque(), 2200, 10);
    // With nothing received it leaves the wheels as they are.
    model.leftTrackWheelData[0].col->SetBrakeTorque(7);
    RunFrames(3, engine::Time::FixedDeltaTime());
    // The 7 is a marker. Had one of the three steps updated the wheels, the brake would have been
    // overwritten.
    EXPECT_EQ(model.leftTrackWheelData[0].col->BrakeTorque(), 7);
}

TEST_F(TankTracksControllerTest, VisualOnlyUpdateSpinsWheelsRollersAndTracksFromGivenRpm) {
    Options o;
    o.lifted = true;
    o.at = {0, 20, 0};
    PlayerTracksController& model = Make(o);
    // A roller need not start at angle 0, so its turn is measured from here.
    const float startRoller = model.leftTrackUpperWD[0].wheelRotationAngles.x;
    // The rpm come from the arguments, not from the colliders, and no physics step runs.
    model.UpdateWheelsVisualOnly(0.1f, 60, -30);
    // 60 rpm for 0.1 s is 36 degrees.
    EXPECT_NEAR(model.leftTrackWheelData[0].wheelRotationAngles.x, 36, 1e-3f);
    EXPECT_NEAR(model.rightTrackWheelData[0].wheelRotationAngles.x, -18, 1e-3f);
    EXPECT_NEAR(model.leftTrackUpperWD[0].wheelRotationAngles.x, startRoller + 36, 1e-3f);
    auto offset = [](SceneObject* track) {
        return track->GetComponent<engine::Renderer>()->Material()->GetTextureOffset("_BumpMap").y;
    };
    // The texture moves 1.1111 per wheel turn: 60 rpm for 0.1 s is a tenth of a turn, so 0.1111.
    // The right side, at -30 rpm, moves half as far the other way.
    EXPECT_NEAR(offset(model.leftTrack.Get()), 0.1f * 60 * 1.1111f / 60, 1e-5f);
    EXPECT_NEAR(offset(model.rightTrack.Get()), -0.1f * 30 * 1.1111f / 60, 1e-5f);
    // A wheel whose collider is in the air hangs below its start.
    const auto& w = model.leftTrackWheelData[2];
    EXPECT_NEAR(w.wheelTransform->LocalPosition().y, w.wheelStartPos.y - 0.05f, 1e-5f);
    // The bone drops by the same 0.05 as its wheel, measured from its own start position.
    EXPECT_NEAR(w.boneTransform->LocalPosition().y, w.boneStartPos.y - 0.05f, 1e-5f);
}

TEST_F(TankTracksControllerTest, MissingBonesAndEmptySidesContributeNothing) {
    Options o;
    o.leftBones = 2;
    o.rightWheels = 0;
    PlayerTracksController& model = Make(o);
    RunFor(0.5);
    EXPECT_FALSE(model.leftTrackWheelData[3].boneTransform);
    // An average over no wheels has to come out as 0, not as the result of dividing by zero.
    EXPECT_EQ(TankTracksController::CalculateSmoothRpm(model.rightTrackWheelData), 0);
    model.UpdateWheels(1, 1);
    model.UpdateWheelsVisualOnly(0.1f, 10, 10);
    EXPECT_FALSE(model.isRightTrackGrounded());
    EXPECT_EQ(model.rotationVector, Vector3::zero());  // no turn without both sides on the ground
    EXPECT_EQ(model.rightTrackRpm, 0);
    EXPECT_TRUE(std::isfinite(model.leftTrackRpm));
}

TEST_F(TankTracksControllerTest, CarSteersItsFrontCollidersAndNoTrackTexture) {
    Options o;
    o.car = true;
    PlayerTracksController& model = Make(o);
    RunFor(0.5);
    // No frame runs between the calls, so the angle advances with each call and stops at 20
    // however many follow.
    for (int i = 0; i < 200; ++i) model.UpdateWheels(1, 1);
    EXPECT_FLOAT_EQ(model.carWheelsRotY, 20);
    EXPECT_NEAR(model.carLeftWheel.colTransform->LocalEulerAngles().y, 20, 1e-3f);
    EXPECT_NEAR(model.carRightWheel.colTransform->LocalEulerAngles().y, 20, 1e-3f);
    // A car turns through its angled front wheels alone, without the yaw acceleration that turns a
    // tank.
    EXPECT_EQ(model.rotationVector, Vector3::zero());
    for (int i = 0; i < 200; ++i) model.UpdateWheels(-1, -1);
    // Euler angles are read as 0 to 360, so full left lock, -20, shows as 340.
    EXPECT_NEAR(model.carLeftWheel.colTransform->LocalEulerAngles().y, 340, 1e-3f);
    // Released without throttle it holds; with throttle it returns to straight.
    model.UpdateWheels(0, 0);
    EXPECT_NEAR(model.carLeftWheel.colTransform->LocalEulerAngles().y, 340, 1e-3f);
    for (int i = 0; i < 400; ++i) model.UpdateWheels(1, 0);
    // Brought into the range around 0, because an angle a hair below straight would otherwise read
    // as nearly 360.
    EXPECT_NEAR(MathUtils::ClampAngleWithin180(model.carLeftWheel.colTransform->LocalEulerAngles().y), 0, 1e-3f);
    model.UpdateWheelsVisualOnly(0.1f, 60, 60);
    EXPECT_EQ(model.leftTrack->GetComponent<engine::Renderer>()->Material()->GetTextureOffset("_MainTex").y, 0);
}

} // namespace
} // namespace zv::test
