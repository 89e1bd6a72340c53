/*
 * Walks scene subtrees and acts on what it finds: switching renderers and objects, destroying,
 * reparenting and moving them. Operations on many objects first gather the subtree into a list and
 * then work through it, while name lookups stop at the first match. The by-name helpers all go
 * through GetChildByName, so a miss is logged there once and they need only handle null. Nothing
 * is cached, so each call pays for its own walk.
 */
#include "core/GameObjectUtils.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Renderer.h"

namespace zv {

namespace {
// The parent is added before its children, which gives callers the root as the first element.
void Collect(engine::Transform* t, std::vector<engine::Transform*>& out) {
    out.push_back(t);
    for (engine::Transform* child : t->Children()) Collect(child, out);
}

// Depth wins over nearness: if the first child holds a grandchild with the wanted name and the
// second child has that name itself, the grandchild is returned.
engine::SceneObject* FindInSubtree(engine::Transform* t, const std::string& name) {
    if (t->GetGameObject().Name() == name) return &t->GetGameObject();
    for (engine::Transform* child : t->Children())
        if (auto* found = FindInSubtree(child, name)) return found;
    return nullptr;
}
} // namespace

engine::Camera* GameObjectUtils::GetMainCamera() { return engine::Camera::Main(); }

void GameObjectUtils::SetStatusForChildrenMeshRenderes(engine::SceneObject& gameObject, bool enableMesh) {
    for (engine::Transform* t : GetAllChildrenIncludeInactive(&gameObject.GetTransform()))
        if (auto* r = t->GetGameObject().GetComponent<engine::Renderer>()) r->SetEnabled(enableMesh);
}

bool GameObjectUtils::IsTerrain(const engine::SceneObject& gameObject) {
    return gameObject.Layer() == engine::LayerMask::NameToLayer("Terrain");
}

// A null root gives an empty list, so loops over the result need no check of their own.
std::vector<engine::Transform*> GameObjectUtils::GetAllChildrenIncludeInactive(engine::Transform* trans) {
    std::vector<engine::Transform*> out;
    if (trans) Collect(trans, out);
    return out;
}

// A null root counts as not found and logs the same warning, which makes this a noisy way to test
// whether an optional child exists.
engine::SceneObject* GameObjectUtils::GetChildByName(engine::Transform* gameObjectTransform, const std::string& name) {
    engine::SceneObject* found = gameObjectTransform ? FindInSubtree(gameObjectTransform, name) : nullptr;
    if (!found) engine::Log::Warning("Failed GetChildByName: " + name);
    return found;
}

engine::Transform* GameObjectUtils::GetChildTransformByName(engine::Transform* parentTransform,
                                                            const std::string& name) {
    engine::SceneObject* go = GetChildByName(parentTransform, name);
    return go ? &go->GetTransform() : nullptr;
}

bool GameObjectUtils::IsActiveChildByName(engine::Transform* parentTransform, const std::string& name) {
    engine::SceneObject* go = GetChildByName(parentTransform, name);
    return go && go->ActiveSelf();
}

// A missing child leaves only the lookup's warning; Activate is not reached, so its null warning
// does not follow.
void GameObjectUtils::ActivateChildByName(engine::Transform* parentTransform, const std::string& name) {
    if (engine::SceneObject* go = GetChildByName(parentTransform, name)) Activate(go);
}

void GameObjectUtils::DeactivateChildByName(engine::Transform* parentTransform, const std::string& name) {
    if (engine::SceneObject* go = GetChildByName(parentTransform, name)) DeActivate(go);
}

void GameObjectUtils::Activate(engine::SceneObject* go) {
    if (!go) {
        engine::Log::Warning("GameObject is null.");
        return;
    }
    go->SetActive(true);
    // Reads the object's own flag back rather than its state in the hierarchy, so an inactive
    // parent does not by itself raise this warning.
    if (!go->ActiveSelf()) engine::Log::Warning("Activate(" + go->Name() + ") failed.");
}

void GameObjectUtils::DeActivate(engine::SceneObject* go) {
    if (!go) {
        engine::Log::Warning("GameObject is null.");
        return;
    }
    go->SetActive(false);
    if (go->ActiveSelf()) engine::Log::Warning("DeActivate(" + go->Name() + ") failed.");
}

std::vector<engine::SceneObject*> GameObjectUtils::GetChildrenByTag(engine::Transform* gameObjectTransform,
                                                                    const std::string& tag) {
    std::vector<engine::SceneObject*> out;
    for (engine::Transform* t : GetAllChildrenIncludeInactive(gameObjectTransform))
        if (t->GetGameObject().CompareTag(tag)) out.push_back(&t->GetGameObject());
    return out;
}

std::vector<engine::SceneObject*> GameObjectUtils::GetAllTanksInTheScene() {
    return engine::FindGameObjectsWithTag("Tank");
}

// Removes all descendants, not just direct children, and spares the parent. The list is complete
// before the first Destroy, so the walk never runs over a hierarchy that is being changed. A null
// parent does nothing.
void GameObjectUtils::DestroyChildren(engine::Transform* parent) {
    for (engine::Transform* t : GetAllChildrenIncludeInactive(parent))
        if (t != parent) engine::Destroy(&t->GetGameObject());
}

engine::Transform* GameObjectUtils::InstantiateUnderParent(engine::Transform* parent,
                                                           const engine::SceneObject& prefab) {
    engine::SceneObject* copy = engine::Instantiate(prefab, engine::Vector3::zero(), engine::Quaternion::identity());
    if (!copy) return nullptr;
    // The copy was made at the origin, and the true argument keeps it there in the world, so its
    // local position depends on where the parent stands.
    copy->GetTransform().SetParent(parent, true);
    return &copy->GetTransform();
}

bool GameObjectUtils::IsIgnoreProjectileLayer(const engine::SceneObject& gameObject) {
    return gameObject.CompareTag("IgnoreProjectile");
}

bool GameObjectUtils::IsWater(const engine::SceneObject& gameObject) { return gameObject.CompareTag("Water"); }

// Swaps world positions only; rotation, scale and parents stay. The first position must be saved
// before t1 is moved, or both would end at t2's place.
void GameObjectUtils::SwitchPositions(engine::Transform& t1, engine::Transform& t2) {
    engine::Vector3 p1 = t1.Position();
    t1.SetPosition(t2.Position());
    t2.SetPosition(p1);
}

// Keeps the local offset instead of the world place, so the object usually jumps. With local (1,
// 0, 0) and an unrotated, unscaled new parent at (10, 0, 0), it lands at world (11, 0, 0). The
// offset is read before SetParent because reparenting may rewrite it.
void GameObjectUtils::MoveToParent(engine::SceneObject& go, engine::Transform* parent) {
    engine::Vector3 local = go.GetTransform().LocalPosition();
    go.GetTransform().SetParent(parent);
    go.GetTransform().SetLocalPosition(local);
}

} // namespace zv
