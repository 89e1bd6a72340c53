#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace zv::engine {

using namespace physics_detail;

int physics_detail::FieldSide(const btCollisionObject* obj) {
    if (obj->getUserIndex() != kStandaloneCollider || obj->getCollisionShape()->getShapeType() != TERRAIN_SHAPE_PROXYTYPE)
        return 0;
    const auto* rec = static_cast<const ColliderRec*>(obj->getUserPointer());
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(rec->heights.size()))));
    return side >= 2 && static_cast<std::size_t>(side) * side == rec->heights.size() ? side : 0;
}

namespace {

constexpr float kMaxQueryLength = 100000.0f;

PhysicsWorld::Impl& W() { return PhysicsWorld::Get().Internal(); }

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A query's length and direction, or false when nothing can be hit wherever the ray starts.
bool PrepareDirection(Vector3& direction, float maxDistance, float& length) {
    if (!Finite(direction) || std::isnan(maxDistance)) return false;
    direction = direction.Normalized();
    if (direction.SqrMagnitude() == 0) return false;
    length = std::min(maxDistance, kMaxQueryLength);
    return length > 0;
}

// The same for a ray from `origin`.
bool PrepareRay(Vector3 origin, Vector3& direction, float maxDistance, float& length) {
    return Finite(origin) && PrepareDirection(direction, maxDistance, length);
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

// Which of a heightfield cell's two triangles a ray may meet. The cell is split along its diagonal
// from (x+1, z) to (x, z+1); side(f) - (x + z + 1), in cells, is below zero over the first triangle
// and above it over the second. The library's triangle test takes a point for one on the triangle
// up to a ten-thousandth of the cell's size (more on a steep cell) outside it: a ray that keeps
// clearly to one side of the diagonal all along the stretch where it runs within the cell's heights
// cannot meet the triangle on the other side. Every allowance here is a hundred times that hair.
class CellHalves {
public:
    struct Met {
        bool first, second;
    };
    // The ray from `from` along `d` in the terrain's frame, over the grid from `origin` by `stepX`
    // and `stepZ`; `beyond` and `margin` are the walk's own widening of a cell's stretch and heights.
    CellHalves(const btVector3& from, const btVector3& d, const btVector3& origin, float stepX, float stepZ, float beyond,
               float margin)
        : from_(from), d_(d), beyond_(beyond), shortStep_(std::min(stepX, stepZ)), longStep_(std::max(stepX, stepZ)) {
        sideAt0_ = (from.x() - origin.x()) / stepX + (from.z() - origin.z()) / stepZ;
        sidePerFraction_ = d.x() / stepX + d.z() / stepZ;
        sideSlack_ = 0.02f + 1e-5f *
                                 (std::fabs(from.x()) + std::fabs(from.z()) + std::fabs(d.x()) + std::fabs(d.z()) +
                                  std::fabs(origin.x()) + std::fabs(origin.z())) / shortStep_;
        heightSlack_ = margin + 0.01f * longStep_ + 1e-5f * (std::fabs(from.y()) + std::fabs(d.y()));
    }

    // For cell (x, z) with heights in `range`, crossed from fraction `a` of the ray to `b`.
    Met MetBy(const float* range, int x, int z, float a, float b) const {
        a -= beyond_;
        b += beyond_;
        const float rise = range[1] - range[0];
        if (d_.y() != 0) {
            const float widen = heightSlack_ + 0.01f * rise * longStep_ / shortStep_;
            float low = (range[0] - widen - from_.y()) / d_.y(), high = (range[1] + widen - from_.y()) / d_.y();
            if (low > high) std::swap(low, high);
            a = std::max(a, low);
            b = std::min(b, high);
        }
        const float diagonal = static_cast<float>(x + z + 1);
        const float sideA = sideAt0_ + sidePerFraction_ * a - diagonal;
        const float sideB = sideAt0_ + sidePerFraction_ * b - diagonal;
        const float slack = sideSlack_ + 1e-3f * rise / shortStep_;
        // Written so that a value that is not a number keeps both triangles.
        const bool clearOfFirst = sideA > slack && sideB > slack;
        const bool clearOfSecond = sideA < -slack && sideB < -slack;
        return Met{!clearOfFirst, !clearOfSecond};
    }

private:
    btVector3 from_, d_;
    float beyond_, shortStep_, longStep_;
    float sideAt0_ = 0, sidePerFraction_ = 0, sideSlack_ = 0, heightSlack_ = 0;
};

// The nearest hit of a ray on a terrain, for the closest-hit query. The physics library walks the
// whole ray over the grid, past the first hit and past the map's edge, and the gun-sight rays reach
// ten times the map's width; this walk visits the cells under the ray in order from its origin and
// stops past the nearest hit found. Each cell's two triangles are the library's own (its vertices,
// its split of the cell along the diagonal from (x+1, z) to (x, z+1), its numbering) and are tested
// by its own triangle test against the whole ray, so hits are the same. That test takes a point a
// hair outside a triangle for one on it: where the ray meets the ground at a cell's edge, the cell
// on the far side of the edge can answer first. So a cell counts from a little before the ray
// reaches it, by `beyond` (a hundredth of a cell along the ground, far above that hair), to a
// little after it leaves, and the walk ends that far past the nearest hit.
void NearestFieldHit(const btCollisionObject& obj, int side, const btVector3& fromWorld, const btVector3& toWorld,
                     btCollisionWorld::RayResultCallback& result) {
    // Every terrain of the world is built as a FieldGrid.
    const auto& field = *static_cast<const FieldGrid*>(obj.getCollisionShape());
    const auto& rec = *static_cast<const ColliderRec*>(obj.getUserPointer());
    const int cells = side - 1, blocks = (cells + kFieldBlock - 1) / kFieldBlock;
    if (rec.cellRanges.size() != static_cast<std::size_t>(cells) * cells * 2 ||
        rec.blockRanges.size() != static_cast<std::size_t>(blocks) * blocks * 2)
        return;
    const float* ranges = rec.cellRanges.data();
    const float* blockRanges = rec.blockRanges.data();
    const btTransform& pose = obj.getWorldTransform();
    const btTransform toLocal = pose.inverse();
    const btVector3 from = toLocal * fromWorld, to = toLocal * toWorld;
    const btVector3 d = to - from;

    struct Bridge : btTriangleRaycastCallback {
        btCollisionWorld::RayResultCallback* result = nullptr;
        const btCollisionObject* obj = nullptr;
        const btMatrix3x3* basis = nullptr;
        Bridge(const btVector3& f, const btVector3& t, unsigned flags) : btTriangleRaycastCallback(f, t, flags) {}
        btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = part;
            info.m_triangleIndex = triangle;
            btCollisionWorld::LocalRayResult r(obj, &info, *basis * normal, fraction);
            return result->addSingleResult(r, true);
        }
    } bridge(from, to, result.m_flags);
    bridge.result = &result;
    bridge.obj = &obj;
    bridge.basis = &pose.getBasis();
    bridge.m_hitFraction = result.m_closestHitFraction;

    // The grid in the terrain's frame: sample (i, j) sits at origin + (i * step.x, height, j * step.z).
    const btVector3& origin = rec.fieldOrigin;
    const btVector3& far = rec.fieldFar;
    const float stepX = rec.fieldStepX, stepZ = rec.fieldStepZ;
    if (!(stepX > 0) || !(stepZ > 0)) return;
    const btVector3& lo = rec.fieldLo;
    const btVector3& hi = rec.fieldHi;

    // The stretch [t0, t1] of the ray (fractions of it) inside the grid's box.
    const float track = std::sqrt(d.x() * d.x() + d.z() * d.z());
    const float beyond = track > 0 ? 0.01f * std::max(stepX, stepZ) / track : 0.0f;
    float t0 = 0, t1 = 1;
    const float boxLo[3] = {origin.x(), lo.y(), origin.z()}, boxHi[3] = {far.x(), hi.y(), far.z()};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (from[i] < boxLo[i] || from[i] > boxHi[i]) return;
            continue;
        }
        float a = (boxLo[i] - from[i]) / d[i], b = (boxHi[i] - from[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (t0 > t1) return;
    const float margin = 1e-3f * (1 + std::fabs(boxLo[1]) + std::fabs(boxHi[1]));

    const btVector3 start = from + d * t0;
    int cx = std::clamp(static_cast<int>(std::floor((start.x() - origin.x()) / stepX)), 0, cells - 1);
    int cz = std::clamp(static_cast<int>(std::floor((start.z() - origin.z()) / stepZ)), 0, cells - 1);
    const int dirX = d.x() > 0 ? 1 : (d.x() < 0 ? -1 : 0);
    const int dirZ = d.z() > 0 ? 1 : (d.z() < 0 ? -1 : 0);
    constexpr float kNever = 1e30f;
    // The fraction at which the ray crosses the line after cell `c` on an axis, going `dir`.
    auto crossing = [](int c, int dir, float o, float step, float p0, float dp) {
        if (dir == 0) return kNever;
        const float line = o + step * static_cast<float>(dir > 0 ? c + 1 : c);
        return (line - p0) / dp;
    };
    auto crossOfX = [&](int c) { return crossing(c, dirX, origin.x(), stepX, from.x(), d.x()); };
    auto crossOfZ = [&](int c) { return crossing(c, dirZ, origin.z(), stepZ, from.z(), d.z()); };
    float crossX = crossOfX(cx), crossZ = crossOfZ(cz);
    // Whether the ray's stretch from fraction `a` to `b` can meet heights in `range`, from the
    // samples the terrain was built from; the margin keeps the test on the safe side of rounding.
    auto mayMeet = [&](const float* range, float a, float b) {
        const float yA = from.y() + d.y() * (a - beyond), yB = from.y() + d.y() * (b + beyond);
        return std::max(yA, yB) >= range[0] - margin && std::min(yA, yB) <= range[1] + margin;
    };
    // The far cell, on one axis, of the block that holds cell `c`.
    auto blockEdge = [cells](int c, int dir) {
        const int first = c / kFieldBlock * kFieldBlock;
        return dir > 0 ? std::min(first + kFieldBlock, cells) - 1 : first;
    };
    const CellHalves halves(from, d, origin, stepX, stepZ, beyond, margin);
    // A ray over a few cells only is walked cell by cell.
    const bool byBlocks = track * (t1 - t0) > static_cast<float>(kFieldBlock) * std::min(stepX, stepZ);
    int openBlock = -1;  // the block the walk goes through cell by cell
    float enter = t0;
    for (;;) {
        // A cell that starts beyond the nearest hit so far, by more than `beyond`, cannot hold a nearer one.
        if (enter > bridge.m_hitFraction + beyond) break;
        // The rest of a block whose heights the ray's stretch over it cannot meet is passed at once,
        // landing on the cell the cell-by-cell walk would reach next: of the next x and z lines the
        // walk crosses the one the ray reaches first, the x line on a tie.
        if (const int block = cz / kFieldBlock * blocks + cx / kFieldBlock; byBlocks && block != openBlock) {
            const int edgeX = blockEdge(cx, dirX), edgeZ = blockEdge(cz, dirZ);
            const float leaveX = crossOfX(edgeX), leaveZ = crossOfZ(edgeZ);
            const float leave = std::min({leaveX, leaveZ, t1});
            if (mayMeet(blockRanges + static_cast<std::size_t>(block) * 2, enter, leave)) {
                openBlock = block;
            } else {
                if (leave >= t1) break;
                if (leaveX <= leaveZ) {
                    while (crossZ < leaveX) crossZ = crossOfZ(cz += dirZ);
                    crossX = crossOfX(cx = edgeX + dirX);
                } else {
                    while (crossX <= leaveZ) crossX = crossOfX(cx += dirX);
                    crossZ = crossOfZ(cz = edgeZ + dirZ);
                }
                if (cx < 0 || cz < 0 || cx >= cells || cz >= cells) break;
                enter = leave;
                continue;
            }
        }
        const float exit = std::min({crossX, crossZ, t1});
        // Only cells whose height range the ray's stretch over them meets.
        if (const float* range = ranges + (static_cast<std::size_t>(cz) * cells + cx) * 2; mayMeet(range, enter, exit)) {
            const CellHalves::Met met = halves.MetBy(range, cx, cz, enter, exit);
            btVector3 v00, v10, v01, v11;
            field.Corner(cx + 1, cz, v10);
            field.Corner(cx, cz + 1, v01);
            if (met.first) {
                field.Corner(cx, cz, v00);
                btVector3 first[3] = {v00, v01, v10};
                bridge.processTriangle(first, cx, cz);
            }
            if (met.second) {
                field.Corner(cx + 1, cz + 1, v11);
                btVector3 second[3] = {v10, v01, v11};
                bridge.processTriangle(second, cx, cz);
            }
        }
        if (exit >= t1) break;
        if (crossX <= crossZ) crossX = crossOfX(cx += dirX);
        else crossZ = crossOfZ(cz += dirZ);
        if (cx < 0 || cz < 0 || cx >= cells || cz >= cells) break;
        enter = exit;
    }
}

// The closest-hit query's results: the nearest visible collider hit so far.
struct NearestRay : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl* w = nullptr;
    int mask = 0;
    bool triggers = false;
    const BodyRec* exclude = nullptr;
    ColliderRec* best = nullptr;
    btVector3 normal{0, 0, 0};
    // Ready for a ray, with nothing hit yet: the results of another ray cast before are forgotten.
    void Start(const PhysicsWorld::Impl& world, int layers, bool hitTriggers, const BodyRec* excluded) {
        m_closestHitFraction = 1;
        m_collisionObject = nullptr;
        best = nullptr;
        normal.setZero();
        w = &world;
        mask = layers;
        triggers = hitTriggers;
        exclude = excluded;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return FieldSide(obj) == 0 && ObjectVisible(obj, mask, triggers, exclude);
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
};

// The every-hit query's results: each visible collider's nearest hit, in the order they were met.
struct EveryRay : btCollisionWorld::RayResultCallback {
    struct Hit {
        float fraction;
        btVector3 normal;
    };
    const PhysicsWorld::Impl* w = nullptr;
    int mask = 0;
    bool triggers = false;
    std::map<ColliderRec*, Hit> hits;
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
};

// Whether a ray that starts at `point` (world) can hit this convex shape at all: the library's ray
// test against a convex shape finds no hit from a start inside it (the start lies in every
// direction's half space of the shape, so the cast never moves off it), after a whole search that
// costs as much as a hit. The walking and driving models probe the ground from inside their own
// hull. Only a start clearly inside counts, far beyond the rounding of either test.
bool StartsInside(const btCollisionShape& shape, const btTransform& pose, const btVector3& point) {
    const btScalar slack = 0.01f + 1e-5f * (std::fabs(point.x()) + std::fabs(point.y()) + std::fabs(point.z()));
    const btVector3 local = pose.invXform(point);
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        for (int i = 0; i < 3; ++i)
            if (!(std::fabs(local[i]) < half[i] - slack)) return false;
        return true;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        const btScalar r = static_cast<const btSphereShape&>(shape).getRadius() - slack;
        return r > 0 && local.length2() < r * r;
    }
    default:
        return false;
    }
}

