#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "weapons/WeaponPoint.h"

namespace zv::engine {
class Camera;
class Transform;
}

namespace zv {

class TankNetwork;
class VehicleController;

// Fires a vehicle's weapons and keeps its reload clock. The firing itself comes with the weapons;
// here are the set-up and the queries the vehicle makes.
class GunLauncher : public engine::Component {
public:
    engine::Ref<VehicleController> tankController;
    engine::Ref<TankNetwork> tankNetwork;
    float reloadTime = 0;

    // Reload time 60 / shotsPerMinute seconds; a rate that is not positive means no reload time.
    virtual void Setup(VehicleController* tankController, float shotsPerMinute);
    virtual void StopFire() {}
    virtual void StopFire(WeaponType weaponType) { (void)weaponType; }
    virtual void FireShell(engine::Transform* jointGunBarrel, int shotInBurst) { (void)jointGunBarrel, (void)shotInBurst; }
    virtual void FireShell(engine::Transform* jointGunBarrel, engine::Vector3 toTarget) { (void)jointGunBarrel, (void)toTarget; }
    virtual void FireShell(engine::Transform* jointGunBarrel, int shotInBurst, WeaponType weaponType) {
        (void)jointGunBarrel, (void)shotInBurst, (void)weaponType;
    }
    // Places the HUD's gun-sight indicator where the barrel points.
    virtual void UpdateGunSightIndicatorPosition(float deltaTime, engine::Camera* mainCamera, engine::Transform* joinGunBarrel,
                                                 engine::Vector3 gunSightPos) {
        (void)deltaTime, (void)mainCamera, (void)joinGunBarrel, (void)gunSightPos;
    }
    virtual bool IsReloadingShell() const { return false; }
    virtual float GetReloadTimeRemaining() const { return 0; }
    virtual float GetRemainingTimeToContinuousFire() const { return 0; }
    virtual float GetReloadTime() const { return reloadTime; }
    void SetTargetColorGunSightIndicator() { isTargetColor = true; }
    void SetBasicColorGunSightIndicator() { isTargetColor = false; }
    bool IsTargetColor() const { return isTargetColor; }
    // Whether the last barrel raycast hit an enemy's leading trigger area.
    bool LeadingAiming() const { return leadingAiming; }
    bool leadingAiming = false;

private:
    bool isTargetColor = false;
};

} // namespace zv
