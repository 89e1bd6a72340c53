/*
 * Sets the drawing order once, at start, and only where the object has both a particle system and
 * its renderer.
 */
#include "weapons/EmitterPositionController.h"

#include "engine/SceneObject.h"
#include "engine/presentation/ParticleSystem.h"

namespace zv {

void EmitterPositionController::Start() {
    if (!GetGameObject().GetComponent<engine::ParticleSystem>()) return;
    if (auto* renderer = GetGameObject().GetComponent<engine::ParticleSystemRenderer>()) renderer->sortingOrder = SortingOrder;
}

} // namespace zv
