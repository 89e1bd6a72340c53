#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {

class Collider;
class Rigidbody;
class PhysicsWorld;

// Grip against slip: rises from 0 to the extremum, falls to the asymptote and stays there. The
// value is a share of the wheel's load, scaled by the stiffness.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
    float Evaluate(float slip) const;
};

struct JointSpring {
    float spring = 35000.0f;   // newtons per metre
    float damper = 4500.0f;    // newton seconds per metre
    float targetPosition = 0.5f;  // 0 fully extended, 1 fully compressed
};

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0;          // suspension force, newtons
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Collider* collider = nullptr;  // valid until the next physics step
};

// A raycast-suspension wheel on the nearest rigid body up its parents. Each physics step it casts
// down its object's -up from its centre over suspension distance + radius, against the layers its
// own layer collides with, and pushes the body with spring, damper and tyre forces.
class WheelCollider : public Component {
public:
    ~WheelCollider() override;

    float Radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r > 0.001f ? r : 0.001f; }
    float Mass() const { return mass_; }
    void SetMass(float m) { mass_ = m > 0.0001f ? m : 0.0001f; }
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    float SuspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float d) { suspensionDistance_ = d > 0 ? d : 0; }
    JointSpring SuspensionSpring() const { return spring_; }
    void SetSuspensionSpring(JointSpring s);
    WheelFrictionCurve ForwardFriction() const { return forward_; }
    void SetForwardFriction(WheelFrictionCurve c) { forward_ = c; }
    WheelFrictionCurve SidewaysFriction() const { return sideways_; }
    void SetSidewaysFriction(WheelFrictionCurve c) { sideways_ = c; }
    float MotorTorque() const { return motorTorque_; }
    void SetMotorTorque(float t);
    // Stored as given; in effect never below 0 nor above a finite hold (an infinite torque locks).
    float BrakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float t) { brakeTorque_ = t; }
    // Degrees about the wheel's up axis.
    float SteerAngle() const { return steerAngle_; }
    void SetSteerAngle(float degrees);
    float Rpm() const;
    bool IsGrounded() const { return grounded_; }
    bool GetGroundHit(WheelHit& hit) const;
    // The wheel's centre on its suspension and its rotation with steer and spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    Rigidbody* AttachedRigidbody() const;
    // Mass, radius, centre, suspension, spring and both friction curves of another wheel.
    void CopySettingsFrom(const WheelCollider& other);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct WheelStepper;
    float radius_ = 0.5f;
    float mass_ = 20.0f;
    Vector3 center_;
    float suspensionDistance_ = 0.3f;
    JointSpring spring_;
    WheelFrictionCurve forward_{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sideways_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque_ = 0;
    float brakeTorque_ = 0;
    float steerAngle_ = 0;

    // Simulation state.
    bool grounded_ = false;
    WheelHit hit_;
    Ref<Collider> hitCollider_;
    float angularVelocity_ = 0;  // radians per second about the axle
    float spinDegrees_ = 0;
    float compression_ = 0;      // metres from full extension
    float extension_ = 0;        // metres the wheel hangs below its centre
    PhysicsWorld* world_ = nullptr;
};

} // namespace zv::engine