// Whether a ray from `from` to `to` (world) cannot meet this convex shape nearer than `limit` (a
// fraction of the ray). The library's test of a ray against a convex shape searches until the ray
// comes within a centimetre of the shape and spends about as much on a miss, or on a hit behind the
// nearest one, as on the answer; the long sight and gun-sight rays cross many vehicles' boxes. A
// shape is out of reach only where the ray keeps well beyond that centimetre, and the rounding of
// either test, from it up to `limit`. The library's test can also report a hit far from the shape,
// for a ray running almost along one of its faces; such a hit no longer wins when the shape itself
// lies beyond the nearest hit. Box and sphere shapes only: the rest are left to the library.
bool OutOfReach(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                btScalar limit) {
    const int type = shape.getShapeType();
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) return false;
    const btScalar slack = 0.05f + 1e-5f * (std::fabs(from.x()) + std::fabs(from.y()) + std::fabs(from.z()) +
                                             std::fabs(to.x()) + std::fabs(to.y()) + std::fabs(to.z()));
    const btVector3 a = pose.invXform(from), d = pose.invXform(to) - a;
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar r = static_cast<const btSphereShape&>(shape).getRadius() + slack;
        const btScalar dd = d.length2();
        const btScalar t = dd > 0 ? std::clamp(-a.dot(d) / dd, btScalar(0), limit) : btScalar(0);
        return (a + d * t).length2() > r * r;
    }
    const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    btScalar t0 = 0, t1 = limit;
    for (int i = 0; i < 3; ++i) {
        const btScalar h = half[i] + slack;
        if (d[i] == 0) {
            if (std::fabs(a[i]) > h) return true;
            continue;
        }
        btScalar enter = (-h - a[i]) / d[i], exit = (h - a[i]) / d[i];
        if (enter > exit) std::swap(enter, exit);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, exit);
        if (t0 > t1) return true;
    }
    return false;
}

