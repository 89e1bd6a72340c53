/*
 * Ties a collider to the physics world: enabling it registers a record there, and disabling or
 * destroying it takes the record out. While it is registered, shape changes only raise dirty
 * flags, and Raycast has the world catch up before it tests. Without a record a shape change
 * raises no flag and a raycast misses.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace zv::engine {

using namespace physics_detail;

Collider::~Collider() {
    // world_ is null once OnDisable has run, so the removal is not repeated.
    if (world_) world_->Internal().RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (record_) return;
    world_ = &PhysicsWorld::Get();
    record_ = world_->Internal().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Internal().RemoveCollider(*this);
    record_ = nullptr;
    world_ = nullptr;
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (!record_ || !world_) return;
    record_->shapeDirty = true;
    world_->Internal().topologyDirty = true;
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A record without a body means a static collider; only an unregistered one searches its
    // parents.
    if (record_ && record_->body) return record_->body->rb;
    if (record_) return nullptr;
    return GetComponentInParent<Rigidbody>();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!record_ || !world_) return false;
    auto& w = world_->Internal();
    w.SyncForQuery();
    if (!record_) return false;
    // The ray needs a finite end point, so an infinite distance becomes 100000.
    float length = std::isfinite(maxDistance) ? maxDistance : 100000.0f;
    if (!(length > 0)) return false;
    Vector3 dir = ray.direction.Normalized();
    if (dir.SqrMagnitude() == 0) return false;
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    // The collider's own object is tested if it is in the world, else that of its body, which
    // other colliders may share.
    const btCollisionObject* obj = record_->object && record_->inWorld ? record_->object.get()
                                   : (record_->body ? record_->body->body.get() : nullptr);
    if (!obj) return false;
    struct Cb : btCollisionWorld::RayResultCallback {
        const PhysicsWorld::Impl* w;
        const ColliderRec* want;
        btVector3 normal;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            // Returning the current fraction leaves the ray unclipped, so a hit on another
            // collider of the same body does not hide this one.
            if (w->ColliderOf(r.m_collisionObject, index) != want) return m_closestHitFraction;
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal = normalInWorld ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    } cb;
    cb.w = &w;
    cb.want = record_;
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(obj), obj->getCollisionShape(),
                                    obj->getWorldTransform(), cb);
    if (!cb.hasHit()) return false;
    // dir has length 1, so the fraction scales straight to a distance: 0.25 of a 40-unit ray is
    // 10.
    float d = cb.m_closestHitFraction * length;
    w.FillHit(*record_, ray.origin + dir * d, FromBt(cb.normal.normalized()), d, hit);
    return true;
}

} // namespace zv::engine
