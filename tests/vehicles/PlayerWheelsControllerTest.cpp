/*
 * Builds small cars from axle descriptions and checks the colliders, torques, steering angles and
 * motor speed that the model derives from them. Make() fills in the axles, lets one frame build
 * the wheels and only then calls SetUp. After that UpdateWheels is called by hand, and each call
 * advances the model's state by a step, so the number of calls matters. Several tests set the
 * motor speed again before a call to start from a known value, and those about torque on the
 * ground let the car settle first.
 */
#include "vehicles/PlayerWheelsController.h"

#include <cmath>

#include "WheeledModelFixture.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;
using engine::WheelCollider;

// Short form for an axle's flags: {true} is driven only, {false, true} is steered only, and
// {false, false, true} is reverse-steered without the ordinary steering flag.
struct AxleSpec {
    bool motor = false, steer = false, reverseSteer = false;
};

class PlayerWheelsControllerTest : public WheeledModelFixture {
protected:
    // Axles 1.2 apart from front to back, centred, 0.9 either side; the model is set up as a bot's so only the
    // test's own calls drive it.
    PlayerWheelsController& Make(std::vector<AxleSpec> specs, int maxSpeedKmh = 100, Vector3 at = {0, 0.8f, 0}) {
        vehicle = &Body("Car", at);
        auto& model = vehicle->AddComponent<PlayerWheelsController>();
        // Two axles end up at 0.6 and -0.6, three at 1.2, 0 and -1.2.
        float z = 0.6f * static_cast<float>(specs.size() - 1);
        for (size_t i = 0; i < specs.size(); ++i, z -= 1.2f) {
            CarAxle axle;
            axle.leftWheelJoint = Child(*vehicle, "wheel_l" + std::to_string(i), {-0.9f, -0.3f, z});
            axle.rightWheelJoint = Child(*vehicle, "wheel_r" + std::to_string(i), {0.9f, -0.3f, z});
            axle.IsMotor = specs[i].motor;
            axle.IsRotateY = specs[i].steer;
            axle.IsReverseRotateY = specs[i].reverseSteer;
            model.VehicleAxles.push_back(axle);
        }
        model.suspensionDistance = 0.3f;
        model.springs = 40000;
        model.dampers = 4000;
        model.wheelRadius = 0.35f;
        model.wheelWeight = 20;
        model.fwdStiffness = 1;
        model.swyStiffness = 1;
        model.COM = Child(*vehicle, "COM", {0, -0.2f, 0});
        // The wheel colliders are built during this frame from the values above, so those have to
        // be complete by now.
        RunFrames(1);
        model.SetUp(nullptr, maxSpeedKmh, 20, true);
        return model;
    }
    SceneObject* vehicle = nullptr;
};

TEST_F(PlayerWheelsControllerTest, BuildsOneConfiguredColliderPerWheelAndMakesTheBodyDynamic) {
    PlayerWheelsController& model = Make({{false, true}, {true}});
    auto colliders = Colliders(*vehicle);
    ASSERT_EQ(colliders.size(), 4u);
    ASSERT_EQ(model.wheels.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const auto& wheel = model.wheels[i];
        EXPECT_EQ(wheel.go->Name(), "WheelCollider");
        // The wheels are stored axle by axle, left before right. Indexes 0 and 1 are the front
        // pair and 2 and 3 the rear pair, which the other tests rely on.
        EXPECT_EQ(wheel.side, i % 2 == 0 ? PlayerWheelsController::SideEnum::left : PlayerWheelsController::SideEnum::right);
        EXPECT_EQ(wheel.wheeltype, i >= 2);
        EXPECT_FLOAT_EQ(wheel.maxSteer, i < 2 ? 30.0f : 0.0f);
        EXPECT_FLOAT_EQ(wheel.col->Radius(), 0.35f);
        EXPECT_FLOAT_EQ(wheel.col->SuspensionDistance(), 0.3f);
        EXPECT_FLOAT_EQ(wheel.col->SuspensionSpring().spring, 40000);
        EXPECT_FLOAT_EQ(wheel.col->Mass(), 20);
        EXPECT_TRUE(Vector3::Distance(wheel.go->GetTransform().Position(), wheel.transform->Position()) < 1e-4f);
    }
    auto* body = vehicle->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(body->CenterOfMass(), Vector3(0, -0.2f, 0));
    EXPECT_FALSE(model.IsRotateAxles);
}