// Whether the library's walk over a compound's tree (btDbvt::rayTest from `from` to `to`, in the
// body's frame) can reach a child that `seen` accepts: it reaches a child only where its box test,
// set up as here, passes the child's own box. Most ground probes start inside their own vehicle and
// cross only the boxes of parts on layers they do not look at; for them the walk is not made.
template <class Seen>
bool TreeWalkMayReach(const btCompoundShape& compound, const btVector3& from, const btVector3& to, Seen seen) {
    btVector3 dir = to - from;
    dir.normalize();
    btVector3 inverse;
    for (int i = 0; i < 3; ++i) inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    const unsigned signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
    const btScalar reach = dir.dot(to - from);
    // The library offers its list of children only to a caller that may change it.
    const btCompoundShapeChild* children = const_cast<btCompoundShape&>(compound).getChildList();
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (!seen(i)) continue;
        const btDbvtNode* leaf = children[i].m_node;
        if (!leaf) return true;
        const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
        btScalar enter = 1;
        if (btRayAabb2(from, inverse, signs, bounds, enter, 0, reach)) return true;
    }
    return false;
}

// The library's ray test of a compound body (its own order over the compound's tree of children, each
// child tested as the library does and its hit reported with the child's index), less the children
// whose hit the query would throw away: those it cannot see by layer and those the ray starts inside.
template <class Result>
void RayTestBody(const btTransform& from, const btTransform& to, const btCollisionObject& obj, Result& result) {
    const auto& body = *static_cast<const BodyRec*>(obj.getUserPointer());
    if (std::none_of(body.solids.begin(), body.solids.end(),
                     [&result](const ColliderRec* c) { return Visible(c, result.mask, result.triggers); }))
        return;
    const auto& compound = *static_cast<const btCompoundShape*>(obj.getCollisionShape());
    const btDbvt* tree = compound.getDynamicAabbTree();
    if (!tree || compound.getNumChildShapes() != static_cast<int>(body.solids.size())) {
        btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&obj), &compound, obj.getWorldTransform(), result);
        return;
    }
    // Reports a child's hit under the child's index, as the library's own compound test does.
    struct ChildResult : btCollisionWorld::RayResultCallback {
        Result& outer;
        int index;
        ChildResult(Result& o, int i) : outer(o), index(i) {
            m_closestHitFraction = o.m_closestHitFraction;
            m_flags = o.m_flags;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override { return outer.needsCollision(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = -1;
            info.m_triangleIndex = index;
            if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
            const btScalar out = outer.addSingleResult(r, normalInWorld);
            m_closestHitFraction = outer.m_closestHitFraction;
            return out;
        }
    };
    struct Leaves : btDbvt::ICollide {
        const btCollisionObject* obj;
        const btCompoundShape* compound;
        const BodyRec* body;
        const btTransform* from;
        const btTransform* to;
        Result* result;
        void Process(const btDbvtNode* leaf) override {
            const int i = leaf->dataAsInt;
            if (i < 0 || i >= compound->getNumChildShapes() || !Visible(body->solids[i], result->mask, result->triggers))
                return;
            const btCollisionShape* shape = compound->getChildShape(i);
            const btTransform pose = obj->getWorldTransform() * compound->getChildTransform(i);
            if (StartsInside(*shape, pose, from->getOrigin()) ||
                OutOfReach(*shape, pose, from->getOrigin(), to->getOrigin(), result->m_closestHitFraction))
                return;
            btCollisionObjectWrapper child(nullptr, shape, obj, pose, -1, i);
            ChildResult childResult(*result, i);
            btCollisionWorld::rayTestSingleInternal(*from, *to, &child, childResult);
        }
    } leaves;
    leaves.obj = &obj;
    leaves.compound = &compound;
    leaves.body = &body;
    leaves.from = &from;
    leaves.to = &to;
    leaves.result = &result;
    // The ray's ends in the body's frame: the origin part of pose.inverseTimes, without its rotation.
    const btTransform& pose = obj.getWorldTransform();
    auto intoBody = [&pose](const btTransform& t) { return (t.getOrigin() - pose.getOrigin()) * pose.getBasis(); };
    const btVector3 bodyFrom = intoBody(from), bodyTo = intoBody(to);
    auto seen = [&body, &result](int i) { return Visible(body.solids[i], result.mask, result.triggers); };
    if (!TreeWalkMayReach(compound, bodyFrom, bodyTo, seen)) return;
    btDbvt::rayTest(tree->m_root, bodyFrom, bodyTo, leaves);
}

// The library's ray walk with the broadphase asked along only the first `reach` of the ray: every
// collider found there is tested against the whole ray, so its hit is the one the whole walk would
// give. WholeReach is how far the library's own walk asks. One made without a ray is aimed before
// it walks.
template <class Result>
struct ClippedRay : btBroadphaseRayCallback {
    btTransform fromPose, toPose;
    Result* result = nullptr;
    static float WholeReach(const btVector3& from, const btVector3& to) { return (to - from).normalized().dot(to - from); }
    ClippedRay() = default;
    ClippedRay(const btVector3& from, const btVector3& to, float reach, Result& r) { Aim(from, to, reach, r); }
    void Aim(const btVector3& from, const btVector3& to, float reach, Result& r) {
        result = &r;
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = reach;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (result->m_closestHitFraction == 0) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result->needsCollision(obj->getBroadphaseHandle())) return true;
        if (obj->getUserIndex() == kBody) RayTestBody(fromPose, toPose, *obj, *result);
        else if (OutOfReach(*obj->getCollisionShape(), obj->getWorldTransform(), fromPose.getOrigin(), toPose.getOrigin(),
                            result->m_closestHitFraction))
            return true;
        else btCollisionWorld::rayTestSingle(fromPose, toPose, obj, obj->getCollisionShape(), obj->getWorldTransform(), *result);
        return true;
    }
};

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

