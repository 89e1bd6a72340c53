#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "engine/EngineInternal.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Terrain.h"

namespace zv::engine {

using namespace physics_detail;

namespace {

// The world whose step or query is running: the compound child filter reads its rules.
PhysicsWorld::Impl* activeImpl = nullptr;

struct ActiveScope {
    PhysicsWorld::Impl* previous;
    explicit ActiveScope(PhysicsWorld::Impl* impl) : previous(activeImpl) { activeImpl = impl; }
    ~ActiveScope() { activeImpl = previous; }
};

bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    if (!activeImpl) return true;
    auto* a = static_cast<const ColliderRec*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderRec*>(s1->getUserPointer());
    if (!a || !b) return true;
    return activeImpl->CollidersMayTouch(a, b);
}

// Contact points farther apart than this no longer count as touching.
constexpr float kTouchDistance = 0.01f;

// Hands on only the triangles a box may touch: a triangle that an axis parts from the box by more
// than the distance at which the library keeps a contact lies at least that far from it, so it can
// give no contact point; its box-against-triangle test is skipped and the contacts stay the same.
// A trigger's contacts only ever tell whether it touches, and a trigger box riding with a vehicle can
// lie deep in the ground, where each triangle's test costs the library a penetration search: once
// one triangle has given a touching point the rest of a trigger's triangles are passed over.
struct BoxSideFilter : btTriangleCallback {
    btTriangleCallback* inner = nullptr;
    btTransform toBox;               // the terrain's frame into the box's
    btVector3 half;                  // the box's half extents
    btScalar distance = 0;           // the contact distance
    btVector3 boundsMin, boundsMax;  // the box's bounds in the terrain's frame, as the library has them
    btPersistentManifold* untilTouching = nullptr;  // a trigger's contacts: stop once they touch
    void processTriangle(btVector3* triangle, int part, int index) override {
        if (touched) return;
        // The library's own first look at a triangle, against the box's bounds in the terrain's
        // frame: the cheapest, and a triangle it turns away needs no other.
        if (!TestTriangleAgainstAabb2(triangle, boundsMin, boundsMax)) return;
        const btVector3 corners[3] = {toBox * triangle[0], toBox * triangle[1], toBox * triangle[2]};
        if (ApartOnFaces(corners) || ApartAcrossEdges(corners)) return;
        if (!untilTouching) {
            inner->processTriangle(triangle, part, index);
            return;
        }
        // The manifold still holds the last step's points, unrefreshed: only a point this triangle
        // added or replaced tells that the trigger touches now.
        const int before = untilTouching->getNumContacts();
        btScalar was[MANIFOLD_CACHE_SIZE];
        for (int i = 0; i < before; ++i) was[i] = untilTouching->getContactPoint(i).getDistance();
        inner->processTriangle(triangle, part, index);
        for (int i = 0; i < untilTouching->getNumContacts(); ++i) {
            const btScalar d = untilTouching->getContactPoint(i).getDistance();
            if (d <= kTouchDistance && (i >= before || d != was[i])) touched = true;
        }
    }

private:
    // Beyond one of the box's faces (corners in the box's frame).
    bool ApartOnFaces(const btVector3 (&t)[3]) const {
        for (int i = 0; i < 3; ++i) {
            const btScalar reach = half[i] + distance;
            if (std::min({t[0][i], t[1][i], t[2][i]}) > reach || std::max({t[0][i], t[1][i], t[2][i]}) < -reach)
                return true;
        }
        return false;
    }

    // Apart along an edge of the triangle crossed with one of the box's axes: most triangles that the
    // faces of a leaning box do not part, these axes do.
    bool ApartAcrossEdges(const btVector3 (&t)[3]) const {
        for (const btVector3& e : {t[1] - t[0], t[2] - t[1], t[0] - t[2]})
            if (ApartAcross(e, 1, 2, t) || ApartAcross(e, 2, 0, t) || ApartAcross(e, 0, 1, t)) return true;
        return false;
    }

    // Along box axis i crossed with edge e, where j and l are the two axes after i in turn: that axis
    // is -e[l] along j and e[j] along l, and the gap is measured in its own length.
    bool ApartAcross(const btVector3& e, int j, int l, const btVector3 (&t)[3]) const {
        const btScalar reach =
            std::fabs(e[l]) * half[j] + std::fabs(e[j]) * half[l] + distance * btSqrt(e[j] * e[j] + e[l] * e[l]);
        const btScalar p0 = e[j] * t[0][l] - e[l] * t[0][j], p1 = e[j] * t[1][l] - e[l] * t[1][j],
                       p2 = e[j] * t[2][l] - e[l] * t[2][j];
        return btMin(p0, btMin(p1, p2)) > reach || btMax(p0, btMax(p1, p2)) < -reach;
    }

    bool touched = false;
};

// The box whose contacts with the terrain are being found: a lone box or a compound's child, with
// the pose the library tests it in. The terrain's walk is handed only the box's bounds, not the box.
const btCollisionObjectWrapper* boxOnField = nullptr;

void HoldAboveGround(const btCollisionObjectWrapper& box, const btCollisionObjectWrapper& field, btManifoldResult& result);

// Hands the dispatcher one of our own tests in place of the library's for a pair of shape types;
// `Swapped` for the pair with the types the other way round.
template <class Algorithm, bool Swapped>
struct AlgorithmCreate final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
        return new (memory) Algorithm(ci, body0, body1, Swapped);
    }
};

// The library's test of a convex shape against a terrain, for a box: it tells the terrain's walk
// which box it tests while that walk runs.
class BoxOnFieldAlgorithm final : public btConvexConcaveCollisionAlgorithm {
public:
    using btConvexConcaveCollisionAlgorithm::btConvexConcaveCollisionAlgorithm;
    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        const btCollisionObjectWrapper* previous = boxOnField;
        const bool boxFirst = body0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
        boxOnField = boxFirst ? body0 : body1;
        btConvexConcaveCollisionAlgorithm::processCollision(body0, body1, info, result);
        boxOnField = previous;
        HoldAboveGround(*(boxFirst ? body0 : body1), *(boxFirst ? body1 : body0), *result);
    }
};
AlgorithmCreate<BoxOnFieldAlgorithm, false> boxOnFieldCreate;
AlgorithmCreate<BoxOnFieldAlgorithm, true> fieldOnBoxCreate;

// A terrain whose contact walk first looks whether any cell under the box reaches the box's height
// band. A hull riding on its wheels or a wreck in the air sits above every cell under it, and the
// library would fetch each of those cells' corners only to skip their triangles by height one by
// one; when some cell does reach the band the walk hands on the library's triangles in the
// library's order, so the contacts are the same. A box, lone (a trigger riding with a vehicle) or a
// hull's part, is also tested only against triangles it may touch.
class FieldShape final : public FieldGrid {
public:
    FieldShape(int side, const float* heights, float lo, float hi, const float* cellRanges, const float* blockRanges)
        : FieldGrid(side, heights, lo, hi), cells_(side - 1), cellRanges_(cellRanges), blockRanges_(blockRanges) {}

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax) const override {
        if (!MayMeetCells(aabbMin, aabbMax)) return;
        BoxSideFilter filter;
        btTriangleCallback* target = FilterForBox(callback, filter) ? &filter : callback;
        WalkTriangles(target, aabbMin, aabbMax);
    }

    // The ground's height and upward normal under a point of the shape's own frame, on the library's
    // own triangle there (each cell split along its diagonal from (x+1, z) to (x, z+1)).
    bool SurfaceUnder(const btVector3& p, btScalar& height, btVector3& up) const {
        if (cells_ < 1) return false;
        const btVector3& scale = getLocalScaling();
        const float half = 0.5f * static_cast<float>(cells_);
        const float gx = p.x() / scale.x() + half, gz = p.z() / scale.z() + half;
        if (!(gx >= 0 && gz >= 0 && gx <= static_cast<float>(cells_) && gz <= static_cast<float>(cells_))) return false;
        const int x = std::min(static_cast<int>(gx), cells_ - 1), z = std::min(static_cast<int>(gz), cells_ - 1);
        btVector3 a, b, c;
        if (gx - static_cast<float>(x) + gz - static_cast<float>(z) <= 1) {
            Corner(x, z, a);
            Corner(x, z + 1, b);
            Corner(x + 1, z, c);
        } else {
            Corner(x + 1, z, a);
            Corner(x, z + 1, b);
            Corner(x + 1, z + 1, c);
        }
        up = (b - a).cross(c - a);
        if (up.y() < 0) up = -up;
        if (!(up.y() > 0)) return false;
        up.normalize();
        height = a.y() - ((p.x() - a.x()) * up.x() + (p.z() - a.z()) * up.z()) / up.y();
        return true;
    }

