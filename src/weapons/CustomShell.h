#pragma once

#include "core/MyRaycastHitEvent.h"
#include "weapons/Shell.h"

namespace zv {

// A shell whose hit effects are the listeners its template binds to five events, one per
// outcome. A hit on a vehicle also tells the bots involved.
class CustomShell : public Shell {
public:
    MyRaycastHitEvent CreateTankHitRicochetExplosion;
    MyRaycastHitEvent CreateTankHitPenetrationExplosion;
    MyRaycastHitEvent CreateWaterHitExplosion;
    MyRaycastHitEvent CreateGroundHitExplosion;
    MyRaycastHitEvent CreateSceneObjectHitExplosion;

    void HandleHit(const engine::RaycastHit& hit) override;
};

} // namespace zv
