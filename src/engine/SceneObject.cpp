/*
 * Keeps the cached state of objects, components and transforms in step with the hierarchy. A
 * change of an object's own flag or of its parent runs RefreshActiveInHierarchy down the subtree;
 * each component reached works out anew whether it is updated and hears triggers, and the engine
 * is told afterwards through ActivationChanged. Transforms store their pose relative to the
 * parent: world setters convert through the parent and then call MarkChanged, while composed world
 * poses are stamped with one shared change clock.
 */
#include "engine/SceneObject.h"

#include <atomic>

#include "engine/Engine.h"
#include "engine/EngineInternal.h"
#include "engine/Log.h"
#include "engine/presentation/RectTransform.h"

namespace zv::engine {

namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : life_(std::make_shared<char>(0)), id_(nextInstanceId++) {}
Object::~Object() = default;

SceneObject& SceneObject::Create(const std::string& name) { return Engine::Current().CreateObject(name); }

SceneObject::SceneObject(const std::string& name) : name_(name) {}

SceneObject::~SceneObject() {
    // Components go before the object; their Refs read empty from here on.
    rect_ = nullptr;
    // The found_ cache, like rect_, holds raw pointers into components_, so both are emptied
    // before the components are freed.
    ComponentsChanged();
    components_.clear();
}

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_ ? transform_->Parent() : nullptr;
    // Reads the parent's cached flag, so a parent must be up to date before its children; the
    // recursion below goes from the top down for that reason.
    bool now = activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
    // A child whose own flag is off stays off when its parent is switched on, so nothing below it
    // is visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_) c->RefreshActiveAndEnabled();
    for (Transform* child : transform_->Children()) child->GetGameObject().RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool before = activeInHierarchy_;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
    bool after = activeInHierarchy_;
    // Under an inactive parent only activeSelf_ changes: before and after are both false and the
    // engine is not told.
    if (before != after && Engine::HasCurrent()) Engine::Current().ActivationChanged(*this, after);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner has to be set before RefreshActiveAndEnabled, which reads it.
    c.owner_ = this;
    c.transform_ = transform_;
    c.RefreshActiveAndEnabled();
    // The first rectangle attached is the one kept; a later one leaves rect_ and the layout alone.
    if (!rect_ && (rect_ = dynamic_cast<RectTransform*>(&c))) RectTransform::LayoutChanged();
    components_.push_back(std::move(component));
    // Clears kept answers, including a "not found" that this component may now overturn.
    ComponentsChanged();
    Engine::Current().ComponentAttached(c);
}

RectTransform* SceneObject::GetRectTransform() const {
    // A rectangle marked for destroying stays in rect_ until it is detached. Until then the slower
    // lookup runs, which skips marked components and may find another rectangle.
    if (!rect_ || !rect_->destroyMarked_) return rect_;
    return GetComponent<RectTransform>();
}

void SceneObject::ComponentDetaching(const Component& component) {
    if (&component != rect_) return;
    // The replacement is the next rectangle in the list, even one marked for destroying;
    // GetRectTransform checks for that.
    rect_ = nullptr;
    for (auto& c : components_)
        if (c.get() != &component)
            if ((rect_ = dynamic_cast<RectTransform*>(c.get()))) break;
}

std::vector<Component*> SceneObject::AllComponents() const {
    return ComponentsWhere([](const Component&) { return true; });
}

Component::~Component() = default;

const std::string& Component::Name() const { return owner_->Name(); }
const std::string& Component::Tag() const { return owner_->Tag(); }
bool Component::CompareTag(const std::string& tag) const { return owner_->CompareTag(tag); }
void Component::RefreshActiveAndEnabled() {
    // Taken before the flags change, so UpdateCallChanged can tell whether the answer flipped.
    const bool called = CalledByUpdateWalk();
    activeAndEnabled_ = enabled_ && owner_->ActiveInHierarchy();
    walked_ = started_ && activeAndEnabled_ && !destroyMarked_;
    UpdateCallChanged(called);
    const bool hears = receiver_ && activeAndEnabled_ && !destroyMarked_ && !owner_->destroyMarked_;
    // Keeps the owner's count equal to its components with hears_ set: each flip moves it by one,
    // and a refresh that changes nothing must not count again. Disabling the only hearing receiver
    // takes the count from 1 to 0, and HearsTriggers turns false.
    if (hears == hears_) return;
    hears_ = hears;
    owner_->hearingReceivers_ += hears ? 1 : -1;
    ++SceneObject::hearingChanges_;
}

void Component::RestFromUpdate(bool resting) {
    const bool called = CalledByUpdateWalk();
    restingFromUpdate_ = resting;
    UpdateCallChanged(called);
}

void Component::UpdateCallChanged(bool calledBefore) {
    // Only a component in the Update walk's list has a mark there; one not yet in it is read as it joins.
    if ((phases_ & PhaseUpdate) && calledBefore != CalledByUpdateWalk() && Engine::HasCurrent())
        Engine::Current().impl_->updates.Remark(this);
}

