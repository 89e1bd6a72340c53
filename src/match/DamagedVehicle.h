#pragma once

#include "engine/Ref.h"

namespace zv {

class VehicleController;

// A vehicle's stay in a damage zone, with the values of the zone it entered. The match manager
// keeps one per vehicle; the vehicle ticks it every frame while this client simulates it.
class DamagedVehicle {
public:
    static constexpr int MinMiddleTier = 4;
    static constexpr int MinVeteranTier = 7;

    DamagedVehicle(VehicleController* vehicle, float lastTime, int min_damage, int max_damage, float middle_coef,
                   float veteran_coef, float delay_in_sec);

    engine::Ref<VehicleController> vehicle;
    // Local clock of the last damage; the entry time at first, so the first burn comes one delay in.
    float LastTimeDamaged = 0;
    int MinDamage = 0;
    int MaxDamage = 0;
    float MiddleCoef = 0;
    float VeteranCoef = 0;
    float DamageDelayInSecond = 0;

    // One burn once the delay has passed, scaled by the tier of the vehicle the player selected:
    // the zone is as dangerous as the player's own garage, whatever burns in it.
    void GenerateDamage();
};

} // namespace zv