private:
    // A contact walk's manifold holds the tested object first (for a compound's child, the
    // compound) and the terrain second.
    bool FilterForBox(btTriangleCallback* callback, BoxSideFilter& filter) const {
        if (!boxOnField) return false;
        // The library's contact walk has no subclass, so comparing the exact type answers what a cast
        // would, at a fraction of the cost.
        if (typeid(*callback) != typeid(btConvexTriangleCallback)) return false;
        auto* contacts = static_cast<btConvexTriangleCallback*>(callback);
        if (!contacts->m_manifoldPtr) return false;
        const btPersistentManifold& manifold = *contacts->m_manifoldPtr;
        const btCollisionObject* terrain = manifold.getBody1();
        if (!terrain || terrain->getCollisionShape() != this) return false;
        const btCollisionObjectWrapper& box = *boxOnField;
        const auto& shape = *static_cast<const btBoxShape*>(box.getCollisionShape());
        // The triangles carry the terrain's margin; a little more keeps rounding on the safe side.
        const btScalar distance = manifold.getContactBreakingThreshold() + getMargin() + 0.01f;
        filter.inner = callback;
        filter.toBox = box.getWorldTransform().inverse() * terrain->getWorldTransform();
        filter.half = shape.getHalfExtentsWithMargin();
        filter.distance = distance;
        filter.boundsMin = contacts->getAabbMin();
        filter.boundsMax = contacts->getAabbMax();
        const btCollisionObject* object = box.getCollisionObject();
        if (object->getUserIndex() == kStandaloneCollider && object->getCollisionShape() == &shape &&
            static_cast<const ColliderRec*>(object->getUserPointer())->trigger)
            filter.untilTouching = contacts->m_manifoldPtr;
        return true;
    }

    bool MayMeetCells(const btVector3& lo, const btVector3& hi) const {
        if (cells_ < 1) return true;
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(lo[i]) || !std::isfinite(hi[i])) return true;
        // The grid is centred on the shape's origin; two cells more on each side than the library
        // walks (it rounds the box to samples and widens that by one).
        const btVector3& scale = getLocalScaling();
        const float half = 0.5f * static_cast<float>(cells_);
        auto cell = [this, half](float v, float step, int widen) {
            const float at = v / step + half + static_cast<float>(widen);
            return static_cast<int>(std::clamp(widen < 0 ? std::floor(at) : std::ceil(at), 0.0f, static_cast<float>(cells_ - 1)));
        };
        const int x0 = cell(lo.x(), scale.x(), -2), x1 = cell(hi.x(), scale.x(), 2);
        const int z0 = cell(lo.z(), scale.z(), -2), z1 = cell(hi.z(), scale.z(), 2);
        const Range band = WidenedBand(lo.y(), hi.y());
        auto meets = [&band](const float* range) { return range[1] >= band.min && range[0] <= band.max; };
        // A block spans its cells' heights: a block the band misses holds no cell it meets.
        const int blocks = (cells_ + kFieldBlock - 1) / kFieldBlock;
        for (int bz = z0 / kFieldBlock; bz <= z1 / kFieldBlock; ++bz)
            for (int bx = x0 / kFieldBlock; bx <= x1 / kFieldBlock; ++bx) {
                if (!meets(blockRanges_ + (static_cast<std::size_t>(bz) * blocks + bx) * 2)) continue;
                const int zEnd = std::min(z1, bz * kFieldBlock + kFieldBlock - 1);
                const int xEnd = std::min(x1, bx * kFieldBlock + kFieldBlock - 1);
                for (int z = std::max(z0, bz * kFieldBlock); z <= zEnd; ++z)
                    for (int x = std::max(x0, bx * kFieldBlock); x <= xEnd; ++x)
                        if (meets(cellRanges_ + (static_cast<std::size_t>(z) * cells_ + x) * 2)) return true;
            }
        return false;
    }

    // A box's height band with room for the rounding of the cells' kept height ranges: a cell whose
    // range misses it holds no triangle the band meets.
    static Range WidenedBand(btScalar lo, btScalar hi) {
        const float margin = 1e-3f * (1 + std::fabs(lo) + std::fabs(hi));
        return Range(lo - margin, hi + margin);
    }

    // The library's own walk over the triangles that may meet a box, for this grid (heights upward, as
    // floats, each cell split along its diagonal from (x+1, z) to (x, z+1)): the same triangles, with
    // the same corners, in the same order. The library fetches every corner of a cell only to skip
    // both its triangles when the cell's samples all lie above or below the box; that cell is passed
    // over here on its height range alone.
    void WalkTriangles(btTriangleCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax) const {
        const btVector3 inverse(1.f / m_localScaling[0], 1.f / m_localScaling[1], 1.f / m_localScaling[2]);
        btVector3 localMin = aabbMin * inverse, localMax = aabbMax * inverse;
        localMin += m_localOrigin;
        localMax += m_localOrigin;
        int quantizedMin[3], quantizedMax[3];
        quantizeWithClamp(quantizedMin, localMin, 0);
        quantizeWithClamp(quantizedMax, localMax, 1);
        // Widened by one sample, as the library does for a box between samples.
        const int startX = std::max(0, quantizedMin[0] - 1), endX = std::min(m_heightStickWidth - 1, quantizedMax[0] + 1);
        const int startZ = std::max(0, quantizedMin[2] - 1), endZ = std::min(m_heightStickLength - 1, quantizedMax[2] + 1);
        const Range band(aabbMin[1], aabbMax[1]);
        const Range widened = WidenedBand(band.min, band.max);
        for (int z = startZ; z < endZ; ++z)
            for (int x = startX; x < endX; ++x) {
                const float* range = cellRanges_ + (static_cast<std::size_t>(z) * cells_ + x) * 2;
                if (!Range(range[0], range[1]).overlaps(widened)) continue;
                btVector3 corners[3];
                Corner(x, z, corners[0]);
                Corner(x, z + 1, corners[1]);
                Corner(x + 1, z, corners[2]);
                Range up(std::min({corners[0].y(), corners[1].y(), corners[2].y()}),
                         std::max({corners[0].y(), corners[1].y(), corners[2].y()}));
                if (up.overlaps(band)) callback->processTriangle(corners, 2 * x, z);
                corners[0] = corners[2];
                Corner(x + 1, z + 1, corners[2]);
                up.min = btMin(up.min, corners[2].y());
                up.max = btMax(up.max, corners[2].y());
                if (up.overlaps(band)) callback->processTriangle(corners, 2 * x + 1, z);
            }
    }

    int cells_;
    const float* cellRanges_;
    const float* blockRanges_;
};

// The ground is solid, where the library's terrain is a surface: a box that has sunk through it keeps
// sinking, its contacts with the triangles above it pushing it down. A body's box whose centre lies
// under the ground is pushed back up along the ground's normal from each of its corners under it, and
// none of its contacts push it further down. A box with its centre above the ground, as every
// vehicle's stays, is left as the library finds it.
void HoldAboveGround(const btCollisionObjectWrapper& box, const btCollisionObjectWrapper& field, btManifoldResult& result) {
    btPersistentManifold* manifold = result.getPersistentManifold();
    if (!manifold || box.getCollisionObject()->getUserIndex() != kBody) return;
    // Every terrain of the world is built as a FieldShape.
    const auto* ground = static_cast<const FieldShape*>(field.getCollisionShape());
    const btTransform& fieldPose = field.getWorldTransform();
    const btTransform& boxPose = box.getWorldTransform();
    const btVector3 centre = fieldPose.invXform(boxPose.getOrigin());
    btScalar height = 0;
    btVector3 up;
    if (!ground->SurfaceUnder(centre, height, up) || centre.y() >= height) return;
    const btVector3 upWorld = fieldPose.getBasis() * up;
    const btVector3 groundPoint = fieldPose * btVector3(centre.x(), height, centre.z());
    // The manifold's normal lies on its second object and points towards its first.
    const btScalar towardsBox = manifold->getBody1() == field.getCollisionObject() ? 1 : -1;
    for (int i = manifold->getNumContacts() - 1; i >= 0; --i)
        if (towardsBox * manifold->getContactPoint(i).m_normalWorldOnB.dot(upWorld) < 0) manifold->removeContactPoint(i);
    // Each corner under the ground holds the box up, so that it rests on its face as on solid ground;
    // the result takes the points in the manifold's order, whichever way round its own objects are.
    const btVector3 half = static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 local((corner & 1) ? half.x() : -half.x(), (corner & 2) ? half.y() : -half.y(),
                              (corner & 4) ? half.z() : -half.z());
        const btVector3 point = boxPose * local;
        const btScalar depth = (point - groundPoint).dot(upWorld);
        if (depth >= 0) continue;
        if (towardsBox > 0) result.addContactPoint(upWorld, point - upWorld * depth, depth);
        else result.addContactPoint(-upWorld, point, depth);
    }
}

bool SamePose(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}
bool SameRot(Quaternion a, Quaternion b) {
    return std::fabs(a.x - b.x) < 1e-7f && std::fabs(a.y - b.y) < 1e-7f && std::fabs(a.z - b.z) < 1e-7f &&
           std::fabs(a.w - b.w) < 1e-7f;
}
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Queries in one phase of one frame share one sync: (frame, fixed step) changes between phases.
std::uint64_t SyncKeyNow() {
    const TimeState& t = Engine::Current().TimeData();
    return (static_cast<std::uint64_t>(t.frameCount) << 32) ^ static_cast<std::uint64_t>(t.fixedStepCount);
}

Vector3 AbsScale(Vector3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// World pose of a collider's shape whose transform's lossy scale is `scale`: its transform with the
// centre offset, scaled.
void ColliderPoseAtScale(const Collider& c, const Collider::Shape& shape, Vector3 scale, Vector3& pos, Quaternion& rot) {
    Transform& t = c.GetTransform();
    pos = t.Position();
    rot = t.Rotation();
    if (shape.kind != Collider::ShapeKind::Heightfield)
        pos = pos + rot * Vector3::Scale(shape.center, scale);
}

void ColliderPose(const Collider& c, const Collider::Shape& shape, Vector3& pos, Quaternion& rot, Vector3& scale) {
    scale = c.GetTransform().LossyScale();
    ColliderPoseAtScale(c, shape, scale, pos, rot);
}

BodyRec* BodyOf(const btCollisionObject* obj) {
    return obj->getUserIndex() == kBody ? static_cast<BodyRec*>(obj->getUserPointer()) : nullptr;
}
ColliderRec* StandaloneOf(const btCollisionObject* obj) {
    return obj->getUserIndex() == kStandaloneCollider ? static_cast<ColliderRec*>(obj->getUserPointer()) : nullptr;
}

} // namespace

