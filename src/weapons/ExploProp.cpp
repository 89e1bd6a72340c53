/*
 * Explodes at the prop's position before destroying it; without an explosion manager the prop is
 * still removed, with no effect.
 */
#include "weapons/ExploProp.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "weapons/ExplosionManager.h"

namespace zv {

void ExploProp::OnTriggerEnter(engine::Collider& other) {
    if (Ignores(other)) return;
    if (ExplosionManager* explosions = ExplosionManager::Instance()) Explode(*explosions, GetTransform().Position());
    engine::Destroy(&GetGameObject());
}

} // namespace zv
