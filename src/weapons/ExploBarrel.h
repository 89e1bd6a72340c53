/*
 * Supplies the barrel's own explosion; the trigger handling and the removal come from ExploProp.
 */
#pragma once

#include "weapons/ExploProp.h"
#include "weapons/ExplosionManager.h"

namespace zv {

class ExploBarrel : public ExploProp {
protected:
    void Explode(ExplosionManager& explosions, engine::Vector3 position) override {
        explosions.CreateBarrelHitExplosion(position);
    }
};

} // namespace zv
