#include "weapons/ExploProp.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "weapons/ExplosionManager.h"

namespace zv {

void ExploProp::OnTriggerEnter(engine::Collider& other) {
    if (exploded_ || Ignores(other)) return;
    exploded_ = true;
    if (ExplosionManager* explosions = ExplosionManager::Instance()) Explode(*explosions, GetTransform().Position());
    engine::Destroy(&GetGameObject());
}

} // namespace zv
