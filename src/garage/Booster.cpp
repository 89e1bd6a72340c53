/*
 * Holds the first generation's catalogue of twelve boosters and the factory that turns an id into
 * one of them. The base constructor stores the vehicle id before Define runs, and Define needs it
 * to work out the vehicle's own price from the base price. CreateBooster hands every entry back as
 * a plain Booster, which loses nothing because the entry classes add no fields.
 */
#include "garage/Booster.h"

#include "engine/Log.h"

namespace zv {

// The braces fill BoosterEffect in field order, and a field left out stays 0, which means no such
// effect.
BoosterEmpty::BoosterEmpty(int t) : Booster(t) { Define(BoosterId::Empty, "addbutton_frame", {}); }
BoosterAmmoAP::BoosterAmmoAP(int t) : Booster(t) { Define(BoosterId::AmmoAP, "boost_ammo_AP", {2100, 0.25f, 1.1f}); }
BoosterAmmoHE::BoosterAmmoHE(int t) : Booster(t) { Define(BoosterId::AmmoHE, "boost_ammo_HE", {1500, 0.1f, 1.05f}); }
BoosterAmmoCM::BoosterAmmoCM(int t) : Booster(t) { Define(BoosterId::AmmoCM, "boost_ammo_CM", {4300, 0.5f, 1.15f}); }
BoosterArmor1::BoosterArmor1(int t) : Booster(t) { Define(BoosterId::Armor1, "boost_armor_front", {1400, 0.15f, 0, 1.05f}); }
BoosterArmor2::BoosterArmor2(int t) : Booster(t) { Define(BoosterId::Armor2, "boost_armor_sides", {2000, 0.3f, 0, 1.1f}); }
BoosterArmor3::BoosterArmor3(int t) : Booster(t) { Define(BoosterId::Armor3, "boost_armor_rear", {3900, 0.5f, 0, 1.15f}); }
BoosterFilter::BoosterFilter(int t) : Booster(t) { Define(BoosterId::Filter, "boost_engine_filter", {1000, 0.15f, 0, 0, 1.05f}); }
BoosterOil::BoosterOil(int t) : Booster(t) { Define(BoosterId::Oil, "boost_engine_oil", {2000, 0.3f, 0, 0, 1.1f}); }
BoosterFuel::BoosterFuel(int t) : Booster(t) { Define(BoosterId::Fuel, "boost_engine_fuel", {3000, 0.45f, 0, 0, 1.15f}); }
// Reads as base price 5000, unlock share 0.25, no damage, armour or speed factor, and a sniper
// field of view of 14.
BoosterSniper2x::BoosterSniper2x(int t) : Booster(t) { Define(BoosterId::ViewRange1, "boost_sniper2x", {5000, 0.25f, 0, 0, 0, 14}); }
BoosterSniper3x::BoosterSniper3x(int t) : Booster(t) { Define(BoosterId::ViewRange2, "boost_sniper3x", {9000, 0.45f, 0, 0, 0, 12}); }

Booster Booster::CreateBooster(BoosterId id, int tankId) {
    switch (id) {
    case BoosterId::Empty: return BoosterEmpty(tankId);
    case BoosterId::AmmoAP: return BoosterAmmoAP(tankId);
    case BoosterId::AmmoHE: return BoosterAmmoHE(tankId);
    case BoosterId::AmmoCM: return BoosterAmmoCM(tankId);
    case BoosterId::Armor1: return BoosterArmor1(tankId);
    case BoosterId::Armor2: return BoosterArmor2(tankId);
    case BoosterId::Armor3: return BoosterArmor3(tankId);
    case BoosterId::Filter: return BoosterFilter(tankId);
    case BoosterId::Oil: return BoosterOil(tankId);
    case BoosterId::Fuel: return BoosterFuel(tankId);
    case BoosterId::ViewRange1: return BoosterSniper2x(tankId);
    case BoosterId::ViewRange2: return BoosterSniper3x(tankId);
    default: break;
    }
    // Ids such as Ammo4 (4) or Armor4 (9) end here. The returned booster's Id() is Empty, so the
    // asked id cannot be read back from it.
    engine::Log::Error("Missing creator for BoosterId: " + std::to_string(static_cast<int>(id)));
    return BoosterEmpty(tankId);
}

} // namespace zv