namespace physics_detail {

namespace {

// A compound's part tested against a trigger.
bool PartAgainstTrigger(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
    auto trigger = [](const btCollisionObjectWrapper* w) {
        const ColliderRec* c = StandaloneOf(w->getCollisionObject());
        return c && c->trigger;
    };
    return (a->m_parent && trigger(b)) || (b->m_parent && trigger(a));
}

// The test of a compound's part against a trigger, passed over while nobody hears the pair once it
// has begun, as the dispatcher does for a pair of two objects. The compound still makes this test,
// and with it the part's contact record, when their boxes meet, refreshes the record's points and
// frees it when the boxes part, so every other record keeps its place.
class PartAgainstTriggerTest final : public btCollisionAlgorithm {
public:
    PartAgainstTriggerTest(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm* test,
                           const PhysicsWorld::Impl& world)
        : btCollisionAlgorithm(info), test_(test), world_(world) {}
    ~PartAgainstTriggerTest() override {
        test_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(test_);
    }
    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        if (begun_ && world_.Unheard(body0->getCollisionObject(), body1->getCollisionObject())) return;
        begun_ = true;
        test_->processCollision(body0, body1, info, result);
    }
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                   btManifoldResult* result) override {
        return test_->calculateTimeOfImpact(body0, body1, info, result);
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override { test_->getAllContactManifolds(manifolds); }

private:
    btCollisionAlgorithm* test_;
    const PhysicsWorld::Impl& world_;
    bool begun_ = false;
};

// The library's test of a compound against one other shape, able to tell when it holds no test of
// any of the compound's parts. It makes a part's test when the part's box meets the other shape's,
// and frees it when they part; holding none while the two objects' boxes lie apart, it would make
// none, and so do nothing at all.
class CompoundTest final : public btCompoundCollisionAlgorithm {
public:
    using btCompoundCollisionAlgorithm::btCompoundCollisionAlgorithm;

    bool HoldsNoPartTest(const btCollisionObject* body0, const btCollisionObject* body1) const {
        const btCollisionObject* compound = m_isSwapped ? body1 : body0;
        if (static_cast<const btCompoundShape*>(compound->getCollisionShape())->getUpdateRevision() !=
            m_compoundShapeRevision)
            return false;
        for (int i = 0; i < m_childCollisionAlgorithms.size(); ++i)
            if (m_childCollisionAlgorithms[i]) return false;
        return true;
    }
};
AlgorithmCreate<CompoundTest, false> compoundTestCreate;
AlgorithmCreate<CompoundTest, true> swappedCompoundTestCreate;

// Every object's broadphase box holds its shape's box with the library's contact margin around it,
// from the step's own update of the moving boxes and the world's update of every box it places: two
// that lie apart hold shapes whose boxes lie apart by twice that margin, far beyond rounding, and a
// compound's box holds each of its parts' boxes.
bool BoxesApart(const btBroadphasePair& pair) {
    const btBroadphaseProxy& p0 = *pair.m_pProxy0;
    const btBroadphaseProxy& p1 = *pair.m_pProxy1;
    return !TestAabbAgainstAabb2(p0.m_aabbMin, p0.m_aabbMax, p1.m_aabbMin, p1.m_aabbMax);
}

// A compound's test that holds no test of its parts, its box apart from the other's: the pair waits
// in the pair cache for the broadphase's clean-up. A body too large for the broadphase is left out of
// its box updates, and so is not taken.
bool IdleCompoundPair(const btBroadphasePair& pair, const btCollisionObject* a, const btCollisionObject* b) {
    if (a->getCollisionShape()->isCompound() == b->getCollisionShape()->isCompound()) return false;
    if (a->getActivationState() == DISABLE_SIMULATION || b->getActivationState() == DISABLE_SIMULATION) return false;
    if (typeid(*pair.m_algorithm) != typeid(CompoundTest) || !BoxesApart(pair)) return false;
    return static_cast<const CompoundTest*>(pair.m_algorithm)->HoldsNoPartTest(a, b);
}

} // namespace

class Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl* world) : btCollisionDispatcher(config), world_(world) {
        setNearCallback(&NearCallback);
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return world_->ObjectsMayTouch(a, b);
    }
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                        btPersistentManifold* shared, ebtDispatcherQueryType type) override {
        btCollisionAlgorithm* test = btCollisionDispatcher::findAlgorithm(body0, body1, shared, type);
        if (!test || type != BT_CONTACT_POINT_ALGORITHMS || !PartAgainstTrigger(body0, body1)) return test;
        btCollisionAlgorithmConstructionInfo info(this, 0);
        info.m_manifold = shared;
        return new (allocateCollisionAlgorithm(sizeof(PartAgainstTriggerTest))) PartAgainstTriggerTest(info, test, *world_);
    }

private:
    // A trigger pair nobody hears is not tested again once its test has begun. Its contacts are never
    // read, and its contact record is kept: made and freed as before, it leaves the order of every
    // other record, and with it the solver's order, as it was. A compound makes and frees the records
    // of its parts while it is tested, so its pairs are always tested; a part's own test against a
    // trigger is passed over in the same way (above).
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (pair.m_algorithm && !a->getCollisionShape()->isCompound() && !b->getCollisionShape()->isCompound() &&
            static_cast<Dispatcher&>(dispatcher).world_->Unheard(a, b))
            return;
        // A compound apart from the other side, holding no test of its parts, has nothing to test.
        if (pair.m_algorithm && IdleCompoundPair(pair, a, b)) return;
        defaultNearCallback(pair, dispatcher, info);
    }

    PhysicsWorld::Impl* world_;
};

// Keeps pairs of two static colliders out of the pair cache; every other rule can change while a
// pair exists, so the dispatcher checks those each step.
class OverlapFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        ColliderRec* ca = StandaloneOf(a);
        ColliderRec* cb = StandaloneOf(b);
        if (ca && cb && !ca->body && !cb->body) return false;
        return true;
    }
};

// The library sweeps a body along a long step only when the body is one convex shape, and ours are
// compounds of their parts: this world sweeps them itself, as the library does its own. A sweep
// looks from where everything stood as the step began, meets only what the body's part may touch
// and what pushes back, and ends the body's step where its sphere first meets something it moves
// towards; the step's contacts then hold it there.
class SweepingWorld final : public btDiscreteDynamicsWorld {
public:
    SweepingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config, PhysicsWorld::Impl& world)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), world_(world) {}

protected:
    // A standalone collider moves only where the world places it, and its box is computed there: once
    // it holds that box, the step's update of every moving box only has to keep it.
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* obj = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !obj->isActive()) continue;
            ColliderRec* standalone = StandaloneOf(obj);
            if (standalone && standalone->boxHeld) {
                world_.broadphase->KeepBox(obj->getBroadphaseHandle(), m_dispatcher1);
                continue;
            }
            updateSingleAabb(obj);
            if (standalone) standalone->boxHeld = true;
        }
    }

    void integrateTransforms(btScalar timeStep) override {
        stopped_.clear();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            if (!body.isActive() || body.isStaticOrKinematicObject() || !body.getCcdSquareMotionThreshold() ||
                !body.getCollisionShape()->isCompound() || body.getUserIndex() != kBody)
                continue;
            btTransform next;
            body.predictIntegratedTransform(timeStep, next);
            if ((next.getOrigin() - body.getWorldTransform().getOrigin()).length2() <= body.getCcdSquareMotionThreshold())
                continue;
            const btScalar fraction = SweptFraction(body, next);
            if (fraction < 1) stopped_.push_back({&body, body.getWorldTransform(), fraction});
        }
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        for (const Stopped& s : stopped_) {
            s.body->setWorldTransform(s.from);
            btTransform at;
            s.body->predictIntegratedTransform(timeStep * s.fraction, at);
            s.body->setHitFraction(0);
            s.body->proceedToTransform(at);
        }
    }

private:
    struct Stopped {
        btRigidBody* body;
        btTransform from;
        btScalar fraction;
    };

    // The library's own sweep of a body (its "closest not me" search), with the part's rules.
    struct PartSweep : btCollisionWorld::ClosestConvexResultCallback {
        const PhysicsWorld::Impl* world = nullptr;
        const btCollisionObject* me = nullptr;
        const ColliderRec* part = nullptr;
        btScalar allowedPenetration = 0;
        PartSweep(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return other != me && ClosestConvexResultCallback::needsCollision(proxy) && world->ObjectsMayTouch(me, other);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
            if (r.m_hitCollisionObject == me || !r.m_hitCollisionObject->hasContactResponse()) return 1;
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const ColliderRec* other = world->ColliderOf(r.m_hitCollisionObject, child);
            if (!other || other->trigger || (part && !world->CollidersMayTouch(part, other))) return 1;
            // Moving away from the surface, or only just into it, is no hit.
            const btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                                   : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (normal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
        }
    };

    btScalar SweptFraction(btRigidBody& body, const btTransform& next) {
        const btTransform& from = body.getWorldTransform();
        PartSweep sweep(from.getOrigin(), next.getOrigin());
        sweep.world = &world_;
        sweep.me = &body;
        sweep.part = static_cast<const BodyRec*>(body.getUserPointer())->sweepPart;
        sweep.allowedPenetration = getDispatchInfo().m_allowedCcdPenetration;
        sweep.m_collisionFilterGroup = body.getBroadphaseProxy()->m_collisionFilterGroup;
        sweep.m_collisionFilterMask = body.getBroadphaseProxy()->m_collisionFilterMask;
        btSphereShape sphere(body.getCcdSweptSphereRadius());
        convexSweepTest(&sphere, from, btTransform(from.getBasis(), next.getOrigin()), sweep);
        return sweep.hasHit() ? sweep.m_closestHitFraction : 1;
    }

    PhysicsWorld::Impl& world_;
    std::vector<Stopped> stopped_;
};

PhysicsWorld::Impl& WorldOf(PhysicsWorld* world) {
    return world ? world->Internal() : PhysicsWorld::Get().Internal();
}

namespace {
// Where an object of the world keeps its entry in the tree of solids.
btDbvtNode** SolidLeafSlot(void* client) {
    auto* obj = static_cast<btCollisionObject*>(client);
    if (obj->getUserIndex() == kBody) return &static_cast<BodyRec*>(obj->getUserPointer())->solidLeaf;
    if (obj->getUserIndex() == kStandaloneCollider) return &static_cast<ColliderRec*>(obj->getUserPointer())->solidLeaf;
    return nullptr;
}
} // namespace

QueryBroadphase::QueryBroadphase() { m_paircache->setInternalGhostPairCallback(&pairIndex_); }

