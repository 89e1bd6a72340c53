/*
 * Supplies the box's own explosion; the trigger handling and the removal come from ExploProp.
 */
#pragma once

#include "weapons/ExploProp.h"
#include "weapons/ExplosionManager.h"

namespace zv {

class ExploBox : public ExploProp {
protected:
    void Explode(ExplosionManager& explosions, engine::Vector3 position) override {
        explosions.CreateBoxHitExplosion(position);
    }
};

} // namespace zv
