#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace zv::engine {

enum class Space { World, Self };

// Placement of a scene object: local values relative to the parent, world values composed on demand.
class Transform : public Component {
public:
    // The cached world placement is read inline; composing it anew is not.
    Vector3 Position() const {
        if (!parent_) return localPosition_;
        return ChangedSince(positionAt_) ? ComposePosition() : position_;
    }
    void SetPosition(Vector3 world);
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 v) {
        localPosition_ = v;
        MarkChanged();
    }
    Quaternion Rotation() const {
        if (!parent_) return localRotation_;
        return ChangedSince(rotationAt_) ? ComposeRotation() : rotation_;
    }
    void SetRotation(Quaternion world);
    // The local rotation SetRotation(world) stores.
    Quaternion LocalRotationFor(Quaternion world) const;
    // SetRotation(world), leaving the transform unmarked when the stored rotation keeps every bit.
    void SetRotationUnlessSame(Quaternion world);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = Quaternion::Normalize(q);
        MarkChanged();
    }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) {
        localRotation_ = Quaternion::Euler(e);
        MarkChanged();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        MarkChanged();
    }
    Vector3 LossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 Forward() const { return Rotation() * Vector3::forward(); }
    Vector3 Right() const { return Rotation() * Vector3::right(); }
    Vector3 Up() const { return Rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }
    void SetUp(Vector3 u) { SetRotation(Quaternion::FromToRotation(Vector3::up(), u)); }

    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // A direct child by name, or a path "a/b/c" of names; inactive children included.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Translate(Vector3 translation, const Transform& relativeTo);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    // The local rotation LookAt would store, without storing it.
    Quaternion LocalRotationLookingAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up()) const;
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.Position(), worldUp); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    bool hasChanged = false;

    // Placement changes are counted on one clock. A placement read when the clock stood at `mark`
    // still holds while neither this transform nor any of its parents changed after it: whoever
    // caches world placements (the physics world) asks this instead of composing them anew.
    static std::uint64_t ChangeClock() { return changeClock_; }
    bool ChangedSince(std::uint64_t mark) const { return ChangedSince(mark, nullptr); }
    // The same, asking only this transform and its parents below `above` (all of them when
    // `above` is not among them): whether it moved against `above`, or `above`'s own change aside.
    bool ChangedSince(std::uint64_t mark, const Transform* above) const {
        for (const Transform* t = this; t && t != above; t = t->parent_)
            if (t->changedAt_ > mark) return true;
        return false;
    }

private:
    friend class SceneObject;
    friend class Engine;
    void MarkChanged() { changedAt_ = ++changeClock_; }
    void SetParentPointer(Transform* parent);
    Vector3 ComposePosition() const;
    Quaternion ComposeRotation() const;
    static std::uint64_t changeClock_;
    std::uint64_t changedAt_ = ++changeClock_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The world pose as last composed, and the clock then (0: never).
    mutable Vector3 position_;
    mutable Quaternion rotation_;
    mutable std::uint64_t positionAt_ = 0;
    mutable std::uint64_t rotationAt_ = 0;
};

} // namespace zv::engine
