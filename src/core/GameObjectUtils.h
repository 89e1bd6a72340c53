#pragma once

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace zv::engine {
class Camera;
}

namespace zv {

// Scene-object helpers every subsystem shares. A subtree is the transform itself first, then its
// descendants depth-first in child order, inactive ones included; name and tag searches walk it
// in that order, so they can match the root itself.
class GameObjectUtils {
public:
    // The scene's camera marked as main, or none.
    static engine::Camera* GetMainCamera();
    static std::vector<engine::Transform*> GetAllChildrenIncludeInactive(engine::Transform* trans);
    // First object of the subtree named exactly `name`; none after a warning when there is none.
    static engine::SceneObject* GetChildByName(engine::Transform* gameObjectTransform, const std::string& name);
    static engine::Transform* GetChildTransformByName(engine::Transform* parentTransform, const std::string& name);
    // The named object's own active flag; false when it is not found.
    static bool IsActiveChildByName(engine::Transform* parentTransform, const std::string& name);
    static void ActivateChildByName(engine::Transform* parentTransform, const std::string& name);
    static void DeactivateChildByName(engine::Transform* parentTransform, const std::string& name);
    static void Activate(engine::SceneObject* go);
    static void DeActivate(engine::SceneObject* go);
    static std::vector<engine::SceneObject*> GetChildrenByTag(engine::Transform* gameObjectTransform,
                                                              const std::string& tag);
    static std::vector<engine::SceneObject*> GetAllTanksInTheScene();
    // Every renderer of the subtree switched on or off.
    static void SetStatusForChildrenMeshRenderes(engine::SceneObject& gameObject, bool enableMesh);
    static void DisableChildrenMeshRenderes(engine::SceneObject& gameObject) {
        SetStatusForChildrenMeshRenderes(gameObject, false);
    }
    static void DestroyChildren(engine::Transform* parent);
    // A copy of `prefab` at the world origin without rotation, then put under `parent` keeping
    // that world placement.
    static engine::Transform* InstantiateUnderParent(engine::Transform* parent, const engine::SceneObject& prefab);
    // The object lies on the layer named "Terrain".
    static bool IsTerrain(const engine::SceneObject& gameObject);
    // A tag test, whatever the name says.
    static bool IsIgnoreProjectileLayer(const engine::SceneObject& gameObject);
    static bool IsWater(const engine::SceneObject& gameObject);
    static void SwitchPositions(engine::Transform& t1, engine::Transform& t2);
    static void MoveToParent(engine::SceneObject& go, engine::Transform* parent);

    // Reference forms for callers holding an engine transform directly.
    static std::vector<engine::Transform*> GetAllChildrenIncludeInactive(engine::Transform& trans) {
        return GetAllChildrenIncludeInactive(&trans);
    }
    static engine::SceneObject* GetChildByName(engine::Transform& t, const std::string& name) {
        return GetChildByName(&t, name);
    }
    static engine::Transform* GetChildTransformByName(engine::Transform& t, const std::string& name) {
        return GetChildTransformByName(&t, name);
    }
    static bool IsActiveChildByName(engine::Transform& t, const std::string& name) {
        return IsActiveChildByName(&t, name);
    }
    static void ActivateChildByName(engine::Transform& t, const std::string& name) { ActivateChildByName(&t, name); }
    static void DeactivateChildByName(engine::Transform& t, const std::string& name) {
        DeactivateChildByName(&t, name);
    }
    static void Activate(engine::SceneObject& go) { Activate(&go); }
    static void DeActivate(engine::SceneObject& go) { DeActivate(&go); }
    static std::vector<engine::SceneObject*> GetChildrenByTag(engine::Transform& t, const std::string& tag) {
        return GetChildrenByTag(&t, tag);
    }
    static void DestroyChildren(engine::Transform& parent) { DestroyChildren(&parent); }
    static void MoveToParent(engine::SceneObject& go, engine::Transform& parent) { MoveToParent(go, &parent); }
};

} // namespace zv
