#pragma once

// Bullet stays behind the engine's physics types: only the physics layer's own .cpp files include
// this header.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace zv::engine {

class Terrain;

namespace physics_detail {

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

// btCollisionObject user index: what its user pointer is.
enum ObjectKind { kStandaloneCollider = 1, kBody = 2 };

struct BodyRec;

// The side of a block of heightfield cells in `ColliderRec::blockRanges`.
constexpr int kFieldBlock = 8;

// A square terrain of float heights, upward. Its walks read a sample's corner straight from the
// heights, as the library's getVertex computes it, without a virtual call for each corner.
class FieldGrid : public btHeightfieldTerrainShape {
public:
    FieldGrid(int side, const float* heights, float lo, float hi)
        : btHeightfieldTerrainShape(side, side, heights, 1.0f, lo, hi, 1, PHY_FLOAT, false), heights_(heights) {}

    // The library's corner (getVertex) of sample (x, z).
    void Corner(int x, int z, btVector3& corner) const {
        const btScalar height = heights_[static_cast<std::size_t>(z) * m_heightStickWidth + x];
        corner.setValue((-m_width / btScalar(2.0)) + x, height - m_localOrigin.getY(), (-m_length / btScalar(2.0)) + z);
        corner *= m_localScaling;
    }

private:
    const float* heights_;
};

struct ColliderRec {
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's, for the per-step checks
    Ref<Collider> ref;
    std::uint64_t id = 0;
    int layer = 0;
    bool trigger = false;
    BodyRec* body = nullptr;   // the body it belongs to (child shape, or a trigger following it)
    int childIndex = -1;       // index in the body's compound
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object: static colliders and triggers
    bool inWorld = false;
    // Its proxy holds the box the world computes for its pose: one just added holds the library's
    // first box, without the contact margin, until the first update.
    bool boxHeld = false;
    bool shapeDirty = true;
    bool hullForMesh = false;  // the shape was built as a hull (mesh on a body)
    bool heightfield = false;  // its heights can change under a still transform
    bool bodyOrigin = false;   // on its body's own object, centred: it cannot move against the body
    // A component on its object or on its body's object takes trigger messages: a trigger pair
    // neither side of which hears has no effect, so it is left untested.
    bool heard = true;
    Vector3 builtScale{1, 1, 1};
    std::uint64_t terrainVersion = 0;
    // Pose last pushed to Bullet.
    Vector3 lastPos;
    Quaternion lastRot;
    bool poseValid = false;
    // The transform clock when the pose was last read from the transforms (0: never): until the
    // transform or one above it changes, reading it again gives the same.
    std::uint64_t posedAt = 0;
    // Storage Bullet's mesh and heightfield shapes point into.
    std::vector<float> heights;
    // Per cell of a heightfield, its lowest and highest sample in the field's own frame (relative to
    // fieldMid), side by side: the nearest-hit ray walk skips cells the ray passes above or below.
    std::vector<float> cellRanges;
    // The same for each block of kFieldBlock x kFieldBlock cells (fewer at the far edges), rows of
    // blocks as of cells: a ray high above the ground passes whole blocks at once.
    std::vector<float> blockRanges;
    float fieldMid = 0;  // Bullet centres a heightfield between its lowest and highest sample
    // A heightfield's grid in its own frame, read off the built shape: sample (i, j) stands at
    // fieldOrigin + (i * fieldStepX, height, j * fieldStepZ), the last one at fieldFar; the shape's
    // box with its margin.
    btVector3 fieldOrigin{0, 0, 0}, fieldFar{0, 0, 0};
    float fieldStepX = 0, fieldStepZ = 0;
    btVector3 fieldLo{0, 0, 0}, fieldHi{0, 0, 0};
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    btDbvtNode* solidLeaf = nullptr;  // its entry in the broadphase's tree of solids, if it has one
};

struct BodyRec {
    Rigidbody* rb = nullptr;
    Ref<Rigidbody> ref;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRec*> solids;    // by compound child index
    std::vector<ColliderRec*> triggers;  // triggers moving with the body
    std::vector<WheelCollider*> wheels;
    bool inWorld = false;
    bool compoundDirty = true;
    bool massDirty = true;
    bool heard = true;  // some solid of it is heard
    // The body's placement and scale as last read from its transform, and the transform clock then
    // (0: never).
    Vector3 readPos;
    Quaternion readRot;
    Vector3 readScale{1, 1, 1};
    std::uint64_t readAt = 0;
    // What the world last wrote to the transform, to tell a teleport from its own motion.
    Vector3 writtenPos;
    Quaternion writtenRot;
    bool written = false;
    // Kinematic motion since the last step.
    Vector3 stepPos;
    Quaternion stepRot;
    bool stepValid = false;
    // Velocities going into the step: contacts report how fast the sides met.
    btVector3 preLinear{0, 0, 0}, preAngular{0, 0, 0}, preCom{0, 0, 0};
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    btDbvtNode* solidLeaf = nullptr;  // its entry in the broadphase's tree of solids
    // The solid part that holds the sphere swept along a step longer than the part's half thickness.
    ColliderRec* sweepPart = nullptr;
};

struct JointRec {
    ConfigurableJoint* joint = nullptr;
    BodyRec* body = nullptr;  // the body it holds, once it has taken hold
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
};

struct PairKey {
    std::uint64_t a = 0, b = 0;  // a < b
    bool operator<(const PairKey& o) const { return a < o.a || (a == o.a && b < o.b); }
};

struct TouchPair {
    Ref<Collider> a, b;
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // seen from a
    Vector3 relativeVelocity;            // b's velocity minus a's, seen from a
};

enum class EventKind { Enter, Stay, Exit };
struct PendingEvent {
    EventKind kind;
    TouchPair pair;
};

class Dispatcher;
class OverlapFilter;

// The world's broadphase, with a second tree beside its own: every object but the triggers and the
// square terrains, which the closest-hit query walks itself. Most of the moving entries are triggers
// riding with vehicles, on layers most rays do not look at; a ray that can see no trigger walks only
// this tree and meets none of them. Its boxes grow by the broadphase's margin, as the broadphase's
// own do, and every object it holds is tested against the ray as before, so it finds the same hits.
class QueryBroadphase : public btDbvtBroadphase {
public:
    QueryBroadphase();
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    // The update of a proxy with the box it already holds.
    void KeepBox(btBroadphaseProxy* proxy, btDispatcher* dispatcher);
    // The broadphase's ray walk over the solids only: the callback's direction, signs and reach as set.
    void RayTestSolids(const btVector3& from, btBroadphaseRayCallback& callback);
    // The same walk for several rays at once, each ray from froms[i] to ends[i] (its reach): each
    // callback meets the objects its own walk would, in the same order.
    static constexpr std::size_t kMostRaysAtOnce = 16;
    void RayTestSolidsEach(btBroadphaseRayCallback* const* callbacks, const btVector3* froms, const btVector3* ends,
                           int count);
    // The pairs the proxy is in, in the order of the pair cache's array.
    void PairsOf(const btBroadphaseProxy* proxy, std::vector<btBroadphasePair*>& into);
    // How many proxies the index holds partners for: those in some pair.
    std::size_t PairedProxies() const { return pairIndex_.partners.size(); }

private:
    // The library's update of a box the proxy already holds, in its moving set.
    void Restage(btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax);
    // Each proxy's partners, kept from the pair cache's own word of every pair it adds and removes:
    // the cache can find a pair of two proxies, but the pairs of one only by walking all of them.
    struct PairIndex : btOverlappingPairCallback {
        std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners;
        btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
        void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher*) override;
        void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher*) override;
        void Unlink(const btBroadphaseProxy* from, const btBroadphaseProxy* partner);
    };
    btDbvt solids_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
    PairIndex pairIndex_;
};

