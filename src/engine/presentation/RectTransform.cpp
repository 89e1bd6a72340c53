/*
 * Lays out rectangles relative to their parent's rectangle, or to the screen when the parent has
 * none, and converts screen points into them. The Transform's local position is the stored truth;
 * the anchored position is that minus an anchor reference computed from the parent's size. When
 * the reference moves, Sync shifts the local position by the same amount, so the anchored position
 * holds. Value changes raise counters that make cached results stale and wake the rectangles
 * affected; the others rest from Update in a shared list until the layout changes.
 */
#include "engine/presentation/RectTransform.h"

#include <bit>
#include <cstdint>

#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Camera.h"

namespace zv::engine {

RectTransform* RectTransform::ParentRect() const {
    Transform* p = GetTransform().Parent();
    return p ? p->GetGameObject().GetRectTransform() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    if (RectTransform* p = ParentRect()) return p->GetRect().size();
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// Identifies the layout a cached result or a sync belongs to. A change in any of the four parts
// makes the key differ, so a new input to the layout has to raise one of the counters.
RectTransform::LayoutKey RectTransform::CurrentLayout() const {
    return {layoutClock_, valueChanges_, Screen::Width(), Screen::Height()};
}

Vector2 RectTransform::AnchorReference() const {
    return Kept(referenceAt_, cachedReference_, [this] { return ComputeAnchorReference(); });
}

Vector2 RectTransform::ComputeAnchorReference() const {
    // In the parent's local space, whose origin is the parent's pivot. A parent's rectangle is
    // computed up its own chain, so it is computed once here.
    Vector2 size{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    Vector2 parentMin;
    if (RectTransform* p = ParentRect()) {
        Rect r = p->GetRect();
        size = r.size();
        parentMin = {r.x, r.y};
    }
    // The pivot picks a point between the two anchors. With anchors 0 and 1 and pivot 0.5, a is
    // 0.5; in a parent 200 wide whose left edge is at -100, the reference is -100 + 200 * 0.5 = 0.
    Vector2 a(anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x, anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y);
    return {parentMin.x + size.x * a.x, parentMin.y + size.y * a.y};
}

void RectTransform::Awake() { Remember(); }

void RectTransform::Assign(Vector2& value, Vector2 v) {
    // Compares bits, not numbers: storing the same NaN again is no change, while 0 to -0 is one.
    // Skipping equal writes avoids a walk over the whole subtree.
    if (std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(v)) return;
    value = v;
    ValuesChangedHereAndBelow();
}

// Under an object without a rectangle the screen is the parent rectangle, so the walk stops there.
void RectTransform::ValuesChangedHereAndBelow() {
    // The new count changes CurrentLayout, so cached values and the last sync no longer match.
    // Children need it as well, because their size and reference derive from this rectangle.
    ++valueChanges_;
    Wake();
    for (Transform* child : GetTransform().Children())
        if (RectTransform* below = child->GetGameObject().GetRectTransform()) below->ValuesChangedHereAndBelow();
}

void RectTransform::SizeDelta(Vector2 v) { Assign(sizeDelta_, v); }

void RectTransform::Remember() const {
    lastReference_ = AnchorReference();
    referenceKnown_ = true;
}

// Const, yet it may move the Transform. If the reference goes from (400, 300) to (500, 300), local
// x grows by 100 and the anchored position stays the same.
void RectTransform::Sync() const {
    const LayoutKey now = CurrentLayout();
    if (referenceKnown_ && syncedAt_ == now) return;
    Vector2 ref = AnchorReference();
    // On the first sync there is no earlier reference to measure from, so the position is kept and
    // only the reference is recorded.
    if (referenceKnown_ && (ref.x != lastReference_.x || ref.y != lastReference_.y)) {
        Transform& t = GetTransform();
        Vector3 p = t.LocalPosition();
        t.SetLocalPosition({p.x + ref.x - lastReference_.x, p.y + ref.y - lastReference_.y, p.z});
    }
    lastReference_ = ref;
    referenceKnown_ = true;
    syncedAt_ = now;
}

// A world position depends on the ancestors' local positions too, so the parents are brought up to
// date before this one. The walk ends at the first parent without a rectangle.
void RectTransform::SyncChain() const {
    if (RectTransform* p = ParentRect()) p->SyncChain();
    Sync();
}

// Each rectangle follows only its own parent here, whatever the order of the frame's Updates: a
// parent's size does not depend on where it stands. Reads that need world space walk the whole
// chain, since a script may have changed a rectangle since.
void RectTransform::Update() {
    Sync();
    RestUntilLayoutChanges();
}

// Without this the shared list would keep a pointer to a destroyed object, which LayoutChanged
// would follow.
RectTransform::~RectTransform() { LeaveResting(); }

// Raises the clock, so that keys taken earlier stop matching, and returns every resting rectangle
// to Update. Each index is reset to kAwake before the list is emptied, or a later Wake would use a
// stale slot.
void RectTransform::LayoutChanged() {
    ++layoutClock_;
    for (RectTransform* r : resting_) {
        r->restingAt_ = kAwake;
        r->RestFromUpdate(false);
    }
    resting_.clear();
}

void RectTransform::RestUntilLayoutChanges() {
    // Already listed; a second entry would break the rule that restingAt_ is this rectangle's one
    // slot in the list.
    if (restingAt_ != kAwake) return;
    restingAt_ = resting_.size();
    resting_.push_back(this);
    RestFromUpdate(true);
}

void RectTransform::Wake() {
    if (restingAt_ == kAwake) return;
    LeaveResting();
    RestFromUpdate(false);
}

// Removes in constant time by moving the last entry into the freed slot, so the list has no fixed
// order. If this is itself the last entry, it is written over itself and then popped.
void RectTransform::LeaveResting() {
    if (restingAt_ == kAwake) return;
    RectTransform* last = resting_.back();
    // The moved entry's index must follow it, and restingAt_ is cleared last because the lines
    // above still use it.
    resting_[restingAt_] = last;
    last->restingAt_ = restingAt_;
    resting_.pop_back();
    restingAt_ = kAwake;
}

Vector2 RectTransform::AnchoredPosition() const {
    // Any pending shift has to be applied first, or the old local position would be measured
    // against the new reference.
    SyncChain();
    Vector3 p = GetTransform().LocalPosition();
    Vector2 ref = AnchorReference();
    return {p.x - ref.x, p.y - ref.y};
}

void RectTransform::AnchoredPosition(Vector2 v) {
    SyncChain();
    Vector2 ref = AnchorReference();
    Vector3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({ref.x + v.x, ref.y + v.y, p.z});
    // Records the reference this position was made with, so that the next Sync moves it only by
    // later changes.
    Remember();
}

Vector3 RectTransform::AnchoredPosition3D() const {
    Vector2 a = AnchoredPosition();
    return {a.x, a.y, GetTransform().LocalPosition().z};
}

void RectTransform::AnchoredPosition3D(Vector3 v) {
    AnchoredPosition(Vector2(v.x, v.y));
    Vector3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({p.x, p.y, v.z});
}

// Moving an anchor moves the reference. Reading the anchored position before and writing it back
// after keeps it constant, so the rectangle itself may move in the parent. AnchorMax and Pivot
// work the same way.
void RectTransform::AnchorMin(Vector2 v) {
    Vector2 keep = AnchoredPosition();
    Assign(anchorMin_, v);
    AnchoredPosition(keep);
}
void RectTransform::AnchorMax(Vector2 v) {
    Vector2 keep = AnchoredPosition();
    Assign(anchorMax_, v);
    AnchoredPosition(keep);
}
void RectTransform::Pivot(Vector2 v) {
    Vector2 keep = AnchoredPosition();
    Assign(pivot_, v);
    AnchoredPosition(keep);
}

Rect RectTransform::GetRect() const {
    return Kept(rectAt_, cachedRect_, [this] { return ComputeRect(); });
}

// sizeDelta_ is added to the span between the anchors: a parent 800 wide, anchors 0 and 1 and a
// delta of -20 give 780. The origin is the pivot, so with pivot 0.5 the left edge is at -390.
Rect RectTransform::ComputeRect() const {
    Vector2 parent = ParentSize();
    float w = parent.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = parent.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::OffsetMin() const {
    Vector2 a = AnchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}
// Moves the lower left corner and leaves the upper right in place. With width 100, pivot 0.5 and
// position 0, setting x from -50 to -30 gives width 80 and position 10, so the right edge stays at
// 50.
void RectTransform::OffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    Assign(sizeDelta_, sizeDelta_ - offset);
    AnchoredPosition(AnchoredPosition() + Vector2(offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)));
}
Vector2 RectTransform::OffsetMax() const {
    Vector2 a = AnchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::OffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    Assign(sizeDelta_, sizeDelta_ + offset);
    // Growth is shared out by the pivot, which keeps the lower left corner where it was.
    AnchoredPosition(AnchoredPosition() + Vector2(offset.x * pivot_.x, offset.y * pivot_.y));
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    Vector2 parent = ParentSize();
    Vector2 v = sizeDelta_;
    // Solves ComputeRect for the delta: size 300 in a parent 800 wide with anchors 0.25 and 0.75
    // gives 300 - 400 = -100.
    if (horizontal) v.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else v.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    Assign(sizeDelta_, v);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    SyncChain();
    auto c = GetLocalCorners();
    for (auto& v : c) v = GetTransform().TransformPoint(v);
    return c;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    // Without a camera, screen x and y are taken as world x and y, as in WorldToScreenPoint. The
    // ray starts far back so that rectangles at ordinary depths lie ahead of it.
    Ray ray = camera ? camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0))
                     : Ray(Vector3(screenPoint.x, screenPoint.y, -100000.0f), Vector3::forward());
    // Must come before the plane is built, since it can change the position the plane passes
    // through.
    rect.SyncChain();
    const Transform& t = rect.GetTransform();
    Plane plane(t.Rotation() * Vector3::back(), t.Position());
    float enter = 0;
    // The plane faces either way; a ray from behind it still hits.
    if (!plane.Raycast(ray, enter)) {
        Plane flipped(t.Rotation() * Vector3::forward(), t.Position());
        if (!flipped.Raycast(ray, enter)) return false;
    }
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    rect.SyncChain();
    Vector3 world;
    // On a miss localPoint is left untouched, so callers have to check the result before using it.
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect.GetTransform().InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect.GetRect();
    // Edges are included, so a point on a border shared by two rectangles is inside both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

} // namespace zv::engine
