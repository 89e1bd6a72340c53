/*
 * Rolls, places and steers a pair of front wheels. FixedUpdate sets roll angle and suspension
 * height by itself, while RotateCarFrontWheels takes the inputs from its caller and sets steering
 * angle, motor and brake torque. The two share the reverse flag, which RotateCarFrontWheels
 * chooses and FixedUpdate reads as the roll direction. The left wheel's angles serve as the
 * reference for both wheels.
 */
#include "vehicles/PlayerFirstWheelController.h"

#include <cmath>

#include "core/MathUtils.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace zv {

namespace {
constexpr float Pi = 3.14159265f;
constexpr float SteerSnap = 0.1f;
// Below this speed (m/s) the wheels may change between forward and reverse.
constexpr float DirectionChangeSpeed = 0.1f;

// Turns an angle read as 0 to 360 into a signed one, so 350 becomes -10 and the steering limit
// works evenly on both sides of straight ahead.
float Fold180(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
} // namespace

void PlayerFirstWheelController::Start() {
    body_ = GetComponentInParent<engine::Rigidbody>();
    // Without a left collider this is 0, and FixedUpdate then adds no roll instead of dividing by
    // it.
    obvodKola = leftCollider ? 2.0f * leftCollider->Radius() * Pi : 0.0f;
}

float PlayerFirstWheelController::BodySpeed() const { return body_ ? body_->Velocity().Magnitude() : 0.0f; }

float PlayerFirstWheelController::Travel(engine::WheelCollider& collider) const {
    const float radius = collider.Radius();
    const engine::Vector3 origin = collider.GetTransform().Position();
    float nearest = -1;
    // The hits are all examined because one of the vehicle's own colliders may lie before the
    // ground; the nearest is picked by hand, so their order does not matter.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, engine::Vector3::down(), 2 * radius)) {
        if (body_ && hit.rigidbody.Get() == body_.Get()) continue;  // the vehicle's own colliders
        if (nearest < 0 || hit.distance < nearest) nearest = hit.distance;
    }
    if (nearest < 0) return 0;
    // With a radius of 0.4, ground at 0.45 gives 0.05 and the caller lowers the wheel by that
    // much; ground at 0.35 gives -0.05 and raises it.
    return engine::Mathf::Clamp(nearest - radius, -wheelOffset, wheelOffset);
}

void PlayerFirstWheelController::FixedUpdate() {
    if (!firstLeftWheel || !firstRightWheel) return;
    float d = 0;
    // Speed over circumference is turns per second: 4 m/s on a 2 m wheel is 2 turns, so 720
    // degrees a second or 14.4 in a step of 0.02 s.
    if (obvodKola > 0) d = engine::Time::FixedDeltaTime() * (BodySpeed() / obvodKola) * 360.0f;
    if (reverse) d = -d;
    float a = firstLeftWheel->LocalEulerAngles().x + d;
    // A non-finite angle would be read back and carried on in later steps, so the roll restarts
    // from 0.
    if (!std::isfinite(a)) a = 0;
    a = std::fmod(a, 90.0f);  // whole steps of 90 bring it into (-90, 90)
    for (engine::Transform* wheel : {firstRightWheel.Get(), firstLeftWheel.Get()})
        wheel->SetLocalEulerAngles({a, wheel->LocalEulerAngles().y, 0});
    struct Pair {
        engine::Transform* wheel;
        engine::WheelCollider* collider;
    } pairs[] = {{firstRightWheel.Get(), rightCollider.Get()}, {firstLeftWheel.Get(), leftCollider.Get()}};
    for (const Pair& p : pairs) {
        if (!p.collider) continue;
        engine::Vector3 local = p.wheel->LocalPosition();
        local.y = p.collider->GetTransform().LocalPosition().y - Travel(*p.collider);
        p.wheel->SetLocalPosition(local);
    }
}

void PlayerFirstWheelController::RotateCarFrontWheels(float accel, float steer) {
    if (!firstLeftWheel || !firstRightWheel) return;
    const float dt = engine::Time::FixedDeltaTime();
    speed = BodySpeed();
    forward = accel > 0 ? accel : 0;
    back = accel < 0 ? accel : 0;
    // The direction is latched: pulling back at speed leaves reverse unchanged until the vehicle
    // has almost stopped.
    if (speed < DirectionChangeSpeed) {
        if (back < 0) reverse = true;
        else if (forward > 0) reverse = false;
    }
    motor = reverse ? -back : forward;
    brake = reverse ? forward : back;

    float angle;
    if (steer != 0) {
        engine::Vector3 e = firstLeftWheel->LocalEulerAngles();
        e.y += dt * steer * CarSteerSpeed;
        firstLeftWheel->SetLocalEulerAngles(e);
        angle = Fold180(firstLeftWheel->LocalEulerAngles().y);
    } else {
        angle = Fold180(firstLeftWheel->LocalEulerAngles().y);
        carWheelsRotY = angle;
        // Driving straight on keeps the torques of the last steering step.
        if (accel == 0 || angle == 0) return;
        // The wheels straighten only while there is drive input; with accel at 0 the return above
        // leaves them turned.
        angle = MathUtils::Lerp(angle, 0, dt * wheelReturn, SteerSnap);
    }
    carWheelsRotY = engine::Mathf::Clamp(angle, -CarSteerMaxAngle, CarSteerMaxAngle);
    // Both wheels get the one limited angle, which keeps them parallel and also corrects a left
    // wheel that the step above turned past the maximum.
    for (engine::Transform* wheel : {firstRightWheel.Get(), firstLeftWheel.Get()}) {
        engine::Vector3 e = wheel->LocalEulerAngles();
        wheel->SetLocalEulerAngles({e.x, carWheelsRotY, e.z});
    }
    struct Pair {
        engine::Transform* wheel;
        engine::WheelCollider* collider;
    } pairs[] = {{firstRightWheel.Get(), rightCollider.Get()}, {firstLeftWheel.Get(), leftCollider.Get()}};
    for (const Pair& p : pairs) {
        if (!p.collider) continue;
        p.collider->SetMotorTorque(motor * motor_max);
        // Pulling back while rolling forward gives a negative brake value: it counts as no brake.
        p.collider->SetBrakeTorque(std::fmax(brake * brake_max, 0.0f));
        p.collider->SetSteerAngle(p.wheel->LocalEulerAngles().y);
    }
}

} // namespace zv