// The samples per side of a terrain collider's square grid, or 0 when it is not one.
int FieldSide(const btCollisionObject* obj);

} // namespace physics_detail

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Bullet.
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<physics_detail::Dispatcher> dispatcher;
    std::unique_ptr<physics_detail::QueryBroadphase> broadphase;
    std::unique_ptr<physics_detail::OverlapFilter> filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<btBroadphasePair*> pairScratch;  // the pairs a body's clean-up is working through

    // Records, in registration order so that every step walks them the same way.
    std::vector<std::unique_ptr<physics_detail::ColliderRec>> colliders;
    std::vector<std::unique_ptr<physics_detail::BodyRec>> bodies;
    std::vector<WheelCollider*> wheels;
    std::vector<std::unique_ptr<physics_detail::JointRec>> joints;
    std::vector<Ref<Terrain>> terrains;
    // The square terrain colliders in the world with their samples per side: closest-hit queries
    // walk their grids themselves, before the rest of the world.
    std::vector<std::pair<physics_detail::ColliderRec*, int>> fields;
    bool topologyDirty = true;

    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    std::uint32_t layerCollides[32];
    // Every layer a trigger in the world is on, read again after the triggers or their layers changed.
    std::uint32_t triggerLayers = 0;
    bool triggerLayersStale = true;
    std::set<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs;

    std::map<physics_detail::PairKey, physics_detail::TouchPair> touching;
    std::vector<physics_detail::PendingEvent> pending;
    std::uint64_t syncKey = ~0ull;
    // SceneObject::LayerChanges() when every collider's layer was last read (~0: read them next time).
    std::uint64_t layersReadAt = ~0ull;
    // SceneObject::TriggerHearingChanges() when every collider's hearing was last read (~0: next time).
    std::uint64_t hearingReadAt = ~0ull;
    float lastStepDt = 0.02f;

    // Registration.
    physics_detail::ColliderRec* AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    physics_detail::BodyRec* AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);
    void AddJoint(ConfigurableJoint& j);
    void RemoveJoint(ConfigurableJoint& j);

    // Bringing Bullet up to date.
    void EnsureTopology();
    void SyncTransforms(bool forStep, float dt);
    void SyncForQuery();
    // A query whose mask holds none of these layers cannot see a trigger.
    std::uint32_t TriggerLayers();
    void RebuildShape(physics_detail::ColliderRec& rec);
    void RebuildBody(physics_detail::BodyRec& rec);
    void PlaceStandalone(physics_detail::ColliderRec& rec, bool force, Vector3 scale);
    void ApplyBodySettings(physics_detail::BodyRec& rec);
    void FitSweep(physics_detail::BodyRec& rec);
    void AddBodyToWorld(physics_detail::BodyRec& rec);
    // A joint takes hold once its body is in the world, and lets go before the body leaves it.
    void AttachJoints();
    void DetachJoint(physics_detail::JointRec& rec);
    void RemoveBodyFromWorld(physics_detail::BodyRec& rec);
    void ForgetPairsOf(btCollisionObject* object);
    void ForgetAllPairs();
    void UpdateMovedAabbs();
    void WriteBack();
    void ReadHearing();
    void CollectTouching();

    // Rules.
    bool LayersCollide(int a, int b) const { return (layerCollides[a & 31] >> (b & 31)) & 1u; }
    bool CollidersMayTouch(const physics_detail::ColliderRec* a, const physics_detail::ColliderRec* b) const;
    bool ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const;
    // A trigger pair whose sides' objects have nobody taking trigger messages: it has no effect.
    bool Unheard(const btCollisionObject* a, const btCollisionObject* b) const;
    physics_detail::ColliderRec* ColliderOf(const btCollisionObject* obj, int childIndex) const;

    // Queries.
    void SpinWithinLimit(float dt);
    bool RaycastClosest(Vector3 origin, Vector3 direction, float maxDistance, int mask, bool hitTriggers,
                        const physics_detail::BodyRec* exclude, RaycastHit* out);
    void RaycastClosestEach(std::span<const Vector3> origins, Vector3 direction, float maxDistance, int mask,
                            bool hitTriggers, const physics_detail::BodyRec* exclude,
                            std::span<std::optional<RaycastHit>> hits);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int mask, bool hitTriggers);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int mask, bool hitTriggers,
                    RaycastHit* out);
    enum class SphereFinds { All, First, OnBodies };
    std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int mask, bool hitTriggers, SphereFinds finds);
    void FillHit(physics_detail::ColliderRec& rec, Vector3 point, Vector3 normal, float distance, RaycastHit& out) const;
    bool HitsTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }

    // Wheels (WheelCollider.cpp).
    void StepWheels(float dt);
};

namespace physics_detail {
// The world a component should talk to: its own when registered, else the current engine's.
PhysicsWorld::Impl& WorldOf(PhysicsWorld* world);
} // namespace physics_detail

} // namespace zv::engine