TEST_F(PlayerWheelsControllerTest, MissingWheelJointEndsTheSetUpAndLeavesTheBodyKinematic) {
    vehicle = &Body("Car");
    auto& model = vehicle->AddComponent<PlayerWheelsController>();
    CarAxle good;
    good.leftWheelJoint = Child(*vehicle, "wl", {-0.9f, -0.3f, 1});
    good.rightWheelJoint = Child(*vehicle, "wr", {0.9f, -0.3f, 1});
    CarAxle broken = good;
    // Only the second axle is broken, so the build gets through the first and leaves its two
    // colliders behind.
    broken.leftWheelJoint.Reset();
    model.VehicleAxles = {good, broken};
    RunFrames(1);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "wheel not connected to script!"));
    EXPECT_EQ(Colliders(*vehicle).size(), 2u);
    EXPECT_TRUE(vehicle->GetComponent<engine::Rigidbody>()->IsKinematic());
    // Later calls must not revive a model whose build was broken off: the body has to stay
    // kinematic.
    model.SetUp(nullptr, 50, 20, true);
    model.UpdateWheels(1, 1);
    RunFrames(3);
    EXPECT_TRUE(vehicle->GetComponent<engine::Rigidbody>()->IsKinematic());
}

TEST_F(PlayerWheelsControllerTest, FullBrakeHoldsWithoutInputAndDriveGrowsWithTheSquareOfTheThrottle) {
    PlayerWheelsController& model = Make({{false, true}, {true}});
    RunFor(1.0);
    model.UpdateWheels(0, 0);
    for (const auto& w : model.wheels) EXPECT_FLOAT_EQ(w.col->BrakeTorque(), 2000);

    model.motorRPM = 1000;
    model.UpdateWheels(1, 0);
    // A 0.02 s step takes 20 off the 1000, which leaves 980. The power is shared by the two driven
    // rear wheels.
    const float full = model.CalcPower(980) / 2;  // the motor rpm falls at most 1000 rpm/s
    for (const auto& w : model.wheels) EXPECT_FLOAT_EQ(w.col->BrakeTorque(), 0);
    EXPECT_NEAR(model.wheels[2].col->MotorTorque(), full, 1e-3f);
    EXPECT_NEAR(model.wheels[3].col->MotorTorque(), full, 1e-3f);
    EXPECT_EQ(model.wheels[0].col->MotorTorque(), 0);

    // The previous call lowered the motor speed, so it is set again to keep the results
    // comparable. Half throttle gives 0.5 x 0.5 = a quarter of the torque, and the sign of the
    // input survives the squaring.
    model.motorRPM = 1000;
    model.UpdateWheels(0.5f, 0);
    EXPECT_NEAR(model.wheels[2].col->MotorTorque(), full / 4, 1e-3f);
    model.motorRPM = 1000;
    model.UpdateWheels(-0.5f, 0);
    EXPECT_NEAR(model.wheels[2].col->MotorTorque(), -full / 4, 1e-3f);
    // Steering alone is input enough to release the brakes.
    model.UpdateWheels(0, 0.2f);
    for (const auto& w : model.wheels) EXPECT_FLOAT_EQ(w.col->BrakeTorque(), 0);
}

TEST_F(PlayerWheelsControllerTest, SkidSteeringDoublesFromStandstillAndKeepsOnlyTheOpposingPartAtMaxSpeed) {
    // No case has drive torque (no throttle, or at the limit), so the motor torque is the steering part.
    struct Case {
        // A limit of 0 puts the car at its maximum right away, without having to drive it up to
        // speed first.
        int maxSpeed;
        float previousSpeed, accel, steer;
        float left, right;
    } cases[] = {
        {100, 0, 0, 1, 75, -75},  // from standstill: 2 x 150 / 4
        {100, 5, 0, 1, 37.5f, -37.5f},
        {0, 5, 1, 1, 0, -37.5f},   // at the limit forward: the left push would add to the travel
        {0, 5, -1, 1, 0, 37.5f},   // backward the pushes swap sides, and the left one would add
        {0, 0, 1, -1, -75, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.maxSpeed << " accel " << c.accel << " steer " << c.steer);
        PlayerWheelsController& model = Make({{true}, {true}}, c.maxSpeed);
        // The wheels must touch the ground before the call, as one in the air gets no steering
        // part.
        RunFor(0.5);
        // A previous speed of 0 counts as standstill and doubles the push; at 5 each wheel gets
        // the plain 150 / 4 = 37.5.
        model.speed(c.previousSpeed);
        model.UpdateWheels(c.accel, c.steer);
        // Indexes 0 and 2 are the left wheels, and the right one of the same axle follows each.
        for (int i : {0, 2}) {
            EXPECT_NEAR(model.wheels[i].col->MotorTorque(), c.left, 1e-3f);
            EXPECT_NEAR(model.wheels[i + 1].col->MotorTorque(), c.right, 1e-3f);
        }
        engine::Destroy(vehicle);
        RunFrames(1);
    }
}