void Component::MarkDestroyed() {
    destroyMarked_ = true;
    // The component is still in components_, but a kept answer may point to it; clearing makes the
    // next lookup search again and skip it.
    if (owner_) owner_->ComponentsChanged();
    // An object whose rectangle goes is read without it from now on.
    if (owner_ && static_cast<const Component*>(owner_->rect_) == this) RectTransform::LayoutChanged();
    // With destroyMarked_ set, this turns walked_ off and takes a hearing receiver out of the
    // owner's count.
    RefreshActiveAndEnabled();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    RefreshActiveAndEnabled();
    // Before Awake, on an inactive object or once marked, only the flags change and no message is
    // sent.
    if (!awoken_ || destroyMarked_ || !owner_->ActiveInHierarchy()) return;
    // The enabledCalled_ tests keep the messages in turn: OnEnable runs only while it is unset,
    // OnDisable only while it is set.
    if (value && !enabledCalled_) Engine::Current().RunOnEnable(*this);
    else if (!value && enabledCalled_) Engine::Current().RunOnDisable(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Release hands the coroutine over, so the refusal path below has to destroy it or its frame
    // would leak.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner_->ActiveInHierarchy() || destroyMarked_) {
        Log::Error("Coroutine couldn't be started because the the game object '" + Name() + "' is inactive!");
        h.destroy();
        return {};
    }
    auto& impl = Engine::Current().Internal();
    auto entry = std::make_shared<RoutineEntry>();
    entry->id = impl.nextRoutineId++;
    entry->handle = h;
    entry->owner = this;
    // The raw pointer above serves to compare owners; the Ref goes with it because a Ref reads
    // empty once the component is gone.
    entry->ownerRef = Ref<Component>(this);
    h.promise().id = entry->id;
    impl.routines.push_back(entry);
    startedRoutine_ = true;
    // Comes last because the routine's body may call back into this component, for example to stop
    // itself: the entry must already be listed and carry its id. The local shared_ptr keeps the
    // entry readable for the return.
    impl.ResumeRoutine(entry);
    return {entry->id};
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!handle.Valid()) return;
    auto& impl = Engine::Current().Internal();
    // A handle that belongs to another component's routine is ignored.
    for (auto& e : impl.routines)
        if (e->id == handle.id && e->owner == this) impl.StopRoutine(e->id);
}

void Component::StopAllRoutines() { Engine::Current().Internal().StopRoutinesOf(this); }

// ---- Transform ----

// The engine runs on one thread; the clock only ever rises.
std::uint64_t Transform::changeClock_ = 0;

// A world pose read while neither this transform nor one above it changed is the one read before:
// vehicles' parts are read many times between the moves of the body they hang from.
Vector3 Transform::ComposePosition() const {
    // The parent is used unchecked, so this is only for a transform that has one.
    position_ = parent_->TransformPoint(localPosition_);
    positionAt_ = changeClock_;
    return position_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    MarkChanged();
}

Quaternion Transform::ComposeRotation() const {
    // The parent's rotation stands on the left: the local turn applies first, then the parent's.
    rotation_ = parent_->Rotation() * localRotation_;
    rotationAt_ = changeClock_;
    return rotation_;
}

Quaternion Transform::LocalRotationFor(Quaternion world) const {
    // Solves world = parent * local for local. Normalizing keeps rounding errors from building up
    // over repeated sets.
    return Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->Rotation()) * world : world);
}

void Transform::SetRotation(Quaternion world) {
    localRotation_ = LocalRotationFor(world);
    MarkChanged();
}

void Transform::SetRotationUnlessSame(Quaternion world) {
    const Quaternion local = LocalRotationFor(world);
    // Returning without MarkChanged leaves the change clock alone, so world poses already composed
    // stay valid.
    if (SameBits(local, localRotation_)) return;
    localRotation_ = local;
    MarkChanged();
}

// Multiplies the scales axis by axis and leaves rotations out, so below a rotated child of an
// unevenly scaled parent it is only an approximation.
Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

// Outward from this transform to the root, each step in its parent's frame.
Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale, then rotation, then offset. With scale 2, no rotation and position (1, 0, 0), the
    // point (3, 0, 0) becomes (7, 0, 0).
    for (const Transform* t = this; t; t = t->parent_)
        p = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, p);
    return p;
}

// An axis scaled to zero has lost its coordinate; 0 stands in for it, where a division would give
// infinity or NaN.
static float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Undoes TransformPoint from the root inward: the parents first, then this offset, rotation
    // and scale. In the example there, 7 less 1 is 6, and 6 / 2 gives back 3.
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 r = Quaternion::Inverse(localRotation_) * (local - localPosition_);
    return {SafeDiv(r.x, localScale_.x), SafeDiv(r.y, localScale_.y), SafeDiv(r.z, localScale_.z)};
}

