#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// The one place that loads a template by resource path and makes a copy of it, under the shared
// holder "Temp" of the current scene or under a given parent.
class ObjectFactory {
public:
    // Makes the factory on first use and a new "Temp" holder whenever the last one died with its scene.
    static ObjectFactory& Instance();

    engine::SceneObject* CreateGameObjectByPath(const std::string& resourcePathPrefab);
    engine::SceneObject* CreateGameObjectUnderParentByPath(engine::Transform& parent, const std::string& resourcePathPrefab);
    engine::SceneObject* CreateRootGameObjectByPath(const std::string& resourcePathPrefab);
    engine::SceneObject* CreateGameObjectUnderParent(engine::Transform& parent, const engine::SceneObject& prefab);
    engine::SceneObject* CreateTempGameObject(const engine::SceneObject& prefab);
    engine::SceneObject* CreateTempGameObject(const engine::SceneObject& prefab, engine::Vector3 position,
                                              engine::Quaternion rotation);
    engine::SceneObject* CreateTempGameObjectUnderParent(engine::Transform& parent, float timeToDestroy,
                                                         const engine::SceneObject& prefab, engine::Vector3 position,
                                                         engine::Quaternion rotation);
    engine::SceneObject* CreateTempGameObject(float timeToDestroy, const engine::SceneObject& prefab,
                                              engine::Vector3 position, engine::Quaternion rotation);
    void SetNewParentAndTransformByPrefab(engine::Transform& parent, engine::SceneObject& newObj,
                                          const engine::SceneObject& prefab);

    engine::SceneObject* temp() const { return temp_.Get(); }

private:
    engine::Ref<engine::SceneObject> temp_;
};

} // namespace zv