namespace {

// One closest-hit ray through the query's stages: the ground first, then the rest of the world along
// the ray up to the ground hit (the walk), then the nearer of the two.
struct ClosestRay {
    NearestRay ground, other;
    btVector3 from{0, 0, 0}, to{0, 0, 0};
    float reach = 0;
    ClippedRay<NearestRay> walk;
};

// Every stage of `r` is set up afresh, whatever ray it served before.
void StartClosestRay(const PhysicsWorld::Impl& w, ClosestRay& r, Vector3 origin, Vector3 direction, float length,
                     int mask, bool hitTriggers, const BodyRec* exclude) {
    r.ground.Start(w, mask, hitTriggers, exclude);
    r.other.Start(w, mask, hitTriggers, exclude);
    r.from = ToBt(origin);
    r.to = ToBt(origin + direction * length);
    for (const auto& [field, side] : w.fields)
        if (field->inWorld && ObjectVisible(field->object.get(), mask, hitTriggers, exclude))
            NearestFieldHit(*field->object, side, r.from, r.to, r.ground);
    // Nothing beyond the nearest ground hit can be the answer, so the broadphase is walked along the
    // ray only that far (and a little further, so that a surface at the very ground point still
    // answers); each collider it finds is tested against the whole ray, as the library would.
    r.reach = r.ground.best ? std::min(length, r.ground.m_closestHitFraction * length + 0.01f) : length;
    r.walk.Aim(r.from, r.to, r.reach, r.other);
}

// The stage whose hit answers the ray, or none when neither hit anything.
const NearestRay* NearestStage(const ClosestRay& r) {
    // At one distance the other collider wins, as it always has.
    const bool otherFirst =
        r.other.best && (!r.ground.best || r.other.m_closestHitFraction <= r.ground.m_closestHitFraction);
    const NearestRay& nearest = otherFirst ? r.other : r.ground;
    return nearest.best ? &nearest : nullptr;
}

void FillNearest(const PhysicsWorld::Impl& w, const NearestRay& nearest, Vector3 origin, Vector3 direction, float length,
                 RaycastHit& out) {
    const float d = nearest.m_closestHitFraction * length;
    w.FillHit(*nearest.best, origin + direction * d, FromBt(nearest.normal.normalized()), d, out);
}

bool EndClosestRay(const PhysicsWorld::Impl& w, const ClosestRay& r, Vector3 origin, Vector3 direction, float length,
                   RaycastHit* out) {
    const NearestRay* nearest = NearestStage(r);
    if (!nearest) return false;
    if (out) FillNearest(w, *nearest, origin, direction, length, *out);
    return true;
}

} // namespace

