/*
 * Deals the repeated damage of a zone to one vehicle. Each call compares the local clock with the
 * last hit, rolls the damage from the zone's values and hands it to GameManager.
 */
#include "match/DamagedVehicle.h"

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/GameManager.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

DamagedVehicle::DamagedVehicle(VehicleController* vehicle_, float lastTime, int min_damage, int max_damage,
                               float middle_coef, float veteran_coef, float delay_in_sec)
    : vehicle(vehicle_), LastTimeDamaged(lastTime), MinDamage(min_damage), MaxDamage(max_damage),
      MiddleCoef(middle_coef), VeteranCoef(veteran_coef), DamageDelayInSecond(delay_in_sec) {}

void DamagedVehicle::GenerateDamage() {
    const float now = engine::Time::TimeSinceStart();
    if (now < LastTimeDamaged + DamageDelayInSecond) return;
    const int tier = TankManager::Instance().ResolveTierById(PropertiesManager::SelectedTankId());
    // Tiers below 4 take plain damage, 4 to 6 use MiddleCoef, 7 and above VeteranCoef.
    const float coef = tier < MinMiddleTier ? 1.0f : tier < MinVeteranTier ? MiddleCoef : VeteranCoef;
    // With damage 5 to 10 and a coefficient of 5, the roll runs from 25 to 51 and is cut to a
    // whole number. Without the + 1, 50 would come up only at the very end of the range.
    const int damage = engine::Mathf::TruncateToInt(
        engine::Random::Range(coef * static_cast<float>(MinDamage), coef * static_cast<float>(MaxDamage) + 1));
    // The record may go with the hit (a vehicle burnt out is taken off the list): nothing of it is
    // touched after the call.
    GameManager* gm = GameManager::Instance();
    VehicleController* burning = vehicle.Get();
    LastTimeDamaged = now;
    if (gm && burning) gm->HitTankByMagma(burning, damage);
}

} // namespace zv
