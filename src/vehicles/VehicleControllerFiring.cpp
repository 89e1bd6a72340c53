// Firing through the vehicle's weapons and the reload queries the HUD makes.
#include "vehicles/VehicleController.h"

#include "weapons/GunLauncher.h"
#include "weapons/Weapon.h"

namespace zv {

// Fires every mounted weapon, whatever its type; a vehicle with no hit points left fires nothing.
void VehicleController::Fire() {
    if (_currentHP < 1) return;
    for (WeaponPoint& hub : WeaponHubs)
        if (hub.weapon) hub.weapon->Fire();
}

// Matches the type of the mounted weapon itself, whereas the rocket branch of Fire(toTarget) goes
// by the type set on the hub.
void VehicleController::Fire(WeaponType weaponType) {
    if (_currentHP < 1) return;
    for (WeaponPoint& hub : WeaponHubs)
        if (hub.weapon && hub.weapon->weaponType == weaponType) hub.weapon->Fire();
}

// Has no hit point check, so a burst can still be stopped after the vehicle is destroyed.
void VehicleController::StopFire() {
    if (gunLauncher) gunLauncher->StopFire();
}

void VehicleController::StopFire(WeaponType weaponType) {
    if (gunLauncher) gunLauncher->StopFire(weaponType);
}

// A vehicle with rockets fires those and returns, so its gun launcher stays silent here. The
// reload test in this method covers the shell path only.
void VehicleController::Fire(engine::Vector3 toTarget) {
    if (_currentHP <= 0) return;
    if (IsWeaponType(WeaponType::rocket)) {
        for (WeaponPoint& hub : WeaponHubs)
            if (hub.weaponType == WeaponType::rocket && hub.weapon) hub.weapon->FireRocketShell(toTarget, true);
        return;
    }
    if (gunLauncher && jointGunBarrel && !IsLoadingProjectile()) gunLauncher->FireShell(jointGunBarrel.Get(), toTarget);
}

// Differs from Fire(toTarget) only for rockets, which go through AiFireShell; shells take the same
// path with the same reload test.
void VehicleController::AiFire(engine::Vector3 toTarget) {
    if (_currentHP <= 0) return;
    if (IsWeaponType(WeaponType::rocket)) {
        for (WeaponPoint& hub : WeaponHubs)
            if (hub.weaponType == WeaponType::rocket && hub.weapon) hub.weapon->AiFireShell(toTarget, true);
        return;
    }
    if (gunLauncher && jointGunBarrel && !IsLoadingProjectile()) gunLauncher->FireShell(jointGunBarrel.Get(), toTarget);
}

void VehicleController::FireRocket(engine::Vector3 toTarget, int routeIndex, int gunBarrelIndex, bool with_new_action) {
    if (_currentHP < 1) return;
    for (WeaponPoint& hub : WeaponHubs) {
        // Only the own vehicle is held to CanFire. For other vehicles the shot goes through
        // whatever the local reload state says.
        if (!hub.weapon || (isMine && !hub.weapon->CanFire())) continue;
        hub.weapon->FireRocketShell(gunBarrelIndex, toTarget, routeIndex, with_new_action);
    }
}

// Takes the same path as FireRocket, but hands the weapon a target vehicle instead of a fixed
// point.
void VehicleController::FireRocketToTank(VehicleController* toTarget, int routeIndex, int gunBarrelIndex,
                                         bool with_new_action) {
    if (_currentHP < 1) return;
    for (WeaponPoint& hub : WeaponHubs) {
        if (!hub.weapon || (isMine && !hub.weapon->CanFire())) continue;
        hub.weapon->FireRocketShell(gunBarrelIndex, toTarget, routeIndex, with_new_action);
    }
}

void VehicleController::Fire(engine::Vector3 toTarget, int gunBarrelIndex, bool with_new_action) {
    if (_currentHP < 1) return;
    for (WeaponPoint& hub : WeaponHubs) {
        // Same rule as for rockets: local readiness can hold back the own vehicle's shell and
        // nobody else's.
        if (!hub.weapon || (isMine && !hub.weapon->CanFire())) continue;
        hub.weapon->FireShell(gunBarrelIndex, toTarget, with_new_action);
    }
}

void VehicleController::WeaponReloading(int gunBarrelIndex) {
    (void)gunBarrelIndex;
    // The own vehicle keeps its own reload clock; replays from the network do not reset it.
    if (_currentHP < 1 || isMine) return;
    // Every mounted weapon starts reloading, since the barrel index is not used to pick one.
    for (WeaponPoint& hub : WeaponHubs) {
        if (!hub.weapon) continue;
        hub.weapon->Reloading();
    }
}

// The launcher is tested after the wait because it may be gone by then. _activeShot is updated
// even if no shell was fired.
engine::Routine VehicleController::FireFromSec(float second, int shotInBurst) {
    co_await engine::WaitSeconds(second);
    if (gunLauncher) gunLauncher->FireShell(jointGunBarrel.Get(), shotInBurst);
    _activeShot = shotInBurst;
}

engine::Routine VehicleController::FireFromSec(float second, int shotInBurst, WeaponType weaponType) {
    co_await engine::WaitSeconds(second);
    if (gunLauncher) gunLauncher->FireShell(jointGunBarrel.Get(), shotInBurst, weaponType);
    _activeShot = shotInBurst;
}

// Without a launcher nothing counts as loading, and the time queries below answer 0 in the same
// way.
bool VehicleController::IsLoadingProjectile() const { return gunLauncher ? gunLauncher->IsReloadingShell() : false; }

float VehicleController::GetProjectileReloadTimeRemaining() const {
    return gunLauncher ? gunLauncher->GetReloadTimeRemaining() : 0.0f;
}

float VehicleController::GetRemainingTimeToContinuousFire() const {
    return gunLauncher ? gunLauncher->GetRemainingTimeToContinuousFire() : 0.0f;
}

float VehicleController::GetProjectileReloadTime() const { return gunLauncher ? gunLauncher->GetReloadTime() : 0.0f; }

// Counts distinct types, not weapons, so the result lies between 0 and 4. The first count is kept,
// with -1 meaning not counted yet; weapons changed later show up only if CountWeaponType is set
// back to -1.
int VehicleController::GetCountWeaponType() {
    if (CountWeaponType != -1) return CountWeaponType;
    int count = 0;
    for (WeaponType t : {WeaponType::light, WeaponType::medium, WeaponType::hard, WeaponType::rocket})
        if (IsWeaponType(t)) ++count;
    CountWeaponType = count;
    return count;
}

// Adds up in 64 bits so the sum cannot wrap before it is capped: two weapons with 1500000000 shots
// each give 2147483647. A sum of 0 is reported as 1, so the result is never zero.
int VehicleController::GetShots() const {
    long long sum = 0;
    for (const WeaponPoint& hub : WeaponHubs)
        if (hub.weapon) sum += hub.weapon->GetShots();
    return sum == 0 ? 1 : static_cast<int>(sum > 2147483647LL ? 2147483647LL : (sum < -2147483647LL ? -2147483647LL : sum));
}

} // namespace zv