bool PhysicsWorld::Impl::RaycastClosest(Vector3 origin, Vector3 direction, float maxDistance, int mask, bool hitTriggers,
                                        const BodyRec* exclude, RaycastHit* out) {
    float length = 0;
    if (!PrepareRay(origin, direction, maxDistance, length)) return false;
    SyncForQuery();
    ClosestRay r;
    StartClosestRay(*this, r, origin, direction, length, mask, hitTriggers, exclude);
    // A ray that can see no trigger walks the tree without them.
    if (hitTriggers && (static_cast<std::uint32_t>(mask) & TriggerLayers()))
        broadphase->rayTest(r.from, ToBt(origin + direction * r.reach), r.walk);
    else
        broadphase->RayTestSolids(r.from, r.walk);
    return EndClosestRay(*this, r, origin, direction, length, out);
}

namespace {

// Closest-hit rays that can see no trigger, cast in batches of at most `kMost` with one walk over the
// world's solids for each batch; `dir` and `length` are the rays' shared direction and length.
template <std::size_t kMost>
void CastClosestTogether(PhysicsWorld::Impl& w, std::span<const Vector3> origins, Vector3 dir, float length, int mask,
                         bool hitTriggers, const BodyRec* exclude, std::span<std::optional<RaycastHit>> hits) {
    static_assert(kMost <= QueryBroadphase::kMostRaysAtOnce);
    const std::size_t n = origins.size();
    ClosestRay rays[kMost];
    for (std::size_t first = 0; first < n; first += kMost) {
        const std::size_t count = std::min(kMost, n - first);
        btBroadphaseRayCallback* callbacks[kMost];
        btVector3 froms[kMost], ends[kMost];
        std::size_t live = 0, index[kMost];
        for (std::size_t k = 0; k < count; ++k) {
            if (!Finite(origins[first + k])) continue;
            ClosestRay& r = rays[live];
            StartClosestRay(w, r, origins[first + k], dir, length, mask, hitTriggers, exclude);
            callbacks[live] = &r.walk;
            froms[live] = r.from;
            ends[live] = ToBt(origins[first + k] + dir * r.reach);
            index[live] = first + k;
            ++live;
        }
        w.broadphase->RayTestSolidsEach(callbacks, froms, ends, static_cast<int>(live));
        // Each hit is written in its place: a copy would take and drop every handle it holds once more.
        for (std::size_t k = 0; k < live; ++k)
            if (const NearestRay* nearest = NearestStage(rays[k]))
                FillNearest(w, *nearest, origins[index[k]], dir, length, hits[index[k]].emplace());
    }
}

} // namespace

