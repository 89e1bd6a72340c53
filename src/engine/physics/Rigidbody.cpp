/*
 * Keeps the settings of a rigid body and passes them to the Bullet body that stands for it in the
 * physics world. OnEnable obtains a record from the world and OnDisable gives it up, so record_
 * and world_ are set and cleared together, and a set record_ is enough to use both. Settings are
 * stored in the component first, and Bullet is touched only when a record exists. Forces go
 * straight to Bullet and are dropped without a record or on a kinematic body. Pose changes go to
 * the transform, or into the record as a target for the step.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace zv::engine {

using namespace physics_detail;

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(float v) { return std::isfinite(v); }

// Takes the body out, lets the world apply its settings and puts it back where its transform is,
// so a kinematic body switched to dynamic keeps its place.
void PlaceAtTransform(BodyRec* rec) {
    Transform& t = rec->rb->GetTransform();
    // Bullet keeps a body's origin at its centre of mass, so the local offset is turned and added:
    // an unrotated transform at (0, 2, 0) with its centre at (0, -0.5, 0) puts the body at (0,
    // 1.5, 0).
    rec->body->setWorldTransform(
        btTransform(ToBt(t.Rotation()), ToBt(t.Position() + t.Rotation() * rec->rb->CenterOfMass())));
    rec->body->setInterpolationWorldTransform(rec->body->getWorldTransform());
    // The written pose and flag note that body and transform agree; SetPosition and SetRotation
    // clear the flag because they move only the transform.
    rec->writtenPos = t.Position();
    rec->writtenRot = t.Rotation();
    rec->written = true;
}

// The body is moved and given its settings while out of the world, so it goes back in with its
// final state. SetIsKinematic changes its flag before calling this, so the settings are applied
// with the new value.
void Reinsert(PhysicsWorld* world, BodyRec* rec) {
    if (!world || !rec) return;
    auto& w = world->Internal();
    w.EnsureTopology();
    w.RemoveBodyFromWorld(*rec);
    PlaceAtTransform(rec);
    w.ApplyBodySettings(*rec);
    w.AddBodyToWorld(*rec);
}
} // namespace

Rigidbody::~Rigidbody() {
    if (world_) world_->Internal().RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (record_) return;
    world_ = &PhysicsWorld::Get();
    record_ = world_->Internal().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Internal().RemoveBody(*this);
    record_ = nullptr;
    world_ = nullptr;
}

void Rigidbody::SetMass(float mass) {
    if (!Finite(mass) || mass <= 0) {
        Log::Warning("Rigidbody '" + Name() + "': mass must be a positive number; kept " + std::to_string(mass_) + ".");
        return;
    }
    mass_ = mass;
    if (record_ && !isKinematic_) {
        btVector3 inertia(0, 0, 0);
        // An empty compound gives no inertia, and Bullet reads zero inertia as a body that cannot
        // turn; a tenth of the mass per axis stands in, so 1 for a mass of 10.
        if (record_->compound->getNumChildShapes() > 0) record_->compound->calculateLocalInertia(mass, inertia);
        else inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
        record_->body->setMassProps(mass, inertia);
        record_->body->updateInertiaTensor();
    }
}

void Rigidbody::SetDrag(float drag) { drag_ = (Finite(drag) && drag > 0) ? drag : 0; }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = (Finite(drag) && drag > 0) ? drag : 0; }

void Rigidbody::SetCenterOfMass(Vector3 local) {
    if (!Finite(local)) return;
    centerOfMass_ = local;
    if (record_) {
        // Shapes in the compound are placed relative to the centre of mass, so moving it marks
        // both body and world as out of date, and EnsureTopology is run at once.
        record_->compoundDirty = true;
        record_->written = false;
        world_->Internal().topologyDirty = true;
        world_->Internal().EnsureTopology();
    }
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    Transform& t = GetTransform();
    return t.Position() + t.Rotation() * centerOfMass_;
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (record_) {
        // Cleared on a switch either way, so motion from the old mode does not carry over into the
        // new one.
        record_->body->setLinearVelocity(btVector3(0, 0, 0));
        record_->body->setAngularVelocity(btVector3(0, 0, 0));
        Reinsert(world_, record_);
    }
}

void Rigidbody::StopKinematicMotion() {
    if (!isKinematic_) return;
    velocity_ = Vector3::zero();
    if (!record_) return;
    // What a switch to dynamic and back leaves, without taking the body out of the world twice:
    // the body still, at its transform, its contacts found afresh.
    auto& w = world_->Internal();
    w.EnsureTopology();
    btRigidBody& body = *record_->body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Idle time gathered so far must not count towards falling asleep.
    body.setDeactivationTime(0);
    PlaceAtTransform(record_);
    if (record_->inWorld) w.ForgetPairsOf(&body);
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    if (record_) world_->Internal().ApplyBodySettings(*record_);
}

void Rigidbody::SetConstraints(int constraints) {
    constraints_ = constraints;
    if (record_) world_->Internal().ApplyBodySettings(*record_);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    if (Finite(radiansPerSecond) && radiansPerSecond >= 0) maxAngularVelocity_ = radiansPerSecond;
}

Vector3 Rigidbody::Velocity() const { return record_ ? FromBt(record_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vector3 v) {
    if (!Finite(v)) return;
    velocity_ = v;
    if (record_ && !isKinematic_) {
        record_->body->setLinearVelocity(ToBt(v));
        // Setting a velocity does not wake a Bullet body, and a sleeping one would not move; a
        // zero velocity leaves a sleeper asleep.
        if (v.SqrMagnitude() > 0) record_->body->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return record_ ? FromBt(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!Finite(w)) return;
    angularVelocity_ = w;
    if (record_ && !isKinematic_) {
        record_->body->setAngularVelocity(ToBt(w));
        if (w.SqrMagnitude() > 0) record_->body->activate(true);
    }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // The turning adds angular velocity crossed with the offset from the centre of mass: 2 radians
    // per second about y, at a point 3 along x, add a speed of 6 along z.
    if (!record_) return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - WorldCenterOfMass());
    btRigidBody& b = *record_->body;
    return FromBt(b.getVelocityInLocalPoint(ToBt(worldPoint) - b.getCenterOfMassPosition()));
}

Vector3 Rigidbody::Position() const { return GetTransform().Position(); }
Quaternion Rigidbody::Rotation() const { return GetTransform().Rotation(); }

void Rigidbody::SetPosition(Vector3 p) {
    if (!Finite(p)) return;
    GetTransform().SetPosition(p);
    if (record_) record_->written = false;
}

void Rigidbody::SetRotation(Quaternion q) {
    GetTransform().SetRotation(q);
    if (record_) record_->written = false;
}

void Rigidbody::MovePosition(Vector3 p) {
    if (!Finite(p)) return;
    if (!record_) {
        GetTransform().SetPosition(p);
        return;
    }
    // Only the latest target is held: a second call before the step takes it replaces the first.
    record_->movePosition = p;
    record_->hasMovePosition = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!record_) {
        GetTransform().SetRotation(q);
        return;
    }
    record_->moveRotation = Quaternion::Normalize(q);
    record_->hasMoveRotation = true;
}

namespace {
// Force and acceleration act over the coming step; impulse and velocity change act at once.
void Push(btRigidBody& b, float mass, Vector3 f, ForceMode mode, const btVector3* rel) {
    btVector3 v = ToBt(f);
    switch (mode) {
    case ForceMode::Force:
        rel ? b.applyForce(v, *rel) : b.applyCentralForce(v);
        break;
    case ForceMode::Acceleration:
        // Scaling by the mass cancels Bullet's division by it: an acceleration of 3 on mass 4 is
        // applied as force 12 and yields 3 again.
        rel ? b.applyForce(v * mass, *rel) : b.applyCentralForce(v * mass);
        break;
    case ForceMode::Impulse:
        rel ? b.applyImpulse(v, *rel) : b.applyCentralImpulse(v);
        break;
    case ForceMode::VelocityChange:
        rel ? b.applyImpulse(v * mass, *rel) : b.applyCentralImpulse(v * mass);
        break;
    }
    b.activate(true);
}

void Twist(btRigidBody& b, Vector3 torque, ForceMode mode) {
    btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        b.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // An angular acceleration whatever the body's inertia.
        b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        b.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        // Bullet applies the angular factor to torque impulses but not to a velocity set directly,
        // so it is multiplied in here; an axis with factor 0 keeps its speed.
        b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
        break;
    }
    b.activate(true);
}
} // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!record_ || isKinematic_ || !Finite(force)) return;
    Push(*record_->body, mass_, force, mode, nullptr);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(GetTransform().Rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!record_ || isKinematic_ || !Finite(torque)) return;
    Twist(*record_->body, torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(GetTransform().Rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (!record_ || isKinematic_ || !Finite(force) || !Finite(position)) return;
    btRigidBody& b = *record_->body;
    btVector3 rel = ToBt(position) - b.getCenterOfMassPosition();
    Push(b, mass_, force, mode, &rel);
}

void Rigidbody::AddExplosionForce(float power, Vector3 center, float radius, float upwardsModifier, ForceMode mode) {
    if (!record_ || isKinematic_ || !Finite(power) || !Finite(center) || !Finite(radius) || !Finite(upwardsModifier)) return;
    Vector3 com = WorldCenterOfMass();
    Vector3 origin = center - Vector3(0, upwardsModifier, 0);
    float distance = Vector3::Distance(com, center);
    if (radius > 0 && distance > radius) return;
    // Fades with the distance from the given centre, not from the lowered origin: radius 10,
    // distance 4 and power 100 leave a push of 60.
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // The lowered origin changes only the direction: a centre of mass at (0, 0, 0), a centre at
    // (3, 0, 0) and a modifier of 4 give (-0.6, 0.8, 0).
    Vector3 dir = (com - origin).Normalized();
    // A body exactly at the origin has no direction to be pushed in, so it goes straight up.
    if (dir.SqrMagnitude() == 0) dir = Vector3::up();
    AddForceAtPosition(dir * (power * falloff), com, mode);
}

void Rigidbody::Sleep() {
    if (!record_ || isKinematic_) return;
    // Velocities are cleared first, or the body would take up its old motion when woken.
    record_->body->setLinearVelocity(btVector3(0, 0, 0));
    record_->body->setAngularVelocity(btVector3(0, 0, 0));
    record_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (record_) record_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return record_ && !isKinematic_ && record_->body->getActivationState() == ISLAND_SLEEPING;
}

} // namespace zv::engine
