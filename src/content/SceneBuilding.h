#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/RectTransform.h"

namespace zv::engine {
class AudioSource;
}

namespace zv::content {

// A named child made in its parent's scene, on its parent's layer, at a local position.
engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name,
                           engine::Vector3 localPosition = engine::Vector3::zero());

// A box collider of the given size and centre on the object.
engine::BoxCollider& Box(engine::SceneObject& obj, engine::Vector3 size, engine::Vector3 center = engine::Vector3::zero());

// A named child with a particle effect that waits to be played.
engine::ParticleSystem& Effect(engine::SceneObject& parent, const std::string& name, engine::Vector3 localPosition);

// A rectangle on the virtual screen: anchored at a fraction of its parent, offset in pixels.
engine::RectTransform& PlaceRect(engine::SceneObject& obj, engine::Vector2 anchor, engine::Vector2 offset,
                                 engine::Vector2 size);

// A named child with a looping engine sound of its own clip that waits to be played.
engine::AudioSource& EngineLoop(engine::SceneObject& parent, const std::string& name, float pitch, float volume);

// The process's one backend client on the object "BackEndManager": made by the first scene that
// needs it and kept across scene loads, so every later scene finds the same one.
void EnsureBackEndManager();

} // namespace zv::content