void PhysicsWorld::Impl::RaycastClosestEach(std::span<const Vector3> origins, Vector3 direction, float maxDistance,
                                            int mask, bool hitTriggers, const BodyRec* exclude,
                                            std::span<std::optional<RaycastHit>> hits) {
    const std::size_t n = std::min(origins.size(), hits.size());
    for (std::size_t i = 0; i < n; ++i) hits[i].reset();
    // The world is brought up to date where the first ray that can hit anything would have done it
    // alone, and only then asked which layers hold triggers. The rays share their direction and
    // length, so those are prepared once.
    Vector3 dir = direction;
    float length = 0;
    if (!PrepareDirection(dir, maxDistance, length)) return;
    if (std::none_of(origins.begin(), origins.begin() + static_cast<std::ptrdiff_t>(n), Finite)) return;
    SyncForQuery();
    if (hitTriggers && (static_cast<std::uint32_t>(mask) & TriggerLayers())) {
        RaycastHit hit;
        for (std::size_t i = 0; i < n; ++i)
            if (RaycastClosest(origins[i], direction, maxDistance, mask, hitTriggers, exclude, &hit))
                hits[i] = hit;
        return;
    }
    // A batch's records are made for as many rays as it may hold: most callers cast a few probes.
    const auto few = origins.first(n);
    if (n <= 4) CastClosestTogether<4>(*this, few, dir, length, mask, hitTriggers, exclude, hits);
    else if (n <= 8) CastClosestTogether<8>(*this, few, dir, length, mask, hitTriggers, exclude, hits);
    else CastClosestTogether<QueryBroadphase::kMostRaysAtOnce>(*this, few, dir, length, mask, hitTriggers, exclude, hits);
}

