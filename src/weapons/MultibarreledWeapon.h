#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "weapons/Weapon.h"

namespace zv {

// A weapon whose further barrels fire one after another from a single trigger pull: the own barrel
// first, then each further barrel its own delay later, aimed afresh, with its own muzzle, effects
// and vehicle-wide barrel index. The further barrels ride on the own barrel's shot and keep no
// timers of their own; each shot travels to the other clients as its own call and is replayed
// there barrel by barrel.
class MultibarreledWeapon : public Weapon {
public:
    // Template values: the further barrels in firing order, each with its muzzle, effects and delay.
    std::vector<Barrel> nextBarrels;

    int SetBarrelIndex(int index) override;
    void StopFiringEffect() override;
    void StartFiringEffect(bool with_new_action) override;
    void FireShell(int barrelInd, engine::Vector3 toTarget, bool with_new_action) override;
    void FireShell(bool with_new_action) override;
    void DoCommonFireStuff(engine::Vector3 targetPoint, bool with_new_action) override;
    int GetShots() const override { return static_cast<int>(nextBarrels.size()) + 1; }
    using Weapon::FireShell;

    // The shot of one further barrel; no rate timer, and none of the weapon's timers move.
    void FireShell(engine::Vector3 toTarget, engine::Transform* from, int barrelId, bool with_new_action);
    void DoCommonFireStuff(engine::Vector3 targetPoint, int barrelInd, bool with_new_action);
    engine::Routine BarrelFireShell(int barrelIndex, float timeDelay, bool with_new_action);
    engine::Routine BarrelStartFiringEffect(int barrelIndex, float timeDelay, bool with_new_action);
    void BarrelStopFiringEffect(int barrelIndex);

    void Awake() override;

private:
    // Where further barrel i aims now, from the gun-barrel ray's hit.
    engine::Vector3 AimOfFurtherBarrel(const engine::RaycastHit& hit);
    // The spread, reload and count that end each barrel's shot; the vehicle when the shot counts.
    VehicleController* CountBarrelShot(bool stopsFiring);
    bool HasBarrel(int i) const { return i >= 0 && i < static_cast<int>(nextBarrels.size()); }
};

} // namespace zv
