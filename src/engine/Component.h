#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace zv::engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// What a component that takes trigger messages derives from, beside Component: the physics world
// hands a trigger's touches only to these, and skips the touches of triggers none of them hears.
class TriggerReceiver {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~TriggerReceiver() = default;
};

// Base of every scene component. The engine calls the overridden callbacks in the frame order
// documented on Engine; no exception escapes a callback (the engine logs it and goes on).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const { return *transform_; }
    const std::string& Name() const;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return activeAndEnabled_; }
    // This component as a taker of trigger messages, or none; known from its type when it was added.
    TriggerReceiver* AsTriggerReceiver() const { return receiver_; }
    // Whether its type overrides a collision message: the physics world calls no other component's.
    bool TakesCollisionMessages() const { return takesCollisions_; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Runs the routine to its first wait at once; it then belongs to this component and stops when
    // the component is destroyed or its object is deactivated. Fails with a log line on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // The per-frame callbacks a component type overrides; the engine walks each phase's list of
    // only those components, so a frame costs nothing for the many components without them.
    enum Phase : std::uint8_t { PhaseStart = 1, PhaseFixedUpdate = 2, PhaseUpdate = 4, PhaseLateUpdate = 8 };
    template <class T> static constexpr std::uint8_t PhasesOf();

protected:
    // For a component whose Update does nothing while it is in some state of its own (a silent
    // source, a stopped effect): it rests on entering that state and wakes on leaving it, and while
    // it rests the frame passes over its Update without reading the component. Waking takes effect
    // at once, as an activation does: later in the same walk when the walk has not reached it.
    void RestFromUpdate(bool resting);

private:
    friend class SceneObject;
    friend class Engine;
    friend struct UpdateCalls;
    bool CalledByUpdateWalk() const { return walked_ && !restingFromUpdate_; }
    // Tells the engine's Update walk when CalledByUpdateWalk changed.
    void UpdateCallChanged(bool calledBefore);
    // Kept with the flags the frame walk reads, so that walk never reaches into the owning object.
    // A trigger receiver also counts itself on its object while it hears (see SceneObject::HearsTriggers).
    void RefreshActiveAndEnabled();
    void MarkDestroyed();
    void MarkStarted() {
        started_ = true;
        RefreshActiveAndEnabled();
    }
    SceneObject* owner_ = nullptr;
    // The owner's transform, which it keeps for its whole life: read without reaching into the owner.
    Transform* transform_ = nullptr;
    TriggerReceiver* receiver_ = nullptr;
    std::uint8_t phases_ = 0;
    bool takesCollisions_ = false;
    std::uint64_t attachOrder_ = 0;  // its place among the components in the order they were attached
    bool enabled_ = true;
    bool activeAndEnabled_ = false;  // enabled_ and the owner active in its hierarchy
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyMarked_ = false;
    bool hears_ = false;  // a receiver, active and enabled, neither it nor its object marked for destruction
    // Set once it starts a routine: the many components that never did stop none when they are
    // deactivated or destroyed, without a walk of every routine.
    bool startedRoutine_ = false;
    // Started, active and enabled, not marked for destruction: called by the frame's walks, which
    // pass over thousands of entries a frame and so read one flag for the three.
    bool walked_ = false;
    bool restingFromUpdate_ = false;
};

// True only when T's callback is the base's empty one. A callback overridden out of reach (private)
// counts as overridden, so the engine never skips one it cannot see.
template <class T>
concept KeepsBaseStart = std::is_same_v<decltype(&T::Start), void (Component::*)()>;
template <class T>
concept KeepsBaseFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T>
concept KeepsBaseUpdate = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
concept KeepsBaseLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;

template <class T>
concept KeepsBaseCollisions = std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)> &&
                              std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)> &&
                              std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>;

template <class T>
constexpr std::uint8_t Component::PhasesOf() {
    return static_cast<std::uint8_t>((KeepsBaseStart<T> ? 0 : PhaseStart) |
                                     (KeepsBaseFixedUpdate<T> ? 0 : PhaseFixedUpdate) |
                                     (KeepsBaseUpdate<T> ? 0 : PhaseUpdate) | (KeepsBaseLateUpdate<T> ? 0 : PhaseLateUpdate));
}

} // namespace zv::engine
