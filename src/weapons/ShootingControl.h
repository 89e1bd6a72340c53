#pragma once

#include "weapons/GunLauncher.h"

namespace zv {

// The launcher of vehicles with weapon hubs: every hub's weapon does the firing.
class ShootingControl : public GunLauncher {
public:
    void Setup(VehicleController* tankController, float shotsPerMinute) override;
    void StopFire() override;
    void StopFire(WeaponType weaponType) override;
    void FireShell(engine::Transform* jointGunBarrel, engine::Vector3 toTarget) override;
    void FireShell(engine::Transform* jointGunBarrel, int shotInBurst) override;
    void FireShell(engine::Transform* jointGunBarrel, int shotInBurst, WeaponType weaponType) override;
    using GunLauncher::FireShell;
    // The first hub's weapon answers; a vehicle without hubs answers as a launcher that is ready.
    bool IsReloadingShell() const override;
    float GetReloadTimeRemaining() const override;
    float GetRemainingTimeToContinuousFire() const override;
    float GetReloadTime() const override;
};

} // namespace zv
