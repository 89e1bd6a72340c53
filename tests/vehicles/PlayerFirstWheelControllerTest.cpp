#include "vehicles/PlayerFirstWheelController.h"

#include <cmath>

#include "WheeledModelFixture.h"
#include "core/MathUtils.h"
#include "engine/Time.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;
using engine::WheelCollider;

class PlayerFirstWheelControllerTest : public WheeledModelFixture {
protected:
    // A body on the ground with two front wheels, each with its own collider beside it.
    PlayerFirstWheelController& Make(Vector3 at = {0, 0.8f, 0}) {
        vehicle = &Body("Tank", at);
        auto& front = vehicle->AddComponent<PlayerFirstWheelController>();
        front.firstLeftWheel = Child(*vehicle, "front_l", {-0.9f, -0.3f, 1.2f});
        front.firstRightWheel = Child(*vehicle, "front_r", {0.9f, -0.3f, 1.2f});
        for (bool left : {true, false}) {
            auto* t = Child(*vehicle, left ? "col_l" : "col_r", {left ? -0.9f : 0.9f, -0.3f, 1.2f});
            auto& c = t->GetGameObject().AddComponent<WheelCollider>();
            c.SetRadius(0.4f);
            (left ? front.leftCollider : front.rightCollider) = &c;
        }
        RunFrames(1);
        return front;
    }
    static float Y(engine::Transform* t) { return MathUtils::ClampAngleWithin180(t->LocalEulerAngles().y); }
    SceneObject* vehicle = nullptr;
};

TEST_F(PlayerFirstWheelControllerTest, SpinStaysWithinAQuarterTurnAndWheelsFollowTheGround) {
    PlayerFirstWheelController& front = Make({0, 20, 0});
    EXPECT_NEAR(front.obvodKola, 2 * 0.4f * 3.14159265f, 1e-4f);
    auto* body = vehicle->GetComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    for (float v : {15.0f, -15.0f}) {
        front.reverse = v < 0;
        for (int i = 0; i < 60; ++i) {
            body->SetVelocity({0, 0, 15});
            RunFrames(1, engine::Time::FixedDeltaTime());
            const float x = MathUtils::ClampAngleWithin180(front.firstLeftWheel->LocalEulerAngles().x);
            EXPECT_GT(x, -90.0f);
            EXPECT_LT(x, 90.0f);
            EXPECT_NEAR(x, MathUtils::ClampAngleWithin180(front.firstRightWheel->LocalEulerAngles().x), 1e-3f);
            // Past a quarter turn the angles would read back with the wheel turned half round.
            EXPECT_NEAR(Y(front.firstLeftWheel.Get()), 0, 1e-3f);
        }
    }
    // High in the air there is no travel: the wheel sits at its collider's height.
    EXPECT_NEAR(front.firstLeftWheel->LocalPosition().y, front.leftCollider->GetTransform().LocalPosition().y, 1e-5f);
}

TEST_F(PlayerFirstWheelControllerTest, SteeringGivesTorquesAndReleasingKeepsThemUntilTheWheelsReturn) {
    PlayerFirstWheelController& front = Make();
    RunFor(0.5);
    for (int i = 0; i < 200; ++i) front.RotateCarFrontWheels(1, 1);
    EXPECT_FLOAT_EQ(front.carWheelsRotY, 20);
    EXPECT_NEAR(Y(front.firstRightWheel.Get()), 20, 1e-3f);
    EXPECT_FLOAT_EQ(front.leftCollider->MotorTorque(), 10);
    EXPECT_FLOAT_EQ(front.rightCollider->BrakeTorque(), 0);
    EXPECT_NEAR(MathUtils::ClampAngleWithin180(front.leftCollider->SteerAngle()), 20, 1e-3f);

    // Released with no throttle: the wheels and the colliders' torques stay as they were.
    front.RotateCarFrontWheels(0, 0);
    EXPECT_NEAR(Y(front.firstLeftWheel.Get()), 20, 1e-3f);
    EXPECT_FLOAT_EQ(front.leftCollider->MotorTorque(), 10);
    // With throttle they come back to straight, and then keep the last torques again.
    for (int i = 0; i < 400; ++i) front.RotateCarFrontWheels(0.5f, 0);
    EXPECT_NEAR(Y(front.firstLeftWheel.Get()), 0, 1e-3f);
    front.leftCollider->SetMotorTorque(3);
    front.RotateCarFrontWheels(0.5f, 0);
    EXPECT_FLOAT_EQ(front.leftCollider->MotorTorque(), 3);
}

TEST_F(PlayerFirstWheelControllerTest, PullingBackWhileRollingForwardCountsAsNoBrake) {
    PlayerFirstWheelController& front = Make({0, 20, 0});
    auto* body = vehicle->GetComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 5});
    front.RotateCarFrontWheels(-1, 0.5f);
    EXPECT_FALSE(front.reverse);
    EXPECT_FLOAT_EQ(front.brake, -1);
    EXPECT_EQ(front.leftCollider->BrakeTorque(), 0);
    EXPECT_EQ(front.leftCollider->MotorTorque(), 0);
    // At a standstill pulling back reverses: it drives backward and forward input brakes.
    body->SetVelocity({0, 0, 0});
    front.RotateCarFrontWheels(-1, 0.5f);
    EXPECT_TRUE(front.reverse);
    EXPECT_FLOAT_EQ(front.leftCollider->MotorTorque(), 10);
    body->SetVelocity({0, 0, -3});
    front.RotateCarFrontWheels(1, 0.5f);
    EXPECT_TRUE(front.reverse);
    EXPECT_FLOAT_EQ(front.rightCollider->BrakeTorque(), 100);
}

} // namespace
} // namespace zv::test
