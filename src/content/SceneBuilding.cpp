/*
 * Supplies the small steps scene builders share: a child object, a rectangle, a collider, an
 * effect, a looping sound. Effect and EngineLoop go through Child, so what they make also lands in
 * the parent's scene and on its layer. EnsureBackEndManager stands apart: it searches before it
 * creates, so a repeated call adds nothing.
 */
#include "content/SceneBuilding.h"

#include "backend/BackEndManager.h"
#include <memory>

#include "engine/Engine.h"
#include "engine/presentation/Audio.h"

namespace zv::content {

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name, engine::Vector3 localPosition) {
    engine::SceneObject& obj = engine::Engine::Current().CreateObject(name, parent.GetScene());
    // Parent first, then position, so the position counts from the parent and not from the scene's
    // origin.
    obj.GetTransform().SetParent(&parent.GetTransform(), false);
    obj.GetTransform().SetLocalPosition(localPosition);
    // Copied once, so a parent's layer must be set before its children are made.
    obj.SetLayer(parent.Layer());
    return obj;
}

engine::RectTransform& PlaceRect(engine::SceneObject& obj, engine::Vector2 anchor, engine::Vector2 offset,
                                 engine::Vector2 size) {
    auto* rect = obj.GetComponent<engine::RectTransform>();
    // An existing rectangle is reused, so an object can be placed again with new values.
    if (!rect) rect = &obj.AddComponent<engine::RectTransform>();
    // Both anchors take the same point, so the rectangle keeps its size when the parent's size
    // changes.
    rect->AnchorMin(anchor);
    rect->AnchorMax(anchor);
    rect->SizeDelta(size);
    rect->AnchoredPosition(offset);
    return *rect;
}

engine::BoxCollider& Box(engine::SceneObject& obj, engine::Vector3 size, engine::Vector3 center) {
    auto& box = obj.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
    return box;
}

engine::ParticleSystem& Effect(engine::SceneObject& parent, const std::string& name, engine::Vector3 localPosition) {
    auto& ps = Child(parent, name, localPosition).AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    return ps;
}

engine::AudioSource& EngineLoop(engine::SceneObject& parent, const std::string& name, float pitch, float volume) {
    auto& source = Child(parent, name).AddComponent<engine::AudioSource>();
    source.clip = std::make_shared<engine::AudioClip>(name, 2.0f);
    source.loop = true;
    source.playOnAwake = false;
    source.Pitch(pitch);
    source.Volume(volume);
    return source;
}

void EnsureBackEndManager() {
    for (engine::SceneObject* object : engine::Engine::Current().Objects(true))
        if (object->GetComponent<BackEndManager>()) return;
    engine::SceneObject& object = engine::SceneObject::Create(BackEndManager::BackEndManagerObject);
    object.AddComponent<BackEndManager>();
    engine::DontDestroyOnLoad(&object);
}

} // namespace zv::content
