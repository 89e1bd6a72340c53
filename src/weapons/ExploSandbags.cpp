/*
 * Makes the explosion at this collider's position, then leaves the choice of object to remove to
 * DestroyMe.
 */
#include "weapons/ExploSandbags.h"

#include "engine/Transform.h"
#include "weapons/ExplosionManager.h"

namespace zv {

void ExploSandbags::OnTriggerEnter(engine::Collider&) {
    if (ExplosionManager* explosions = ExplosionManager::Instance())
        explosions->CreateSandbagsHitExplosion(GetTransform().Position());
    DestroyMe();
}

} // namespace zv