TEST_F(PlayerWheelsControllerTest, AReverseSteeredAxleNegatesTheAngleForTheAxlesAfterIt) {
    PlayerWheelsController& model = Make({{false, true}, {false, false, true}, {true, true}});
    EXPECT_TRUE(model.IsRotateAxles);
    // The middle axle flips the sign and it stays flipped, so the last axle turns to -30 although
    // it has only the ordinary steering flag.
    const float expected[] = {30, 30, -30, -30, -30, -30};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(model.wheels[i].maxSteer, expected[i]);
    // The angle approaches its limit step by step; 200 calls are plenty to get there.
    for (int i = 0; i < 200; ++i) model.UpdateWheels(0, 1);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(model.wheels[i].col->SteerAngle(), expected[i]);
    // Released without throttle the wheels keep their angle; with throttle they return.
    for (int i = 0; i < 50; ++i) model.UpdateWheels(0, 0);
    EXPECT_FLOAT_EQ(model.wheels[0].col->SteerAngle(), 30);
    for (int i = 0; i < 400; ++i) model.UpdateWheels(0.1f, 0);
    EXPECT_FLOAT_EQ(model.wheels[0].col->SteerAngle(), 0);

    // Steered axles without a reversed one skid-steer and stay straight.
    PlayerWheelsController& plain = Make({{true, true}, {true}}, 100, {10, 0.8f, 0});
    EXPECT_FALSE(plain.IsRotateAxles);
    RunFor(0.5);
    for (int i = 0; i < 50; ++i) plain.UpdateWheels(0, 1);
    // Even with the ordinary steering flag set, the turn comes from torque: the left wheel pushes
    // forward while its angle stays at zero.
    EXPECT_EQ(plain.wheels[0].col->SteerAngle(), 0);
    EXPECT_GT(plain.wheels[0].col->MotorTorque(), 0);
}

TEST_F(PlayerWheelsControllerTest, AWheelInTheAirGetsATenthOfTheDriveAndNoSteeringPart) {
    PlayerWheelsController& model = Make({{true}, {true}}, 100, {0, 30, 0});
    // A kinematic body stays at its height, so no wheel can reach the ground during the test.
    vehicle->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    RunFrames(2);
    model.motorRPM = 1000;
    model.UpdateWheels(1, 1);
    // All four wheels are driven here, so each one's full share is a quarter of the power at 980
    // rpm.
    const float full = model.CalcPower(980) / 4;
    for (const auto& w : model.wheels) {
        EXPECT_FALSE(w.floorcontact);
        EXPECT_NEAR(w.col->MotorTorque(), full * 0.1f, 1e-3f);
        // The visible wheel hangs at the full suspension travel.
        EXPECT_NEAR(w.transform->LocalPosition().y, -0.3f - 0.3f, 1e-4f);
    }
}

TEST_F(PlayerWheelsControllerTest, MotorRpmFollowsTheDrivenWheelsWithinItsRatesAndLimits) {
    PlayerWheelsController& model = Make({{true}, {true}}, 100, {0, 30, 0});
    vehicle->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    for (auto& w : model.wheels) w.col->SetMass(1);  // light wheels spin up past the motor
    const float dt = engine::Time::FixedDeltaTime();
    model.UpdateWheels(0, 0);
    EXPECT_FLOAT_EQ(model.MotorRPM(), 500);  // never below idle after the first step
    // Free wheels in the air spin up fast; the motor rises at most 500 rpm/s.
    float last = model.MotorRPM();
    for (int i = 0; i < 100; ++i) {
        model.UpdateWheels(1, 0);
        RunFrames(1, dt);
        // At 0.02 s a step the rise is at most 10 rpm; the small extra allows for rounding.
        EXPECT_LE(model.MotorRPM(), last + dt * 500 + 1e-2f);
        last = model.MotorRPM();
    }
    EXPECT_GT(last, 900);
    model.motorRPM = 6600;
    model.UpdateWheels(1, 0);
    // The fall of 20 rpm would leave 6580, so it is the upper limit that brings the value down to
    // 6500.
    EXPECT_FLOAT_EQ(model.MotorRPM(), 6500);
    // With the wheels held still it falls at most 1000 rpm/s.
    model.motorRPM = 3000;
    // The huge brake torque stops the wheels within the ten frames. The motor speed stays at 3000
    // meanwhile, and the single update then lowers it by 20 to 2980.
    for (auto& w : model.wheels) w.col->SetBrakeTorque(1e9f);
    RunFrames(10, dt);
    model.UpdateWheels(0, 0);
    EXPECT_NEAR(model.MotorRPM(), 3000 - dt * 1000, 1e-2f);
}

} // namespace
} // namespace zv::test