btBroadphasePair* QueryBroadphase::PairIndex::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    partners[proxy0].push_back(proxy1);
    partners[proxy1].push_back(proxy0);
    return nullptr;
}

void* QueryBroadphase::PairIndex::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                                        btDispatcher*) {
    Unlink(proxy0, proxy1);
    Unlink(proxy1, proxy0);
    return nullptr;
}

// The cache reports each pair it drops through removeOverlappingPair; this is the interface's form
// for all of a proxy's at once.
void QueryBroadphase::PairIndex::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher*) {
    auto it = partners.find(proxy);
    if (it == partners.end()) return;
    for (const btBroadphaseProxy* partner : it->second) Unlink(partner, proxy);
    partners.erase(it);
}

void QueryBroadphase::PairIndex::Unlink(const btBroadphaseProxy* from, const btBroadphaseProxy* partner) {
    auto it = partners.find(from);
    if (it == partners.end()) return;
    std::vector<btBroadphaseProxy*>& list = it->second;
    if (auto at = std::find(list.begin(), list.end(), partner); at != list.end()) {
        *at = list.back();
        list.pop_back();
    }
    if (list.empty()) partners.erase(it);
}

void QueryBroadphase::PairsOf(const btBroadphaseProxy* proxy, std::vector<btBroadphasePair*>& into) {
    into.clear();
    auto it = pairIndex_.partners.find(proxy);
    if (it == pairIndex_.partners.end()) return;
    auto* self = const_cast<btBroadphaseProxy*>(proxy);
    for (btBroadphaseProxy* partner : it->second)
        if (btBroadphasePair* pair = m_paircache->findPair(self, partner)) into.push_back(pair);
    // The pairs are entries of one array.
    std::sort(into.begin(), into.end());
}

btBroadphaseProxy* QueryBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                             collisionFilterMask, dispatcher);
    auto* obj = static_cast<btCollisionObject*>(userPtr);
    btDbvtNode** slot = SolidLeafSlot(userPtr);
    if (!slot) return proxy;
    if (obj->getUserIndex() == kStandaloneCollider &&
        (static_cast<const ColliderRec*>(obj->getUserPointer())->trigger || FieldSide(obj)))
        return proxy;
    *slot = solids_.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    return proxy;
}

void QueryBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (btDbvtNode** slot = SolidLeafSlot(proxy->m_clientObject); slot && *slot) {
        solids_.remove(*slot);
        *slot = nullptr;
    }
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

namespace {
bool SameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0; }
} // namespace

void QueryBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    auto& moved = *static_cast<btDbvtProxy*>(proxy);
    if (moved.stage != STAGECOUNT && SameBits(aabbMin, moved.m_aabbMin) && SameBits(aabbMax, moved.m_aabbMax)) {
        Restage(moved, aabbMin, aabbMax);
        return;
    }
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    if (btDbvtNode** slot = SolidLeafSlot(proxy->m_clientObject); slot && *slot) {
        btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
        solids_.update(*slot, box, btVector3(0, 0, 0), gDbvtMargin);
    }
}

void QueryBroadphase::KeepBox(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    const auto& held = *static_cast<const btDbvtProxy*>(proxy);
    const btVector3 aabbMin = held.m_aabbMin, aabbMax = held.m_aabbMax;
    setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

// Most boxes handed over in a step are the ones the proxies already hold: a still body, a kinematic
// body that the step does not move, a trigger the world placed earlier in the frame. For a proxy in
// the moving set the library's own update of such a box finds it inside the proxy's tree entry (and
// the tree of solids' entry, set to the same box), so it changes no tree and tests no pair: it only
// counts the call and moves the proxy to the head of the current stage's list, which decides when,
// and in which order, proxies that stop moving go over to the fixed set. Doing just that keeps every
// tree and every pair as the library's update would.
void QueryBroadphase::Restage(btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax) {
    ++m_updates_call;
    btDbvtProxy*& from = m_stageRoots[proxy.stage];
    if (proxy.links[0]) proxy.links[0]->links[1] = proxy.links[1];
    else from = proxy.links[1];
    if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
    proxy.m_aabbMin = aabbMin;
    proxy.m_aabbMax = aabbMax;
    proxy.stage = m_stageCurrent;
    btDbvtProxy*& to = m_stageRoots[m_stageCurrent];
    proxy.links[0] = nullptr;
    proxy.links[1] = to;
    if (to) to->links[0] = &proxy;
    to = &proxy;
}

void QueryBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    solids_.optimizeIncremental(1 + solids_.m_leaves / 100);
}

void QueryBroadphase::RayTestSolids(const btVector3& from, btBroadphaseRayCallback& callback) {
    struct Tester : btDbvt::ICollide {
        btBroadphaseRayCallback& callback;
        explicit Tester(btBroadphaseRayCallback& c) : callback(c) {}
        void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    } tester(callback);
    solids_.rayTestInternal(solids_.m_root, from, from, callback.m_rayDirectionInverse, callback.m_signs,
                            callback.m_lambda_max, btVector3(0, 0, 0), btVector3(0, 0, 0), stack_, tester);
}

// One walk for the rays together, over the nodes that the box around all of their stretches meets.
// A ray's own walk reaches a leaf only through nodes whose boxes its stretch crosses, and each of them
// holds the leaf's box: a leaf box a ray crosses (the library's test only grows with the box, also in
// rounding) lies in nodes the common box meets, widened here well past rounding. At a leaf each ray
// takes its own test, so each meets the leaves of its own walk, in that walk's order.
void QueryBroadphase::RayTestSolidsEach(btBroadphaseRayCallback* const* callbacks, const btVector3* froms,
                                        const btVector3* ends, int count) {
    if (count <= 0 || !solids_.m_root) return;
    btVector3 lo = froms[0], hi = froms[0];
    for (int i = 0; i < count; ++i)
        for (const btVector3& p : {froms[i], ends[i]}) {
            lo.setMin(p);
            hi.setMax(p);
        }
    const btScalar span = std::max({std::fabs(lo.x()), std::fabs(lo.y()), std::fabs(lo.z()), std::fabs(hi.x()),
                                    std::fabs(hi.y()), std::fabs(hi.z())});
    const btVector3 widen(0.01f + 1e-5f * span, 0.01f + 1e-5f * span, 0.01f + 1e-5f * span);
    const btDbvtVolume common = btDbvtVolume::FromMM(lo - widen, hi + widen);
    stack_.resize(0);
    stack_.push_back(solids_.m_root);
    while (stack_.size() > 0) {
        const btDbvtNode* node = stack_[stack_.size() - 1];
        stack_.pop_back();
        if (!Intersect(node->volume, common)) continue;
        if (node->isinternal()) {
            stack_.push_back(node->childs[0]);
            stack_.push_back(node->childs[1]);
            continue;
        }
        const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
        for (int i = 0; i < count; ++i) {
            btBroadphaseRayCallback& cb = *callbacks[i];
            btScalar tmin = 1.f;
            if (btRayAabb2(froms[i], cb.m_rayDirectionInverse, cb.m_signs, bounds, tmin, 0.f, cb.m_lambda_max))
                cb.process(static_cast<btBroadphaseProxy*>(node->data));
        }
    }
}

} // namespace physics_detail

// ---- world ----

PhysicsWorld::Impl::Impl() {
    for (auto& row : layerCollides) row = 0xFFFFFFFFu;
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<Dispatcher>(config.get(), this);
    broadphase = std::make_unique<QueryBroadphase>();
    filter = std::make_unique<OverlapFilter>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<SweepingWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get(), *this);
    world->setGravity(ToBt(gravity));
    world->setForceUpdateAllAabbs(false);
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE, &boxOnFieldCreate);
    dispatcher->registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &fieldOnBoxCreate);
    // A compound against any shape but another compound, as the library pairs them.
    for (int other = 0; other < MAX_BROADPHASE_COLLISION_TYPES; ++other) {
        if (other == COMPOUND_SHAPE_PROXYTYPE) continue;
        dispatcher->registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, other, &compoundTestCreate);
        dispatcher->registerCollisionCreateFunc(other, COMPOUND_SHAPE_PROXYTYPE, &swappedCompoundTestCreate);
    }
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints) {
        DetachJoint(*j);
        j->joint->world_ = nullptr;
    }
    joints.clear();
    for (auto& b : bodies) {
        if (b->inWorld) world->removeRigidBody(b->body.get());
        if (Rigidbody* rb = b->ref.Get()) {
            rb->record_ = nullptr;
            rb->world_ = nullptr;
        }
    }
    for (auto& c : colliders) {
        if (c->inWorld) world->removeCollisionObject(c->object.get());
        if (Collider* col = c->ref.Get()) {
            col->record_ = nullptr;
            col->world_ = nullptr;
        }
    }
    for (auto* w : wheels) w->world_ = nullptr;
    bodies.clear();
    colliders.clear();
    world.reset();
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    Engine& engine = Engine::Current();
    // Asked by every query and body of every frame. The world is the interface's only implementation
    // (the engine holds it through the interface so that its core stays free of the physics library).
    if (PhysicsWorldInterface* w = engine.Physics()) return static_cast<PhysicsWorld&>(*w);
    auto owned = std::make_unique<PhysicsWorld>();
    PhysicsWorld& ref = *owned;
    engine.SetPhysics(std::move(owned));
    return ref;
}

// ---- rules ----

bool PhysicsWorld::Impl::CollidersMayTouch(const ColliderRec* a, const ColliderRec* b) const {
    if (a->body && a->body == b->body) return false;
    if (!LayersCollide(a->layer, b->layer)) return false;
    if (!ignoredPairs.empty()) {
        auto key = a->id < b->id ? std::make_pair(a->id, b->id) : std::make_pair(b->id, a->id);
        if (ignoredPairs.count(key)) return false;
    }
    return true;
}

