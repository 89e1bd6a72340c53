#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace zv::engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyRec;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags, combined with |.
enum RigidbodyConstraints : int {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// A body moved by the physics step. Its colliders are those on its object and below it (down to
// the next rigid body). A kinematic body follows its transform and pushes dynamic ones.
// Values set before the body takes part (inactive object) are kept and applied when it does.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // In the body's own space, relative to its transform's position.
    Vector3 CenterOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(Vector3 local);
    Vector3 WorldCenterOfMass() const;
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    // A kinematic body stopped where its transform is, as switching it to dynamic and back would.
    void StopKinematicMotion();
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    int Constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 v);
    // Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    // Moves the body to the place at the next physics step; a kinematic body sweeps there and
    // pushes what is in the way.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A push away from the centre that fades linearly to nothing at the radius (radius 0: no fade),
    // applied at the body's point nearest the centre; the upwards modifier moves the centre down
    // so the push also lifts.
    void AddExplosionForce(float power, Vector3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::BodyRec;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vector3 centerOfMass_;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    int constraints_ = RigidbodyConstraintsNone;
    float maxAngularVelocity_ = 7.0f;
    Vector3 velocity_;         // kept while the body takes no part
    Vector3 angularVelocity_;
    physics_detail::BodyRec* record_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

} // namespace zv::engine
