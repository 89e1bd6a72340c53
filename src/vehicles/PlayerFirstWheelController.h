#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Rigidbody;
class Transform;
class WheelCollider;
} // namespace zv::engine

namespace zv {

// The steerable pair of front wheels of a tracked vehicle: it spins and places them every physics
// step, and the tracked model asks it to steer them and give them motor and brake torque.
class PlayerFirstWheelController : public engine::Component {
public:
    engine::Ref<engine::Transform> firstLeftWheel;
    engine::Ref<engine::Transform> firstRightWheel;
    float wheelOffset = 0.1f;  // largest suspension travel either way, metres
    float wheelReturn = 1;
    engine::Ref<engine::WheelCollider> leftCollider;
    engine::Ref<engine::WheelCollider> rightCollider;
    float CarSteerSpeed = 10;  // degrees per second per unit of steering
    float CarSteerMaxAngle = 20;
    float motor_max = 10;
    float brake_max = 100;

    float forward = 0;
    float back = 0;
    float motor = 0;
    float brake = 0;
    bool reverse = false;
    float speed = 0;     // m/s
    float obvodKola = 0;  // wheel circumference
    float carWheelsRotY = 0;

    void Start() override;
    void FixedUpdate() override;
    void RotateCarFrontWheels(float accel, float steer);

private:
    float BodySpeed() const;
    // Suspension travel of a collider's wheel from a ray straight down, within the wheel offset.
    float Travel(engine::WheelCollider& collider) const;

    engine::Ref<engine::Rigidbody> body_;
};

} // namespace zv