bool PhysicsWorld::Impl::ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const {
    ColliderRec* ca = StandaloneOf(a);
    ColliderRec* cb = StandaloneOf(b);
    BodyRec* ba = ca ? ca->body : BodyOf(a);
    BodyRec* bb = cb ? cb->body : BodyOf(b);
    if (!ba && !bb) return false;  // two static colliders
    if (ba == bb) return false;    // a body's trigger and the body itself
    bool trigger = (ca && ca->trigger) || (cb && cb->trigger);
    if (!trigger) {
        bool dynA = BodyOf(a) && !ba->rb->IsKinematic();
        bool dynB = BodyOf(b) && !bb->rb->IsKinematic();
        if (!dynA && !dynB) return false;
        if (!a->isActive() && !b->isActive()) return false;
    }
    if (ca && cb) return CollidersMayTouch(ca, cb);
    return true;  // compound children are filtered one by one
}

bool PhysicsWorld::Impl::Unheard(const btCollisionObject* a, const btCollisionObject* b) const {
    ColliderRec* ca = StandaloneOf(a);
    ColliderRec* cb = StandaloneOf(b);
    if (!(ca && ca->trigger) && !(cb && cb->trigger)) return false;
    BodyRec* ba = BodyOf(a);
    BodyRec* bb = BodyOf(b);
    return !(ca ? ca->heard : ba && ba->heard) && !(cb ? cb->heard : bb && bb->heard);
}

ColliderRec* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* obj, int childIndex) const {
    if (ColliderRec* c = StandaloneOf(obj)) return c;
    if (BodyRec* b = BodyOf(obj)) {
        if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[childIndex];
        if (b->solids.size() == 1) return b->solids[0];
    }
    return nullptr;
}

// ---- registration ----

ColliderRec* PhysicsWorld::Impl::AddCollider(Collider& c) {
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = &c;
    rec->transform = &c.GetTransform();
    rec->ref = Ref<Collider>(&c);
    rec->id = c.InstanceId();
    rec->layer = c.GetGameObject().Layer() & 31;
    rec->trigger = c.IsTrigger();
    ColliderRec* raw = rec.get();
    colliders.push_back(std::move(rec));
    topologyDirty = true;
    return raw;
}

void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
    auto it = std::find_if(colliders.begin(), colliders.end(), [&c](auto& r) { return r->collider == &c; });
    if (it == colliders.end()) return;
    ColliderRec* rec = it->get();
    if (rec->inWorld) world->removeCollisionObject(rec->object.get());
    rec->inWorld = false;
    if (BodyRec* b = rec->body) {
        if (!rec->trigger) {
            // The compound still points at this shape: take the body out until it is rebuilt.
            RemoveBodyFromWorld(*b);
            b->compound = std::make_unique<btCompoundShape>();
            b->body->setCollisionShape(b->compound.get());
            b->solids.clear();
            b->compoundDirty = true;
        }
        std::erase(b->triggers, rec);
        std::erase(b->solids, rec);
    }
    std::uint64_t id = rec->id;
    std::erase_if(touching, [id](auto& kv) { return kv.first.a == id || kv.first.b == id; });
    std::erase_if(fields, [rec](const auto& f) { return f.first == rec; });
    colliders.erase(it);
    topologyDirty = true;
}

BodyRec* PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
    auto rec = std::make_unique<BodyRec>();
    rec->rb = &rb;
    rec->ref = Ref<Rigidbody>(&rb);
    rec->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, rec->compound.get());
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserIndex(kBody);
    rec->body->setUserPointer(rec.get());
    Transform& t = rb.GetTransform();
    btTransform tr(ToBt(t.Rotation()), ToBt(t.Position() + t.Rotation() * rb.CenterOfMass()));
    rec->body->setWorldTransform(tr);
    rec->body->setLinearVelocity(ToBt(rb.velocity_));
    rec->body->setAngularVelocity(ToBt(rb.angularVelocity_));
    BodyRec* raw = rec.get();
    bodies.push_back(std::move(rec));
    topologyDirty = true;
    return raw;
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
    auto it = std::find_if(bodies.begin(), bodies.end(), [&rb](auto& r) { return r->rb == &rb; });
    if (it == bodies.end()) return;
    BodyRec* rec = it->get();
    for (auto& j : joints)
        if (j->body == rec) DetachJoint(*j);
    rb.velocity_ = FromBt(rec->body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(rec->body->getAngularVelocity());
    RemoveBodyFromWorld(*rec);
    for (auto& c : colliders) {
        if (c->body != rec) continue;
        if (c->inWorld) world->removeCollisionObject(c->object.get());
        c->inWorld = false;
        c->body = nullptr;
        c->childIndex = -1;
        c->shapeDirty = true;
        std::uint64_t id = c->id;
        std::erase_if(touching, [id](auto& kv) { return kv.first.a == id || kv.first.b == id; });
    }
    bodies.erase(it);
    topologyDirty = true;
}

void PhysicsWorld::Impl::AddWheel(WheelCollider& w) {
    wheels.push_back(&w);
    topologyDirty = true;
}

void PhysicsWorld::Impl::RemoveWheel(WheelCollider& w) {
    std::erase(wheels, &w);
    for (auto& b : bodies) std::erase(b->wheels, &w);
}

void PhysicsWorld::Impl::AddJoint(ConfigurableJoint& j) {
    auto rec = std::make_unique<JointRec>();
    rec->joint = &j;
    joints.push_back(std::move(rec));
    topologyDirty = true;
}

void PhysicsWorld::Impl::RemoveJoint(ConfigurableJoint& j) {
    auto it = std::find_if(joints.begin(), joints.end(), [&j](auto& r) { return r->joint == &j; });
    if (it == joints.end()) return;
    DetachJoint(**it);
    joints.erase(it);
}

// ---- bringing Bullet up to date ----

void PhysicsWorld::Impl::DetachJoint(JointRec& rec) {
    if (rec.constraint) world->removeConstraint(rec.constraint.get());
    // A body held still has gone to sleep: let go, it moves again.
    if (rec.constraint && rec.body) rec.body->body->activate(true);
    rec.constraint.reset();
    rec.body = nullptr;
}

void PhysicsWorld::Impl::AttachJoints() {
    for (auto& j : joints) {
        if (j->constraint) continue;
        Rigidbody* rb = j->joint->GetComponent<Rigidbody>();
        BodyRec* body = (rb && rb->world_ && &rb->world_->Internal() == this) ? rb->record_ : nullptr;
        if (!body || !body->inWorld) continue;
        // The frame sits at the anchor in the body's frame, which Bullet centres on the centre of
        // mass; the world side is where that frame stands now.
        const btTransform frame(btQuaternion::getIdentity(), ToBt(j->joint->anchor - rb->CenterOfMass()));
        j->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*body->body, frame);
        // Equal limits lock a motion; a lower limit above the upper one leaves it free.
        const btScalar linear = j->joint->linearMotion == ConfigurableJointMotion::Locked ? 0 : 1;
        const btScalar angular = j->joint->angularMotion == ConfigurableJointMotion::Locked ? 0 : 1;
        j->constraint->setLinearLowerLimit(btVector3(linear, linear, linear));
        j->constraint->setLinearUpperLimit(-btVector3(linear, linear, linear));
        j->constraint->setAngularLowerLimit(btVector3(angular, angular, angular));
        j->constraint->setAngularUpperLimit(-btVector3(angular, angular, angular));
        world->addConstraint(j->constraint.get());
        j->body = body;
        body->body->activate(true);
    }
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRec& rec) {
    if (!rec.inWorld) return;
    world->removeRigidBody(rec.body.get());
    rec.inWorld = false;
}

void PhysicsWorld::Impl::AddBodyToWorld(BodyRec& rec) {
    if (rec.inWorld) return;
    world->addRigidBody(rec.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rec.inWorld = true;
    // addRigidBody hands world gravity to every body; ours decides per body.
    bool gravityOn = rec.rb->UseGravity() && !rec.rb->IsKinematic();
    rec.body->setGravity(gravityOn ? ToBt(gravity) : btVector3(0, 0, 0));
}

namespace {

// The sphere about a body's centre of mass inside one of its solid parts, and how far a step may carry
// the body before a surface could slip past that part: the part's half thickness. The terrain has no
// inside, so a body carried past its surface in one step falls through it; the world sweeps this
// sphere along any longer step and ends the step where it meets something. Vehicles' hulls are thick
// enough never to step that far; a wreck's flat debris steps further than that from a few metres up.
struct Sweep {
    btScalar radius = 0, reach = 0;
    int part = -1;
};

Sweep SweepWithin(const btCompoundShape& compound) {
    Sweep best;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* shape = compound.getChildShape(i);
        const btVector3 at = compound.getChildTransform(i).invXform(btVector3(0, 0, 0));
        btScalar radius = 0, reach = 0;
        switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            radius = std::min({half.x() - std::fabs(at.x()), half.y() - std::fabs(at.y()), half.z() - std::fabs(at.z())});
            reach = std::min({half.x(), half.y(), half.z()});
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            reach = static_cast<const btSphereShape*>(shape)->getRadius();
            radius = reach - at.length();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            const int up = capsule->getUpAxis();
            btVector3 axisPoint(0, 0, 0);
            axisPoint[up] = std::clamp(at[up], -capsule->getHalfHeight(), capsule->getHalfHeight());
            reach = capsule->getRadius();
            radius = reach - (at - axisPoint).length();
            break;
        }
        default: break;
        }
        if (radius > best.radius) best = {radius, reach, i};
    }
    return best;
}

} // namespace

