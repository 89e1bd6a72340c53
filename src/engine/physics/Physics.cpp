#include "engine/physics/Physics.h"

#include <cmath>
#include <map>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace zv::engine {

using namespace physics_detail;

namespace {

constexpr float kMaxQueryLength = 100000.0f;

PhysicsWorld::Impl& W() { return PhysicsWorld::Get().Internal(); }

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A query's length and direction, or false when nothing can be hit.
bool PrepareRay(Vector3 origin, Vector3& direction, float maxDistance, float& length) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) return false;
    direction = direction.Normalized();
    if (direction.SqrMagnitude() == 0) return false;
    length = std::min(maxDistance, kMaxQueryLength);
    return length > 0;
}

// Whether a query may see this collider at all.
bool Visible(const ColliderRec* rec, int mask, bool hitTriggers) {
    if (!rec) return false;
    if (rec->trigger && !hitTriggers) return false;
    return (static_cast<unsigned>(mask) >> rec->layer) & 1u;
}

// Object-level filter shared by the query callbacks: a compound passes, its children are checked
// one by one when they are hit.
bool ObjectVisible(const btCollisionObject* obj, int mask, bool hitTriggers, const BodyRec* exclude) {
    if (obj->getUserIndex() == kStandaloneCollider) {
        auto* rec = static_cast<const ColliderRec*>(obj->getUserPointer());
        if (exclude && rec->body == exclude) return false;
        return Visible(rec, mask, hitTriggers);
    }
    if (obj->getUserIndex() == kBody) return static_cast<const BodyRec*>(obj->getUserPointer()) != exclude;
    return false;
}

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

} // namespace

// ---- the world's queries ----

void PhysicsWorld::Impl::FillHit(ColliderRec& rec, Vector3 point, Vector3 normal, float distance, RaycastHit& out) const {
    out.point = point;
    out.normal = normal;
    out.distance = distance;
    out.collider = Ref<Collider>(rec.collider);
    Rigidbody* rb = rec.body ? rec.body->rb : nullptr;
    out.rigidbody = Ref<Rigidbody>(rb);
    out.transform = Ref<Transform>(rb ? &rb->GetTransform() : &rec.collider->GetTransform());
}

bool PhysicsWorld::Impl::RaycastClosest(Vector3 origin, Vector3 direction, float maxDistance, int mask, bool hitTriggers,
                                        const BodyRec* exclude, RaycastHit* out, ColliderRec** hitRec) {
    float length = 0;
    if (!PrepareRay(origin, direction, maxDistance, length)) return false;
    SyncForQuery();
    struct Cb : btCollisionWorld::RayResultCallback {
        const PhysicsWorld::Impl* w;
        int mask;
        bool triggers;
        const BodyRec* exclude;
        ColliderRec* best = nullptr;
        btVector3 normal;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ObjectVisible(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers, exclude);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            ColliderRec* rec = w->ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
            if (!Visible(rec, mask, triggers) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = rec;
            normal = normalInWorld ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    } cb;
    cb.w = this;
    cb.mask = mask;
    cb.triggers = hitTriggers;
    cb.exclude = exclude;
    world->rayTest(ToBt(origin), ToBt(origin + direction * length), cb);
    if (!cb.best) return false;
    if (hitRec) *hitRec = cb.best;
    if (out) {
        float d = cb.m_closestHitFraction * length;
        FillHit(*cb.best, origin + direction * d, FromBt(cb.normal.normalized()), d, *out);
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::Impl::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                                                       bool hitTriggers) {
    std::vector<RaycastHit> out;
    float length = 0;
    if (!PrepareRay(origin, direction, maxDistance, length)) return out;
    SyncForQuery();
    struct Hit {
        float fraction;
        btVector3 normal;
    };
    struct Cb : btCollisionWorld::RayResultCallback {
        const PhysicsWorld::Impl* w;
        int mask;
        bool triggers;
        std::map<ColliderRec*, Hit> hits;  // nearest hit of each collider
        std::vector<ColliderRec*> order;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ObjectVisible(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers, nullptr);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            ColliderRec* rec = w->ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
            if (!Visible(rec, mask, triggers)) return m_closestHitFraction;
            btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            auto [it, fresh] = hits.try_emplace(rec, Hit{r.m_hitFraction, n});
            if (fresh) order.push_back(rec);
            else if (r.m_hitFraction < it->second.fraction) it->second = Hit{r.m_hitFraction, n};
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
    } cb;
    cb.w = this;
    cb.mask = mask;
    cb.triggers = hitTriggers;
    world->rayTest(ToBt(origin), ToBt(origin + direction * length), cb);
    out.reserve(cb.order.size());
    for (ColliderRec* rec : cb.order) {
        const Hit& h = cb.hits[rec];
        float d = h.fraction * length;
        RaycastHit hit;
        FillHit(*rec, origin + direction * d, FromBt(h.normal.normalized()), d, hit);
        out.push_back(std::move(hit));
    }
    return out;
}

bool PhysicsWorld::Impl::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int mask,
                                    bool hitTriggers, RaycastHit* out) {
    float length = 0;
    if (!PrepareRay(origin, direction, maxDistance, length) || !(radius > 0) || !std::isfinite(radius)) return false;
    SyncForQuery();
    struct Cb : btCollisionWorld::ConvexResultCallback {
        const PhysicsWorld::Impl* w;
        int mask;
        bool triggers;
        ColliderRec* best = nullptr;
        btVector3 normal, point;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ObjectVisible(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers, nullptr);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
            ColliderRec* rec = w->ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
            // A sphere that starts inside a collider does not hit it.
            if (!Visible(rec, mask, triggers) || r.m_hitFraction <= 0 || r.m_hitFraction >= m_closestHitFraction)
                return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            best = rec;
            point = r.m_hitPointLocal;
            normal = normalInWorld ? r.m_hitNormalLocal
                                   : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    } cb;
    cb.w = this;
    cb.mask = mask;
    cb.triggers = hitTriggers;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * length));
    world->convexSweepTest(&sphere, from, to, cb, 0.0f);
    if (!cb.best) return false;
    if (out) FillHit(*cb.best, FromBt(cb.point), FromBt(cb.normal.normalized()), cb.m_closestHitFraction * length, *out);
    return true;
}

