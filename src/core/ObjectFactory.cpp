/*
 * Makes copies of templates and places them in the scene. The path methods load a template first,
 * and most copies then pass through a CreateTempGameObject overload, which puts them under the
 * shared holder before a parent or a timed destruction is applied. Failure to load or copy gives
 * nullptr, so callers have to test the result.
 */
#include "core/ObjectFactory.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<ObjectFactory> instance;
};
State state;
// The bool only gives the hook registration a place to run during static initialisation. On an
// engine reset the factory is dropped, and the next Instance call builds a new one.
const bool registered = (engine::Engine::AddResetHook([] { state.instance.reset(); }), true);
} // namespace

ObjectFactory& ObjectFactory::Instance() {
    if (!state.instance) state.instance = std::make_unique<ObjectFactory>();
    // The holder is tested on each call, not just when the factory is made. A caller that keeps
    // the reference instead of calling Instance again skips this renewal.
    if (!state.instance->temp_) state.instance->temp_ = &engine::SceneObject::Create("Temp");
    return *state.instance;
}

engine::SceneObject* ObjectFactory::CreateGameObjectByPath(const std::string& path) {
    auto prefab = engine::Resources::Load(path);
    if (!prefab) {
        engine::Log::Error("CreateGameObjectByPath cannot load " + path);
        return nullptr;
    }
    return CreateTempGameObject(*prefab);
}

engine::SceneObject* ObjectFactory::CreateGameObjectUnderParentByPath(engine::Transform& parent, const std::string& path) {
    auto prefab = engine::Resources::Load(path);
    if (!prefab) {
        engine::Log::Error("CreateGameObjectUnderParentByPath cannot load " + path);
        return nullptr;
    }
    engine::SceneObject* copy = CreateTempGameObject(*prefab);
    // The copy already sits under the holder with the prefab's local values. They are written
    // again after the move, so that they count relative to the new parent.
    if (copy) SetNewParentAndTransformByPrefab(parent, *copy, *prefab);
    return copy;
}

engine::SceneObject* ObjectFactory::CreateRootGameObjectByPath(const std::string& path) {
    auto prefab = engine::Resources::Load(path);
    if (!prefab) {
        engine::Log::Error("CreateRootGameObjectByPath Load failed: " + path);
        return nullptr;
    }
    // No parent is set here, not even the shared holder, which is what sets this apart from
    // CreateGameObjectByPath.
    engine::SceneObject* copy = engine::Instantiate(*prefab);
    if (!copy) engine::Log::Error("CreateRootGameObjectByPath Instantiate failed: " + path);
    return copy;
}

engine::SceneObject* ObjectFactory::CreateGameObjectUnderParent(engine::Transform& parent, const engine::SceneObject& prefab) {
    engine::SceneObject* copy = CreateTempGameObject(prefab);
    if (copy) SetNewParentAndTransformByPrefab(parent, *copy, prefab);
    return copy;
}

engine::SceneObject* ObjectFactory::CreateTempGameObject(const engine::SceneObject& prefab) {
    engine::SceneObject* copy = engine::Instantiate(prefab);
    // Without a live holder the copy is still returned, just not reparented or given the prefab's
    // local values.
    if (copy && temp_) SetNewParentAndTransformByPrefab(temp_->GetTransform(), *copy, prefab);
    return copy;
}

engine::SceneObject* ObjectFactory::CreateTempGameObject(const engine::SceneObject& prefab, engine::Vector3 position,
                                                         engine::Quaternion rotation) {
    engine::SceneObject* copy = engine::Instantiate(prefab, position, rotation);
    // The prefab's local values are not copied here, since they would overwrite the position and
    // rotation the caller asked for.
    if (copy && temp_) copy->GetTransform().SetParent(&temp_->GetTransform(), true);
    return copy;
}

engine::SceneObject* ObjectFactory::CreateTempGameObjectUnderParent(engine::Transform& parent, float timeToDestroy,
                                                                    const engine::SceneObject& prefab,
                                                                    engine::Vector3 position, engine::Quaternion rotation) {
    engine::SceneObject* copy = CreateTempGameObject(prefab, position, rotation);
    if (!copy) return nullptr;
    // This replaces the holder set a moment ago by the overload above.
    copy->GetTransform().SetParent(&parent, true);
    // The object is returned with its destruction already scheduled, so a caller must not rely on
    // the pointer once that time has passed.
    engine::Destroy(copy, timeToDestroy);
    return copy;
}

engine::SceneObject* ObjectFactory::CreateTempGameObject(float timeToDestroy, const engine::SceneObject& prefab,
                                                         engine::Vector3 position, engine::Quaternion rotation) {
    engine::SceneObject* copy = CreateTempGameObject(prefab, position, rotation);
    if (copy) engine::Destroy(copy, timeToDestroy);
    return copy;
}

void ObjectFactory::SetNewParentAndTransformByPrefab(engine::Transform& parent, engine::SceneObject& newObj,
                                                     const engine::SceneObject& prefab) {
    // The parent is set first and all three local values afterwards, so the result does not depend
    // on what reparenting did to them. A prefab at local (0, 2, 0) ends at local (0, 2, 0) under
    // whichever parent is given.
    engine::Transform& t = newObj.GetTransform();
    t.SetParent(&parent, false);
    t.SetLocalScale(prefab.GetTransform().LocalScale());
    t.SetLocalRotation(prefab.GetTransform().LocalRotation());
    t.SetLocalPosition(prefab.GetTransform().LocalPosition());
}

} // namespace zv