void PhysicsWorld::Impl::FitSweep(BodyRec& rec) {
    const Sweep sweep = rec.rb->IsKinematic() ? Sweep{} : SweepWithin(*rec.compound);
    rec.body->setCcdSweptSphereRadius(sweep.radius);
    rec.body->setCcdMotionThreshold(sweep.reach);
    rec.sweepPart = sweep.part >= 0 && sweep.part < static_cast<int>(rec.solids.size()) ? rec.solids[sweep.part] : nullptr;
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyRec& rec) {
    Rigidbody& rb = *rec.rb;
    btRigidBody& body = *rec.body;
    if (rb.IsKinematic()) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        float mass = rb.Mass() > 1e-7f ? rb.Mass() : 1e-7f;
        btVector3 inertia(0, 0, 0);
        if (rec.compound->getNumChildShapes() > 0) {
            rec.compound->calculateLocalInertia(mass, inertia);
        } else {
            inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
        }
        body.setMassProps(mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.updateInertiaTensor();
    int c = rb.Constraints();
    body.setLinearFactor(btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1, (c & FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1, (c & FreezeRotationZ) ? 0 : 1));
    body.setDamping(0, 0);
    body.setSleepingThresholds(0.1f, 0.1f);
    bool gravityOn = rb.UseGravity() && !rb.IsKinematic();
    body.setFlags(gravityOn ? (body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (body.getFlags() | BT_DISABLE_WORLD_GRAVITY));
    body.setGravity(gravityOn ? ToBt(gravity) : btVector3(0, 0, 0));
    FitSweep(rec);
    rec.massDirty = false;
}

void PhysicsWorld::Impl::RebuildShape(ColliderRec& rec) {
    Collider& c = *rec.collider;
    Collider::Shape s = c.Describe();
    Vector3 scale = AbsScale(c.GetTransform().LossyScale());
    rec.builtScale = c.GetTransform().LossyScale();
    rec.shape.reset();
    rec.meshArray.reset();
    rec.hullForMesh = false;
    rec.heightfield = s.kind == Collider::ShapeKind::Heightfield;
    auto safe = [](float v, float lo) { return (std::isfinite(v) && v > lo) ? v : lo; };
    switch (s.kind) {
    case Collider::ShapeKind::Box: {
        Vector3 half = Vector3::Scale(AbsScale(s.size), scale) * 0.5f;
        half = {safe(half.x, 0.0005f), safe(half.y, 0.0005f), safe(half.z, 0.0005f)};
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
        rec.shape = std::move(box);
        break;
    }
    case Collider::ShapeKind::Sphere: {
        float r = safe(std::fabs(s.radius) * std::max({scale.x, scale.y, scale.z}), 0.0005f);
        rec.shape = std::make_unique<btSphereShape>(r);
        break;
    }
    case Collider::ShapeKind::Capsule: {
        int axis = s.direction;
        float axisScale = scale[axis];
        float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        float r = safe(std::fabs(s.radius) * across, 0.0005f);
        float cyl = std::max(0.0f, std::fabs(s.height) * axisScale - 2 * r);
        if (!std::isfinite(cyl)) cyl = 0;
        if (axis == 0) rec.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
        else if (axis == 2) rec.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
        else rec.shape = std::make_unique<btCapsuleShape>(r, cyl);
        break;
    }
    case Collider::ShapeKind::ConvexMesh:
    case Collider::ShapeKind::TriangleMesh: {
        const auto& verts = *s.vertices;
        const auto& tris = *s.triangles;
        bool asHull = s.kind == Collider::ShapeKind::ConvexMesh || rec.body != nullptr;
        bool trianglesValid = tris.size() >= 3 && tris.size() % 3 == 0 &&
                              std::all_of(tris.begin(), tris.end(), [&verts](int i) {
                                  return i >= 0 && i < static_cast<int>(verts.size());
                              });
        if (verts.empty() || (!asHull && !trianglesValid)) {
            if (!verts.empty() || !tris.empty())
                Log::Error("MeshCollider '" + c.Name() + "': mesh has out-of-range triangle indices; no collision.");
            rec.shape = std::make_unique<btEmptyShape>();
            break;
        }
        if (asHull) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (auto& v : verts) hull->addPoint(ToBt(Vector3::Scale(v, c.GetTransform().LossyScale())), false);
            hull->recalcLocalAabb();
            hull->setMargin(0.01f);
            rec.shape = std::move(hull);
            rec.hullForMesh = true;
        } else {
            rec.meshVertices.clear();
            Vector3 ls = c.GetTransform().LossyScale();
            for (auto& v : verts) {
                Vector3 p = Vector3::Scale(v, ls);
                rec.meshVertices.insert(rec.meshVertices.end(), {p.x, p.y, p.z});
            }
            rec.meshIndices = tris;
            rec.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(rec.meshIndices.size() / 3), rec.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(verts.size()), rec.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
            rec.shape = std::make_unique<btBvhTriangleMeshShape>(rec.meshArray.get(), true);
        }
        break;
    }
    case Collider::ShapeKind::Heightfield: {
        const TerrainData* data = s.terrain;
        if (!data) {
            rec.shape = std::make_unique<btEmptyShape>();
            break;
        }
        int res = data->HeightmapResolution();
        Vector3 size = data->Size();
        rec.heights.resize(static_cast<std::size_t>(res) * res);
        float lo = 0, hi = 0;
        for (int z = 0; z < res; ++z)
            for (int x = 0; x < res; ++x) {
                float h = data->GetHeight01(x, z) * size.y * scale.y;
                rec.heights[static_cast<std::size_t>(z) * res + x] = h;
                lo = (x == 0 && z == 0) ? h : std::min(lo, h);
                hi = (x == 0 && z == 0) ? h : std::max(hi, h);
            }
        if (hi - lo < 0.001f) hi = lo + 0.001f;
        rec.fieldMid = 0.5f * (lo + hi);
        rec.cellRanges.assign(static_cast<std::size_t>(res - 1) * (res - 1) * 2, 0.0f);
        for (int z = 0; z + 1 < res; ++z)
            for (int x = 0; x + 1 < res; ++x) {
                const float* row = rec.heights.data() + static_cast<std::size_t>(z) * res + x;
                float* range = rec.cellRanges.data() + (static_cast<std::size_t>(z) * (res - 1) + x) * 2;
                range[0] = std::min(std::min(row[0], row[1]), std::min(row[res], row[res + 1])) - rec.fieldMid;
                range[1] = std::max(std::max(row[0], row[1]), std::max(row[res], row[res + 1])) - rec.fieldMid;
            }
        const int cells = res - 1, blocks = (cells + kFieldBlock - 1) / kFieldBlock;
        rec.blockRanges.assign(static_cast<std::size_t>(blocks) * blocks * 2, 0.0f);
        for (int z = 0; z < cells; ++z)
            for (int x = 0; x < cells; ++x) {
                const float* range = rec.cellRanges.data() + (static_cast<std::size_t>(z) * cells + x) * 2;
                float* block = rec.blockRanges.data() +
                               (static_cast<std::size_t>(z / kFieldBlock) * blocks + x / kFieldBlock) * 2;
                const bool first = x % kFieldBlock == 0 && z % kFieldBlock == 0;
                block[0] = first ? range[0] : std::min(block[0], range[0]);
                block[1] = first ? range[1] : std::max(block[1], range[1]);
            }
        auto field = std::make_unique<FieldShape>(res, rec.heights.data(), lo, hi, rec.cellRanges.data(),
                                                  rec.blockRanges.data());
        float cellX = size.x * scale.x / static_cast<float>(res - 1);
        float cellZ = size.z * scale.z / static_cast<float>(res - 1);
        field->setLocalScaling(btVector3(cellX, 1.0f, cellZ));
        field->buildAccelerator();
        if (cells >= 1) {
            field->Corner(0, 0, rec.fieldOrigin);
            field->Corner(cells, cells, rec.fieldFar);
            rec.fieldStepX = (rec.fieldFar.x() - rec.fieldOrigin.x()) / static_cast<float>(cells);
            rec.fieldStepZ = (rec.fieldFar.z() - rec.fieldOrigin.z()) / static_cast<float>(cells);
            field->getAabb(btTransform::getIdentity(), rec.fieldLo, rec.fieldHi);
        }
        rec.terrainVersion = data->Version();
        rec.shape = std::move(field);
        break;
    }
    }
    rec.shape->setUserPointer(&rec);
    rec.shapeDirty = false;
}

void PhysicsWorld::Impl::PlaceStandalone(ColliderRec& rec, bool force, Vector3 scale) {
    Collider& c = *rec.collider;
    Collider::Shape s = c.Describe();
    Vector3 pos;
    Quaternion rot;
    ColliderPoseAtScale(c, s, scale, pos, rot);
    rec.posedAt = Transform::ChangeClock();
    if (s.kind == Collider::ShapeKind::Heightfield && s.terrain) {
        // Bullet centres the field on its bounds; ours starts at the object's position.
        Vector3 size = s.terrain->Size();
        Vector3 ls = AbsScale(scale);
        pos = pos + rot * Vector3(size.x * ls.x * 0.5f, rec.fieldMid, size.z * ls.z * 0.5f);
    }
    if (!force && rec.poseValid && SamePose(pos, rec.lastPos) && SameRot(rot, rec.lastRot)) return;
    if (!Finite(pos)) return;
    rec.lastPos = pos;
    rec.lastRot = rot;
    rec.poseValid = true;
    rec.object->setWorldTransform(btTransform(ToBt(rot), ToBt(pos)));
    if (!rec.inWorld) return;
    world->updateSingleAabb(rec.object.get());
    rec.boxHeld = true;
}

void PhysicsWorld::Impl::RebuildBody(BodyRec& rec) {
    RemoveBodyFromWorld(rec);
    rec.compound = std::make_unique<btCompoundShape>();
    rec.solids.clear();
    rec.triggers.clear();
    Transform& bt = rec.rb->GetTransform();
    Vector3 bpos = bt.Position();
    Quaternion brot = bt.Rotation();
    Quaternion binv = Quaternion::Inverse(brot);
    for (auto& c : colliders) {
        if (c->body != &rec) continue;
        if (c->trigger) {
            rec.triggers.push_back(c.get());
            continue;
        }
        if (c->shapeDirty || !c->shape || (c->hullForMesh == false && c->collider->Describe().kind == Collider::ShapeKind::TriangleMesh))
            RebuildShape(*c);
        Collider::Shape s = c->collider->Describe();
        Vector3 pos, scale;
        Quaternion rot;
        ColliderPose(*c->collider, s, pos, rot, scale);
        Vector3 local = binv * (pos - bpos) - rec.rb->CenterOfMass();
        Quaternion lrot = binv * rot;
        c->lastPos = local;
        c->lastRot = lrot;
        c->poseValid = true;
        c->posedAt = 0;
        c->childIndex = static_cast<int>(rec.solids.size());
        c->bodyOrigin = &c->collider->GetGameObject() == &rec.rb->GetGameObject() && s.center == Vector3();
        rec.compound->addChildShape(btTransform(ToBt(lrot), ToBt(local)), c->shape.get());
        rec.solids.push_back(c.get());
    }
    rec.body->setCollisionShape(rec.compound.get());
    ApplyBodySettings(rec);
    rec.compoundDirty = false;
    AddBodyToWorld(rec);
}

void PhysicsWorld::Impl::EnsureTopology() {
    if (!topologyDirty) return;
    topologyDirty = false;
    // Colliders coming into the world or into a body may have changed layer while out of it.
    layersReadAt = ~0ull;
    triggerLayersStale = true;
    hearingReadAt = ~0ull;
    for (auto& c : colliders) {
        Rigidbody* rb = c->collider->GetComponentInParent<Rigidbody>();
        BodyRec* want = (rb && rb->world_ && &rb->world_->Internal() == this) ? rb->record_ : nullptr;
        bool triggerNow = c->collider->IsTrigger();
        if (want == c->body && triggerNow == c->trigger && !c->shapeDirty) continue;
        if (c->inWorld) world->removeCollisionObject(c->object.get());
        c->inWorld = false;
        if (c->body && !c->trigger) c->body->compoundDirty = true;
        if (want && !triggerNow) want->compoundDirty = true;
        c->body = want;
        c->trigger = triggerNow;
        c->shapeDirty = true;
        c->childIndex = -1;
        c->poseValid = false;
        c->posedAt = 0;
    }
    for (auto& b : bodies) {
        b->wheels.clear();
        if (b->compoundDirty) RebuildBody(*b);
        else if (!b->inWorld) AddBodyToWorld(*b);
    }
    for (auto& c : colliders) {
        bool standalone = !c->body || c->trigger;
        if (!standalone) continue;
        if (c->inWorld && !c->shapeDirty) continue;
        if (c->inWorld) world->removeCollisionObject(c->object.get());
        c->inWorld = false;
        RebuildShape(*c);
        if (!c->object) c->object = std::make_unique<btCollisionObject>();
        c->object->setCollisionShape(c->shape.get());
        c->object->setUserIndex(kStandaloneCollider);
        c->object->setUserPointer(c.get());
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c->object->setCollisionFlags(flags);
        // Still colliders sleep: a resting body beside them costs nothing.
        c->object->forceActivationState(c->trigger && c->body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        PlaceStandalone(*c, true, c->transform->LossyScale());
        world->addCollisionObject(c->object.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
        c->inWorld = true;
        c->boxHeld = false;
    }
    fields.clear();
    for (auto& c : colliders)
        if (const int side = c->inWorld ? FieldSide(c->object.get()) : 0) fields.emplace_back(c.get(), side);
    for (auto* w : wheels) {
        Rigidbody* rb = w->GetComponentInParent<Rigidbody>();
        if (rb && rb->record_ && rb->world_ && &rb->world_->Internal() == this) rb->record_->wheels.push_back(w);
    }
}

void PhysicsWorld::Impl::ForgetPairsOf(btCollisionObject* object) {
    if (!object || !object->getBroadphaseHandle()) return;
    // The library's own clean-up does the same in the same order, but by a walk over every pair of
    // the world: with many vehicles that walk dominated a body's stop.
    broadphase->PairsOf(object->getBroadphaseHandle(), pairScratch);
    btOverlappingPairCache* cache = broadphase->getOverlappingPairCache();
    for (btBroadphasePair* pair : pairScratch) cache->cleanOverlappingPair(*pair, dispatcher.get());
}

void PhysicsWorld::Impl::ForgetAllPairs() {
    for (auto& b : bodies)
        if (b->inWorld) ForgetPairsOf(b->body.get());
    for (auto& c : colliders)
        if (c->inWorld) ForgetPairsOf(c->object.get());
}

void PhysicsWorld::Impl::SyncTransforms(bool forStep, float dt) {
    EnsureTopology();
    const bool readLayers = layersReadAt != SceneObject::LayerChanges();
    layersReadAt = SceneObject::LayerChanges();
    for (auto& bp : bodies) {
        BodyRec& rec = *bp;
        if (!rec.inWorld) continue;
        Rigidbody& rb = *rec.rb;
        Transform& t = rb.GetTransform();
        if (forStep && (rec.hasMovePosition || rec.hasMoveRotation)) {
            if (rec.hasMovePosition) t.SetPosition(rec.movePosition);
            if (rec.hasMoveRotation) t.SetRotation(rec.moveRotation);
            rec.hasMovePosition = rec.hasMoveRotation = false;
        }
        bool rescaled = false;
        if (!rec.readAt || t.ChangedSince(rec.readAt)) {
            rec.readPos = t.Position();
            rec.readRot = t.Rotation();
            const Vector3 scale = t.LossyScale();
            rescaled = rec.readAt && !SamePose(scale, rec.readScale);
            rec.readScale = scale;
            rec.readAt = Transform::ChangeClock();
        }
        const Vector3 pos = rec.readPos;
        const Quaternion rot = rec.readRot;
        if (!Finite(pos)) continue;
        btRigidBody& body = *rec.body;
        bool moved = !rec.written || !SamePose(pos, rec.writtenPos) || !SameRot(rot, rec.writtenRot);
        Vector3 com = rb.CenterOfMass();
        if (rb.IsKinematic()) {
            // Bullet derives a kinematic body's velocity from its move during the step.
            (void)forStep;
            (void)dt;
            if (moved) {
                const btTransform pose(ToBt(rot), ToBt(pos + rot * com));
                body.setWorldTransform(pose);
                // Its first pose is where it was placed, not a move: without this the step reads the
                // jump from where the body was made as a velocity, and its wheels spin up from it.
                if (!rec.written) body.setInterpolationWorldTransform(pose);
                rec.writtenPos = pos;
                rec.writtenRot = rot;
                rec.written = true;
                world->updateSingleAabb(&body);
            }
        } else if (moved) {
            body.setWorldTransform(btTransform(ToBt(rot), ToBt(pos + rot * com)));
            body.activate(true);
            rec.writtenPos = pos;
            rec.writtenRot = rot;
            rec.written = true;
            world->updateSingleAabb(&body);
        }
        // Children that moved against the body (turrets) and layer changes.
        bool childMoved = false;
        Quaternion inv = Quaternion::Inverse(rot);
        bool anyLayerChange = false;
        for (ColliderRec* c : rec.solids) {
            if (readLayers) {
                const int layer = c->collider->GetGameObject().Layer() & 31;
                if (layer != c->layer) {
                    c->layer = layer;
                    anyLayerChange = true;
                }
            }
            if (c->bodyOrigin) continue;
            // The body is among the collider's parents: while nothing between them moved and the
            // body kept its scale, the child sits where it sat against the body, however the body
            // moved (a new centre of mass rebuilds the body, which reads every child afresh). Read
            // again from the world placements, a still child would shift by their rounding.
            if (c->posedAt && !rescaled && !c->transform->ChangedSince(c->posedAt, &t)) continue;
            Collider::Shape s = c->collider->Describe();
            Vector3 cpos, cscale;
            Quaternion crot;
            ColliderPose(*c->collider, s, cpos, crot, cscale);
            if (!SamePose(cscale, c->builtScale)) {
                c->shapeDirty = true;
                rec.compoundDirty = true;
                topologyDirty = true;
                continue;
            }
            c->posedAt = Transform::ChangeClock();
            Vector3 local = inv * (cpos - pos) - com;
            Quaternion lrot = inv * crot;
            if (SamePose(local, c->lastPos) && SameRot(lrot, c->lastRot)) continue;
            c->lastPos = local;
            c->lastRot = lrot;
            rec.compound->updateChildTransform(c->childIndex, btTransform(ToBt(lrot), ToBt(local)), false);
            childMoved = true;
        }
        if (childMoved) {
            rec.compound->recalculateLocalAabb();
            FitSweep(rec);
            world->updateSingleAabb(&body);
        }
        if (anyLayerChange) ForgetPairsOf(&body);
    }
    if (topologyDirty) EnsureTopology();
    for (auto& cp : colliders) {
        ColliderRec& c = *cp;
        if (!c.inWorld) continue;
        if (readLayers) {
            const int layer = c.collider->GetGameObject().Layer() & 31;
            if (layer != c.layer) {
                c.layer = layer;
                ForgetPairsOf(c.object.get());
                triggerLayersStale = true;
            }
        }
        // Most of a map stands still, and a terrain's heights can change under a still transform.
        bool newHeights = false;
        if (c.heightfield) {
            const Collider::Shape s = c.collider->Describe();
            newHeights = s.terrain && s.terrain->Version() != c.terrainVersion;
        }
        if (!newHeights && c.posedAt && !c.transform->ChangedSince(c.posedAt)) continue;
        const Vector3 scale = c.transform->LossyScale();
        if (newHeights || !SamePose(scale, c.builtScale)) {
            c.shapeDirty = true;
            topologyDirty = true;
            continue;
        }
        PlaceStandalone(c, false, scale);
    }
    if (topologyDirty) EnsureTopology();
    if (hearingReadAt != SceneObject::TriggerHearingChanges()) ReadHearing();
    syncKey = SyncKeyNow();
}

std::uint32_t PhysicsWorld::Impl::TriggerLayers() {
    if (triggerLayersStale) {
        triggerLayers = 0;
        for (const auto& c : colliders)
            if (c->inWorld && c->trigger) triggerLayers |= 1u << c->layer;
        triggerLayersStale = false;
    }
    return triggerLayers;
}

void PhysicsWorld::Impl::ReadHearing() {
    hearingReadAt = SceneObject::TriggerHearingChanges();
    for (auto& b : bodies) b->heard = false;
    // Trigger messages go to a collider's object and to its body's.
    for (auto& c : colliders) {
        c->heard = c->collider->GetGameObject().HearsTriggers() || (c->body && c->body->rb->GetGameObject().HearsTriggers());
        if (c->heard && c->body && !c->trigger) c->body->heard = true;
    }
}

void PhysicsWorld::Impl::SyncForQuery() {
    if (SyncKeyNow() == syncKey && !topologyDirty) return;
    SyncTransforms(false, 0);
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& bp : bodies) {
        BodyRec& rec = *bp;
        if (!rec.inWorld || rec.rb->IsKinematic() || !rec.body->isActive()) continue;
        const btTransform& tr = rec.body->getWorldTransform();
        Quaternion rot = Quaternion::Normalize(FromBt(tr.getRotation()));
        Vector3 pos = FromBt(tr.getOrigin()) - rot * rec.rb->CenterOfMass();
        if (!Finite(pos)) continue;
        Transform& t = rec.rb->GetTransform();
        t.SetPosition(pos);
        t.SetRotation(rot);
        rec.writtenPos = t.Position();
        rec.writtenRot = t.Rotation();
        rec.written = true;
    }
}

void PhysicsWorld::Impl::CollectTouching() {
    std::map<PairKey, TouchPair> now;
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!ObjectsMayTouch(o0, o1) || Unheard(o0, o1)) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            ColliderRec* c0 = ColliderOf(o0, pt.m_index0);
            ColliderRec* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !CollidersMayTouch(c0, c1)) continue;
            bool trigger = c0->trigger || c1->trigger;
            if (trigger && !c0->heard && !c1->heard) continue;
            if (!trigger) {
                bool dyn0 = c0->body && !c0->body->rb->IsKinematic();
                bool dyn1 = c1->body && !c1->body->rb->IsKinematic();
                if (!dyn0 && !dyn1) continue;
            }
            bool swap = c0->id > c1->id;
            ColliderRec* a = swap ? c1 : c0;
            ColliderRec* b = swap ? c0 : c1;
            PairKey key{a->id, b->id};
            auto [it, fresh] = now.try_emplace(key);
            TouchPair& tp = it->second;
            if (fresh) {
                tp.a = a->ref;
                tp.b = b->ref;
                tp.trigger = trigger;
                if (!trigger) {
                    auto vel = [](ColliderRec* c, const btVector3& p) {
                        if (!c->body) return btVector3(0, 0, 0);
                        const BodyRec& br = *c->body;
                        return br.preLinear + br.preAngular.cross(p - br.preCom);
                    };
                    btVector3 p = pt.getPositionWorldOnB();
                    tp.relativeVelocity = FromBt(vel(b, p) - vel(a, p));
                }
            }
            if (trigger) continue;
            Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 to body 0; ours from the other side to this one.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            if (swap) normal = -normal;
            tp.contacts.push_back(ContactPoint{point, normal, a->collider, b->collider, pt.getDistance()});
        }
    }
    pending.clear();
    for (auto& [key, pair] : touching)
        if (!now.count(key)) pending.push_back({EventKind::Exit, pair});
    for (auto& [key, pair] : now) pending.push_back({touching.count(key) ? EventKind::Stay : EventKind::Enter, pair});
    touching = std::move(now);
}