std::vector<RaycastHit> PhysicsWorld::Impl::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                                                       bool hitTriggers) {
    std::vector<RaycastHit> out;
    float length = 0;
    if (!PrepareRay(origin, direction, maxDistance, length)) return out;
    SyncForQuery();
    EveryRay cb;
    cb.w = this;
    cb.mask = mask;
    cb.triggers = hitTriggers;
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction * length);
    ClippedRay<EveryRay> walk(from, to, ClippedRay<EveryRay>::WholeReach(from, to), cb);
    broadphase->rayTest(from, to, walk);
    out.reserve(cb.order.size());
    for (ColliderRec* rec : cb.order) {
        const EveryRay::Hit& h = cb.hits[rec];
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
                                                         SphereFinds finds) {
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
        SphereFinds finds;
        std::vector<ColliderRec*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (finds == SphereFinds::First && !found.empty()) return false;
            const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // A collider of its own that no body carries (the ground, a wall) is not tested at all.
            if (finds == SphereFinds::OnBodies && obj->getUserIndex() == kStandaloneCollider &&
                !static_cast<const ColliderRec*>(obj->getUserPointer())->body)
                return false;
            return ObjectVisible(obj, mask, triggers, nullptr);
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
    cb.finds = finds;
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
    return w.RaycastClosest(origin, direction, maxDistance, layerMask, w.HitsTriggers(q), nullptr, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    auto& w = W();
    return w.RaycastClosest(origin, direction, maxDistance, layerMask, w.HitsTriggers(q), nullptr, &hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

void Physics::RaycastEach(std::span<const Vector3> origins, Vector3 direction,
                          std::span<std::optional<RaycastHit>> hits, float maxDistance, int layerMask,
                          QueryTriggerInteraction q) {
    auto& w = W();
    w.RaycastClosestEach(origins, direction, maxDistance, layerMask, w.HitsTriggers(q), nullptr, hits);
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
    return w.OverlapSphere(position, radius, layerMask, w.HitsTriggers(q), PhysicsWorld::Impl::SphereFinds::All);
}

std::vector<Collider*> Physics::OverlapSphereOnBodies(Vector3 position, float radius, int layerMask,
                                                      QueryTriggerInteraction q) {
    auto& w = W();
    return w.OverlapSphere(position, radius, layerMask, w.HitsTriggers(q), PhysicsWorld::Impl::SphereFinds::OnBodies);
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction q) {
    auto& w = W();
    return !w.OverlapSphere(position, radius, layerMask, w.HitsTriggers(q), PhysicsWorld::Impl::SphereFinds::First).empty();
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
