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

// What a wheel is made of and what its driver sets: the tyre step reads only these.
struct WheelTyre {
    float radius = 0.5f;
    float mass = 20.0f;
    float suspensionDistance = 0.3f;
    JointSpring spring;
    WheelFrictionCurve forward{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sideways{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0;
    float brakeTorque = 0;
    float steerAngle = 0;  // degrees about the wheel's up axis
};

// What a wheel carries from one step to the next.
struct WheelTyreState {
    float angularVelocity = 0;  // radians per second about the axle
    float spinDegrees = 0;
    float compression = 0;      // metres from full extension
    float extension = 0;        // metres the wheel hangs below its centre
};

// A raycast-suspension wheel on the nearest rigid body up its parents. Each physics step it casts
// down its object's -up from its centre over suspension distance + radius, against the layers its
// own layer collides with, and pushes the body with spring, damper and tyre forces.
class WheelCollider : public Component {
public:
    ~WheelCollider() override;

    float Radius() const { return tyre_.radius; }
    void SetRadius(float r) { tyre_.radius = r > 0.001f ? r : 0.001f; }
    float Mass() const { return tyre_.mass; }
    void SetMass(float m) { tyre_.mass = m > 0.0001f ? m : 0.0001f; }
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    float SuspensionDistance() const { return tyre_.suspensionDistance; }
    void SetSuspensionDistance(float d) { tyre_.suspensionDistance = d > 0 ? d : 0; }
    JointSpring SuspensionSpring() const { return tyre_.spring; }
    void SetSuspensionSpring(JointSpring s);
    WheelFrictionCurve ForwardFriction() const { return tyre_.forward; }
    void SetForwardFriction(WheelFrictionCurve c) { tyre_.forward = c; }
    WheelFrictionCurve SidewaysFriction() const { return tyre_.sideways; }
    void SetSidewaysFriction(WheelFrictionCurve c) { tyre_.sideways = c; }
    float MotorTorque() const { return tyre_.motorTorque; }
    void SetMotorTorque(float t);
    // Stored as given; in effect never below 0 nor above a finite hold (an infinite torque locks).
    float BrakeTorque() const { return tyre_.brakeTorque; }
    void SetBrakeTorque(float t) { tyre_.brakeTorque = t; }
    // Degrees about the wheel's up axis.
    float SteerAngle() const { return tyre_.steerAngle; }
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
    Vector3 center_;
    WheelTyre tyre_;

    // Simulation state.
    bool grounded_ = false;
    WheelHit hit_;
    Ref<Collider> hitCollider_;
    WheelTyreState state_;
    PhysicsWorld* world_ = nullptr;
};

} // namespace zv::engine