// ---- step ----

// The torques of this step (wheels pushing off-centre, game code's twists) turn into spin here,
// under the body's angular speed limit: left to the solver they would reach it unclamped, and a
// body spinning far past its limit drives its far corners into the ground at such speed that the
// contact throws the whole body into the air.
void PhysicsWorld::Impl::SpinWithinLimit(float dt) {
    for (auto& bp : bodies) {
        BodyRec& rec = *bp;
        if (!rec.inWorld || rec.rb->IsKinematic() || !rec.body->isActive()) continue;
        btRigidBody& body = *rec.body;
        const btVector3 torque = body.getTotalTorque();
        if (torque.isZero()) continue;
        const btVector3 force = body.getTotalForce();
        btVector3 av = body.getAngularVelocity() + (body.getInvInertiaTensorWorld() * torque) * body.getAngularFactor() * dt;
        const float maxAv = rec.rb->MaxAngularVelocity();
        if (maxAv >= 0 && av.length() > maxAv) av = av.normalized() * maxAv;
        body.clearForces();
        body.applyCentralForce(force);
        body.setAngularVelocity(av);
    }
}

// The boxes the world's queries see between steps. A step moves only bodies: colliders of their own
// (still ones, and triggers following a body) stand where the last sync placed them, and their boxes
// with them. Nor does it move a kinematic body, whose box it computed as it began: that box is kept.
// Bodies are taken in the world's own order, as its own update of every box would.
void PhysicsWorld::Impl::UpdateMovedAabbs() {
    const btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* obj = objects[i];
        if (obj->getUserIndex() == kStandaloneCollider || !obj->isActive()) continue;
        if (obj->isKinematicObject()) broadphase->KeepBox(obj->getBroadphaseHandle(), dispatcher.get());
        else world->updateSingleAabb(obj);
    }
}

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    if (!(dt > 0) || !std::isfinite(dt)) return;
    ActiveScope scope(&w);
    w.lastStepDt = dt;
    w.SyncTransforms(true, dt);
    w.AttachJoints();
    for (auto& bp : w.bodies) {
        BodyRec& rec = *bp;
        if (!rec.inWorld || rec.rb->IsKinematic() || !rec.body->isActive()) continue;
        btRigidBody& body = *rec.body;
        // Drag as the engine defines it: v / (1 + drag * dt) each step, so very large drags stop a
        // body almost at once instead of reversing it.
        body.setLinearVelocity(body.getLinearVelocity() * (1.0f / (1.0f + std::max(0.0f, rec.rb->Drag()) * dt)));
        btVector3 av = body.getAngularVelocity() * (1.0f / (1.0f + std::max(0.0f, rec.rb->AngularDrag()) * dt));
        float maxAv = rec.rb->MaxAngularVelocity();
        if (av.length() > maxAv && maxAv >= 0) av = av.normalized() * maxAv;
        body.setAngularVelocity(av);
    }
    w.StepWheels(dt);
    w.SpinWithinLimit(dt);
    for (auto& bp : w.bodies) {
        bp->preLinear = bp->body->getLinearVelocity();
        bp->preAngular = bp->body->getAngularVelocity();
        bp->preCom = bp->body->getCenterOfMassPosition();
    }
    w.world->stepSimulation(dt, 0, dt);
    w.UpdateMovedAabbs();
    w.WriteBack();
    w.CollectTouching();
    w.syncKey = ~0ull;
}

