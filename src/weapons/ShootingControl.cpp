/*
 * Passes a vehicle's set-up, fire and stop calls on to the weapons in its hubs and answers reload
 * queries from the front hub. Hubs without a weapon are skipped, and without a vehicle the fire
 * and stop calls do nothing. The rate limit and reload timers live in Weapon, so a forwarded shot
 * may still be refused there.
 */
#include "weapons/ShootingControl.h"

#include "vehicles/VehicleController.h"
#include "weapons/Weapon.h"

namespace zv {

void ShootingControl::Setup(VehicleController* controller, float shotsPerMinute) {
    GunLauncher::Setup(controller, shotsPerMinute);
    // The base launcher is set up even without a vehicle; the hubs need one.
    if (!controller) return;
    for (WeaponPoint& hub : controller->WeaponHubs)
        if (hub.weapon) hub.weapon->Setup(controller, this, shotsPerMinute);
}

void ShootingControl::StopFire() {
    if (!tankController) return;
    for (WeaponPoint& hub : tankController->WeaponHubs)
        if (hub.weapon) hub.weapon->StopFire();
}

void ShootingControl::StopFire(WeaponType weaponType) {
    if (!tankController) return;
    for (WeaponPoint& hub : tankController->WeaponHubs)
        if (hub.weapon && hub.weaponType == weaponType) hub.weapon->StopFire();
}

// Unlike the forms below this one does not ask CanFire; the weapon's own checks decide.
void ShootingControl::FireShell(engine::Transform*, engine::Vector3 toTarget) {
    if (!tankController) return;
    for (WeaponPoint& hub : tankController->WeaponHubs)
        if (hub.weapon) hub.weapon->FireShell(toTarget, true);
}

void ShootingControl::FireShell(engine::Transform*, int) {
    if (!tankController) return;
    for (WeaponPoint& hub : tankController->WeaponHubs)
        if (hub.weapon && hub.weapon->CanFire()) hub.weapon->FireShell(true);
}

void ShootingControl::FireShell(engine::Transform*, int, WeaponType weaponType) {
    if (!tankController) return;
    for (WeaponPoint& hub : tankController->WeaponHubs)
        if (hub.weapon && hub.weaponType == weaponType && hub.weapon->CanFire()) hub.weapon->FireShell(true);
}

namespace {
// Null when the front hub is empty, whatever later hubs carry.
Weapon* FirstWeapon(const VehicleController* v) {
    if (!v || v->WeaponHubs.empty()) return nullptr;
    return v->WeaponHubs.front().weapon.Get();
}
} // namespace

bool ShootingControl::IsReloadingShell() const {
    Weapon* w = FirstWeapon(tankController.Get());
    return w ? w->IsReloadingShell() : false;
}

float ShootingControl::GetReloadTimeRemaining() const {
    Weapon* w = FirstWeapon(tankController.Get());
    return w ? w->GetReloadTimeRemaining() : 0.0f;
}

float ShootingControl::GetRemainingTimeToContinuousFire() const {
    Weapon* w = FirstWeapon(tankController.Get());
    // -1 is also the answer of a weapon without burst fire.
    return w ? w->GetRemainingTimeToContinuousFire() : -1.0f;
}

float ShootingControl::GetReloadTime() const {
    Weapon* w = FirstWeapon(tankController.Get());
    return w ? w->GetReloadTime() : 0.0f;
}

} // namespace zv