std::vector<Collider*> PhysicsWorld::Impl::OverlapSphere(Vector3 position, float radius, int mask, bool hitTriggers,
                                                         bool firstOnly) {
    std::vector<Collider*> out;
    if (!Finite(position) || !(radius > 0) || !std::isfinite(radius)) return out;
    SyncForQuery();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    struct Cb : btCollisionWorld::ContactResultCallback {
        const PhysicsWorld::Impl* w;
        const btCollisionObject* probe;
        int mask;
        bool triggers;
        bool firstOnly;
        std::vector<ColliderRec*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (firstOnly && !found.empty()) return false;
            return ObjectVisible(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers, nullptr);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            ColliderRec* rec = w->ColliderOf(other, probeFirst ? index1 : index0);
            if (cp.getDistance() > 0 || !Visible(rec, mask, triggers)) return 0;
            if (std::find(found.begin(), found.end(), rec) == found.end()) found.push_back(rec);
            return 0;
        }
    } cb;
    cb.w = this;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = hitTriggers;
    cb.firstOnly = firstOnly;
    world->contactTest(&probe, cb);
    for (ColliderRec* rec : cb.found) out.push_back(rec->collider);
    return out;
}

// ---- the static API ----

Vector3 Physics::Gravity() { return W().gravity; }

void Physics::SetGravity(Vector3 g) {
    if (!Finite(g)) return;
    auto& w = W();
    w.gravity = g;
    w.world->setGravity(ToBt(g));
    for (auto& b : w.bodies) {
        bool on = b->rb->UseGravity() && !b->rb->IsKinematic();
        b->body->setGravity(on ? ToBt(g) : btVector3(0, 0, 0));
        b->body->activate(true);
    }
}

bool Physics::QueriesHitTriggers() { return W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { W().queriesHitTriggers = value; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    auto& w = W();
    return w.RaycastClosest(origin, direction, maxDistance, layerMask, w.HitsTriggers(q), nullptr, nullptr, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    auto& w = W();
    return w.RaycastClosest(origin, direction, maxDistance, layerMask, w.HitsTriggers(q), nullptr, &hit, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    auto& w = W();
    return w.RaycastAll(origin, direction, maxDistance, layerMask, w.HitsTriggers(q));
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, q);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction q) {
    auto& w = W();
    return w.SphereCast(origin, radius, direction, maxDistance, layerMask, w.HitsTriggers(q), &hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, q);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction q) {
    auto& w = W();
    return w.OverlapSphere(position, radius, layerMask, w.HitsTriggers(q), false);
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction q) {
    auto& w = W();
    return !w.OverlapSphere(position, radius, layerMask, w.HitsTriggers(q), true).empty();
}

namespace {
btCollisionObject* ObjectOfCollider(const ColliderRec* rec) {
    if (!rec) return nullptr;
    if (rec->object && rec->inWorld) return rec->object.get();
    return rec->body ? rec->body->body.get() : nullptr;
}
} // namespace

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    auto& w = W();
    auto key = a.InstanceId() < b.InstanceId() ? std::make_pair(a.InstanceId(), b.InstanceId())
                                               : std::make_pair(b.InstanceId(), a.InstanceId());
    if (ignore) w.ignoredPairs.insert(key);
    else w.ignoredPairs.erase(key);
    w.EnsureTopology();
    w.ForgetPairsOf(ObjectOfCollider(a.record_));
    w.ForgetPairsOf(ObjectOfCollider(b.record_));
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    auto key = a.InstanceId() < b.InstanceId() ? std::make_pair(a.InstanceId(), b.InstanceId())
                                               : std::make_pair(b.InstanceId(), a.InstanceId());
    return W().ignoredPairs.count(key) > 0;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("IgnoreLayerCollision: layer numbers must be between 0 and 31, got " + std::to_string(layer1) +
                   " and " + std::to_string(layer2) + ".");
        return;
    }
    auto& w = W();
    auto set = [&w, ignore](int a, int b) {
        if (ignore) w.layerCollides[a] &= ~(1u << b);
        else w.layerCollides[a] |= (1u << b);
    };
    set(layer1, layer2);
    set(layer2, layer1);
    w.ForgetAllPairs();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !W().LayersCollide(layer1, layer2);
}

void Physics::SyncTransforms() { W().SyncTransforms(false, 0); }

} // namespace zv::engine
