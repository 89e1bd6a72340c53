#pragma once

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "weapons/ExploProp.h"
#include "weapons/ExplosionManager.h"

namespace zv {

// Vehicles' detection volumes reach further than the vehicles themselves: they leave it standing.
class ExploFence : public ExploProp {
public:
    static constexpr const char* DetectionColliderName = "DetectionCollider";

protected:
    void Explode(ExplosionManager& explosions, engine::Vector3 position) override {
        explosions.CreateFenceHitExplosion(position);
    }
    bool Ignores(const engine::Collider& other) const override {
        return other.GetGameObject().Name() == DetectionColliderName;
    }
};

} // namespace zv