void PhysicsWorld::DispatchCallbacks() {
    Impl& w = *impl_;
    auto events = std::move(w.pending);
    w.pending.clear();
    auto deliver = [&](Collider& self, const char* what, bool triggerMessage, const std::function<void(Component&)>& call) {
        SceneObject* objects[2] = {&self.GetGameObject(), nullptr};
        if (Rigidbody* rb = self.AttachedRigidbody(); rb && &rb->GetGameObject() != objects[0]) objects[1] = &rb->GetGameObject();
        for (SceneObject* obj : objects) {
            if (!obj) continue;
            std::vector<Ref<Component>> comps;
            for (Component* comp : obj->ComponentsWhere([triggerMessage](const Component& c) {
                     return triggerMessage ? c.AsTriggerReceiver() != nullptr : c.TakesCollisionMessages();
                 }))
                comps.emplace_back(comp);
            for (auto& ref : comps) {
                Component* comp = ref.Get();
                if (!comp || !comp->IsActiveAndEnabled() || comp->GetGameObject().IsDestroyMarked()) continue;
                SafeCall(*comp, what, [&] { call(*comp); });
            }
        }
    };
    for (auto& ev : events) {
        Collider* a = ev.pair.a.Get();
        Collider* b = ev.pair.b.Get();
        if (!a || !b) continue;
        if (ev.pair.trigger) {
            const char* name = ev.kind == EventKind::Enter ? "OnTriggerEnter" : ev.kind == EventKind::Stay ? "OnTriggerStay" : "OnTriggerExit";
            auto call = [&ev](Collider& other) {
                return [&ev, &other](Component& comp) {
                    TriggerReceiver& receiver = *comp.AsTriggerReceiver();
                    if (ev.kind == EventKind::Enter) receiver.OnTriggerEnter(other);
                    else if (ev.kind == EventKind::Stay) receiver.OnTriggerStay(other);
                    else receiver.OnTriggerExit(other);
                };
            };
            deliver(*a, name, true, call(*b));
            if (ev.pair.a.Get() && ev.pair.b.Get()) deliver(*b, name, true, call(*a));
            continue;
        }
        const char* name = ev.kind == EventKind::Enter ? "OnCollisionEnter" : ev.kind == EventKind::Stay ? "OnCollisionStay" : "OnCollisionExit";
        auto describe = [](Collider& other, Vector3 relVel) {
            Collision col;
            col.collider = &other;
            col.rigidbody = other.AttachedRigidbody();
            col.transform = col.rigidbody ? &col.rigidbody->GetTransform() : &other.GetTransform();
            col.gameObject = &other.GetGameObject();
            col.relativeVelocity = relVel;
            return col;
        };
        Collision forA = describe(*b, ev.pair.relativeVelocity);
        forA.contacts = ev.pair.contacts;
        Collision forB = describe(*a, -ev.pair.relativeVelocity);
        for (const ContactPoint& cp : ev.pair.contacts)
            forB.contacts.push_back(ContactPoint{cp.point, -cp.normal, cp.otherCollider, cp.thisCollider, cp.separation});
        auto call = [&ev](const Collision& col) {
            return [&ev, &col](Component& comp) {
                if (ev.kind == EventKind::Enter) comp.OnCollisionEnter(col);
                else if (ev.kind == EventKind::Stay) comp.OnCollisionStay(col);
                else comp.OnCollisionExit(col);
            };
        };
        deliver(*a, name, false, call(forA));
        if (ev.pair.a.Get() && ev.pair.b.Get()) deliver(*b, name, false, call(forB));
    }
}

} // namespace zv::engine