// Like TransformPoint without the offsets: scale and rotation count, position does not.
Vector3 Transform::TransformVector(Vector3 v) const {
    for (const Transform* t = this; t; t = t->parent_) v = t->localRotation_ * Vector3::Scale(t->localScale_, v);
    return v;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 local = parent_ ? parent_->InverseTransformVector(v) : v;
    Vector3 r = Quaternion::Inverse(localRotation_) * local;
    return {SafeDiv(r.x, localScale_.x), SafeDiv(r.y, localScale_.y), SafeDiv(r.z, localScale_.z)};
}

// Every object stores its own scene pointer, so the whole subtree has to be rewritten when it
// moves to another scene.
void SetSceneOfSubtree(Transform& t, Scene* scene) {
    t.GetGameObject().scene_ = scene;
    for (Transform* c : t.Children()) SetSceneOfSubtree(*c, scene);
}

// A layout reads only the parents of rectangles: shells and effects parented and let go by the
// dozen each frame leave every HUD rectangle's kept layout standing.
void Transform::SetParentPointer(Transform* parent) {
    parent_ = parent;
    if (GetGameObject().rect_) RectTransform::LayoutChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so parenting to oneself is refused too. It runs before
    // anything is changed, and a refusal leaves the hierarchy as it was.
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("Cannot make '" + Name() + "' a child of itself or of its own children.");
            return;
        }
    }
    SceneObject& obj = GetGameObject();
    bool before = obj.ActiveInHierarchy();
    // The world pose is read through the old parent, so it must be taken before the pointer
    // changes.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    if (parent_) {
        auto& kids = parent_->children_;
        kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
    }
    SetParentPointer(parent);
    MarkChanged();
    if (parent) {
        parent->children_.push_back(this);
        // A transform detached to the root skips this and keeps the scene of its former parent.
        SetSceneOfSubtree(*this, parent->GetGameObject().GetScene());
    }
    obj.RefreshActiveInHierarchy();
    // Without this the local values stay, and the object moves in the world along with its new
    // parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->LossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 3 gives a local scale of 2; a parent scale of
        // 0 gives 0.
        localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
        MarkChanged();
    }
    bool after = obj.ActiveInHierarchy();
    // Told last, when parent, scene, flags and pose are all settled.
    if (before != after) Engine::Current().ActivationChanged(obj, after);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("Transform child out of bounds");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Walks one name per level. For "Hull/Turret" the slash is at 4, the first part is "Hull" and the
// next starts at 5. The first unmarked child of a matching name is taken, inactive or not, without
// turning back: if a second "Hull" holds the "Turret", the result is null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    size_t start = 0;
    while (t) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->GetGameObject().Name() == part && !c->GetGameObject().IsDestroyMarked()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string::npos) return const_cast<Transform*>(next);
        t = next;
        start = slash + 1;
    }
    return nullptr;
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    // A root's index is its place among GetRootGameObjects, or 0 when it has no scene or is not in
    // that list.
    if (!parent_) {
        auto roots = GetGameObject().GetScene() ? GetGameObject().GetScene()->GetRootGameObjects()
                                                : std::vector<SceneObject*>{};
        for (size_t i = 0; i < roots.size(); ++i)
            if (&roots[i]->GetTransform() == this) return static_cast<int>(i);
        return 0;
    }
    auto& kids = parent_->children_;
    return static_cast<int>(std::find(kids.begin(), kids.end(), this) - kids.begin());
}

void Transform::SetSiblingIndex(int index) {
    // Roots have no list of siblings to reorder.
    if (!parent_) return;
    auto& kids = parent_->children_;
    kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
    // Clamped against the list without this child. Moving A to 2 in A, B, C leaves B, C, and
    // inserting at 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(kids.size()));
    kids.insert(kids.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The count still includes this child, so it is one too high after the removal; the clamp
    // brings it to the end.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop needs its own copy.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::World) SetPosition(Position() + translation);
    else SetPosition(Position() + TransformDirection(translation));
}

void Transform::Translate(Vector3 translation, const Transform& relativeTo) {
    SetPosition(Position() + relativeTo.TransformDirection(translation));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world branch
        // multiplies on the left, about the world's axes.
        localRotation_ = Quaternion::Normalize(localRotation_ * q);
        MarkChanged();
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        localRotation_ = Quaternion::Normalize(localRotation_ * Quaternion::AngleAxis(angle, axis));
        MarkChanged();
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * Rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point, which keeps the distance to it; the line below turns the
    // transform by the same angle.
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

// A point where the transform stands gives it no direction to look in.
static bool GivesADirection(Vector3 dir) { return dir.SqrMagnitude() >= 1e-12f; }

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 dir = worldPosition - Position();
    // The squared limit of 1e-12 is a distance of one millionth of a unit; nearer than that the
    // rotation stays.
    if (GivesADirection(dir)) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Quaternion Transform::LocalRotationLookingAt(Vector3 worldPosition, Vector3 worldUp) const {
    const Vector3 dir = worldPosition - Position();
    // Gives the local rotation LookAt would set, without setting it. With no direction to look in
    // it returns the current one, so applying the result changes nothing.
    return GivesADirection(dir) ? LocalRotationFor(Quaternion::LookRotation(dir, worldUp)) : localRotation_;
}

} // namespace zv::engine
