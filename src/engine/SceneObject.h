#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace zv::engine {

class Scene;
class Engine;
class RectTransform;
void SetSceneOfSubtree(Transform& t, Scene* scene);

// An object of a scene: name, tag, layer, its own active flag, a Transform and components.
// Owned by the engine; hold it through Ref<SceneObject>.
class SceneObject : public Object {
public:
    // Makes an object at the root of the scene being built, else of the active scene.
    static SceneObject& Create(const std::string& name = "New Game Object");
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& Tag() const { return tag_; }
    void SetTag(const std::string& tag) { tag_ = tag; }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer != layer_) ++layerChanges_;
        layer_ = layer;
    }
    // Counts layer changes of every object: whoever keeps layers (the physics world) reads them
    // again only after it moved.
    static std::uint64_t LayerChanges() { return layerChanges_; }

    // Whether a component here takes trigger messages now, and a count of every object's changes of
    // that: the physics world skips the touches of triggers nobody hears, and reads again only after
    // the count moved.
    bool HearsTriggers() const { return hearingReceivers_ > 0; }
    static std::uint64_t TriggerHearingChanges() { return hearingChanges_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform& GetTransform() const { return *transform_; }
    Scene* GetScene() const { return scene_; }
    bool IsDestroyMarked() const { return destroyMarked_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        ref.phases_ = Component::PhasesOf<T>();
        ref.takesCollisions_ = !KeepsBaseCollisions<T>;
        // A trigger message written on a component that is not a receiver would never be called.
        static_assert(std::is_base_of_v<TriggerReceiver, T> || (!requires(T& t, Collider& c) { t.OnTriggerEnter(c); } &&
                                                                 !requires(T& t, Collider& c) { t.OnTriggerStay(c); } &&
                                                                 !requires(T& t, Collider& c) { t.OnTriggerExit(c); }),
                      "a component with trigger messages derives from TriggerReceiver");
        if constexpr (std::is_base_of_v<TriggerReceiver, T>) ref.receiver_ = &ref;
        AttachComponent(std::move(owned));
        return ref;
    }

    // Per-frame code asks the same objects for the same kinds again and again, and each question
    // costs a type check of every component: an answer, found or not, is kept until a component is
    // attached to this object or marked for destroying (which comes before it is taken off).
    template <class T>
    T* GetComponent() const {
        const std::type_info* kind = &typeid(T);
        for (const FoundComponent& f : found_)
            if (f.kind == kind) return static_cast<T*>(f.component);
        T* result = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyMarked_) {
                result = t;
                break;
            }
        found_.push_back({kind, const_cast<void*>(static_cast<const void*>(result))});
        return result;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyMarked_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->Children())
            if (auto* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->Parent())
            if (auto* c = t->GetGameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    std::vector<Component*> AllComponents() const;
    // The components here, not marked for destroying, that `keep` holds for.
    template <class Keep>
    std::vector<Component*> ComponentsWhere(Keep keep) const {
        std::vector<Component*> out;
        for (auto& c : components_)
            if (!c->destroyMarked_ && keep(*c)) out.push_back(c.get());
        return out;
    }
    // GetComponent<RectTransform>() without a type check: the layout asks it of every parent each frame.
    RectTransform* GetRectTransform() const;
    // The template builder this object was made from; copies are built afresh by it.
    const std::shared_ptr<const void>& Builder() const { return builder_; }
    void SetBuilder(std::shared_ptr<const void> builder) { builder_ = std::move(builder); }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend void SetSceneOfSubtree(Transform&, Scene*);
    explicit SceneObject(const std::string& name);
    void AttachComponent(std::unique_ptr<Component> component);
    // Brings the cached active-in-hierarchy of this object and its subtree up to date after its own
    // flag or its parent changed; a subtree whose state stays is left alone.
    void RefreshActiveInHierarchy();
    // Called before a component leaves components_, so the cached rectangle never dangles.
    void ComponentDetaching(const Component& component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : transform_->Children())
            child->GetGameObject().CollectInChildren(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline std::uint64_t layerChanges_ = 0;
    int hearingReceivers_ = 0;
    static inline std::uint64_t hearingChanges_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ of this object and of every parent
    bool destroyMarked_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    struct FoundComponent {
        const std::type_info* kind;
        void* component;  // the T* GetComponent<T> answered, or null
    };
    mutable std::vector<FoundComponent> found_;
    void ComponentsChanged() { found_.clear(); }
    RectTransform* rect_ = nullptr;  // the first RectTransform in components_, if any
    std::shared_ptr<const void> builder_;  // the template builder this object was made from, if any
};

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return owner_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

} // namespace zv::engine
