#include "garage/Booster.h"

#include "engine/Log.h"

namespace zv {

namespace {
struct Definition {
    BoosterId id;
    const char* icon;
    int basePrice;
    float vrCoefToUnlock;
    float shellDamage, armor, speed, sniperFieldOfView;
};

void Define(Booster& booster, const Definition& d) {
    booster.Id(d.id);
    booster.SpriteName(d.icon);
    booster.Price(d.basePrice);
    booster.VRcoefToUnlock(d.vrCoefToUnlock);
    booster.ShellDamageFactor(d.shellDamage);
    booster.ArmorFactor(d.armor);
    booster.SpeedFactor(d.speed);
    booster.SniperFieldOfView(d.sniperFieldOfView);
}
} // namespace

BoosterEmpty::BoosterEmpty(int t) : Booster(t) { Define(*this, {BoosterId::Empty, "addbutton_frame", 0, 0, 0, 0, 0, 0}); }
BoosterAmmoAP::BoosterAmmoAP(int t) : Booster(t) { Define(*this, {BoosterId::AmmoAP, "boost_ammo_AP", 2100, 0.25f, 1.1f, 0, 0, 0}); }
BoosterAmmoHE::BoosterAmmoHE(int t) : Booster(t) { Define(*this, {BoosterId::AmmoHE, "boost_ammo_HE", 1500, 0.1f, 1.05f, 0, 0, 0}); }
BoosterAmmoCM::BoosterAmmoCM(int t) : Booster(t) { Define(*this, {BoosterId::AmmoCM, "boost_ammo_CM", 4300, 0.5f, 1.15f, 0, 0, 0}); }
BoosterArmor1::BoosterArmor1(int t) : Booster(t) { Define(*this, {BoosterId::Armor1, "boost_armor_front", 1400, 0.15f, 0, 1.05f, 0, 0}); }
BoosterArmor2::BoosterArmor2(int t) : Booster(t) { Define(*this, {BoosterId::Armor2, "boost_armor_sides", 2000, 0.3f, 0, 1.1f, 0, 0}); }
BoosterArmor3::BoosterArmor3(int t) : Booster(t) { Define(*this, {BoosterId::Armor3, "boost_armor_rear", 3900, 0.5f, 0, 1.15f, 0, 0}); }
BoosterFilter::BoosterFilter(int t) : Booster(t) { Define(*this, {BoosterId::Filter, "boost_engine_filter", 1000, 0.15f, 0, 0, 1.05f, 0}); }
BoosterOil::BoosterOil(int t) : Booster(t) { Define(*this, {BoosterId::Oil, "boost_engine_oil", 2000, 0.3f, 0, 0, 1.1f, 0}); }
BoosterFuel::BoosterFuel(int t) : Booster(t) { Define(*this, {BoosterId::Fuel, "boost_engine_fuel", 3000, 0.45f, 0, 0, 1.15f, 0}); }
BoosterSniper2x::BoosterSniper2x(int t) : Booster(t) { Define(*this, {BoosterId::ViewRange1, "boost_sniper2x", 5000, 0.25f, 0, 0, 0, 14}); }
BoosterSniper3x::BoosterSniper3x(int t) : Booster(t) { Define(*this, {BoosterId::ViewRange2, "boost_sniper3x", 9000, 0.45f, 0, 0, 0, 12}); }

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
    engine::Log::Error("Missing creator for BoosterId: " + std::to_string(static_cast<int>(id)));
    return BoosterEmpty(tankId);
}

} // namespace zv
