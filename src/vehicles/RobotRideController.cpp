/*
 * Turns two input axes into a speed, and that speed into brake and motor torque for the wheel
 * colliders. The frame step then poses the visible wheels from the colliders' ground contact, spin
 * and steering angle. Start has to run first, because it builds the wheel and collider pairs that
 * the frame step walks.
 */
#include "vehicles/RobotRideController.h"

#include <algorithm>
#include <limits>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace zv {

void RobotRideController::Start() {
    if (auto* body = GetComponent<engine::Rigidbody>(); body && COM) body->SetCenterOfMass(COM->LocalPosition());
    wheelsData.clear();
    // Pairs go by index and stop at the shorter list: 6 wheels and 4 colliders give 4 pairs. An
    // empty collider is still stored, and Update skips it.
    const size_t n = std::min(wheels.size(), wheelColliders.size());
    for (size_t i = 0; i < n; ++i) {
        if (!wheels[i]) continue;
        wheelsData.push_back(WheelData{wheels[i], wheelColliders[i], wheels[i]->LocalPosition(), 0});
    }
}

void RobotRideController::Update() {
    const engine::Vector3 up = GetTransform().Up();
    const float step = engine::Time::FixedDeltaTime();
    for (WheelData& w : wheelsData) {
        engine::Transform* wheel = w.wheelTransform.Get();
        engine::WheelCollider* col = w.col.Get();
        if (!wheel || !col) continue;
        engine::Vector3 p = wheel->LocalPosition();
        engine::WheelHit hit;
        // Brings the wheel to 0.5 above the contact point, measured along the body's up axis. At a
        // height of 0.7 it is lowered by 0.2; at 0.5 the correction is zero, so it stays put.
        if (col->GetGroundHit(hit)) p.y -= engine::Vector3::Dot(wheel->Position() - hit.point, up) - 0.5f;
        else p.y = w.wheelStartPos.y - 0.1f;
        wheel->SetLocalPosition(p);
        // 60 rpm is 360 degrees per second, of which the division by 3 leaves 120 before the time
        // step is applied. Repeat wraps the angle so that it does not grow without limit.
        w.rotation = engine::Mathf::Repeat(w.rotation + step * col->Rpm() * 360 / 60 / 3, 360);
        wheel->SetLocalRotation(engine::Quaternion::Euler(w.rotation, col->SteerAngle(), 0));
    }
}

void RobotRideController::FixedUpdate() {
    const float h = engine::Input::GetAxis("Horizontal");
    const float v = engine::Input::GetAxis("Vertical");
    const float dt = engine::Time::FixedDeltaTime();
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();

    // The exact comparison with zero works because the coasting branch below sets the speed to
    // exactly 0 at the end.
    if (v == 0 && speed == 0) {
        // Parked: the wheel layer turns an infinite brake into its strongest hold.
        for (auto& col : wheelColliders)
            if (col && engine::Mathf::Abs(col->Rpm()) > 0.1f) col->SetBrakeTorque(std::numeric_limits<float>::infinity());
        if (body) body->SetIsKinematic(true);
        return;
    }
    // Releases the parked body first, since a kinematic body would not respond to the wheel
    // forces.
    if (body) body->SetIsKinematic(false);
    for (auto& col : wheelColliders)
        if (col) col->SetForwardFriction(engine::WheelFrictionCurve{1, 20000, 2, 10000, 1});
    for (int i = 0; i < SteeredWheels && i < static_cast<int>(wheelColliders.size()); ++i)
        if (wheelColliders[i]) wheelColliders[i]->SetSteerAngle(h * MaxSteerAngle);

    float brake = 50;
    float motor = 0;
    if (v != 0) {
        speed = engine::Mathf::Clamp(speed + v * acceleration * dt, -maxSpeed, maxSpeed);
        // Throttle against the current motion brakes hard until the speed changes sign. With
        // acceleration 10 and a step of 0.02, speed 10 at full reverse becomes 9.8 and the brake
        // is 1000. The zero test keeps forward throttle at speed 0 from counting as opposed.
        brake = (v > 0) != (speed > 0) && speed != 0 ? 1000.0f : 0.0f;
        motor = speed * 10;
    } else {
        // Coasting loses speed at half the acceleration rate. With acceleration 10 and a step of
        // 0.02 that is 0.1 per step, and a speed of 0.05 snaps to 0 instead of swinging to -0.05.
        const float fall = acceleration * dt * 0.5f;
        speed = engine::Mathf::Abs(speed) <= fall ? 0.0f : speed - (speed > 0 ? fall : -fall);
    }
    for (auto& col : wheelColliders) {
        if (!col) continue;
        col->SetBrakeTorque(brake);
        col->SetMotorTorque(motor);
    }
}

} // namespace zv
