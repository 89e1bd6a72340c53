/*
 * Holds the catalogue of live boosters and builds them from it. CreateBooster picks the class for
 * an id, whose constructor calls Define to copy the matching row into the record and fetch the
 * icon from the scene's sprite list. Prices take a separate path: PriceOf reads the row directly
 * and BoosterPriceFor adds the vehicle's surcharges, so a price can be had without a scene.
 */
#include "garage/BoosteruUI.h"

#include <array>

#include "engine/Log.h"
#include "garage/BoosterSpritesList.h"
#include "vehicles/TankManager.h"

namespace zv {

// Adds one TierExtraPrice for each tier above the first, then a flat ModernEraExtraPrice for
// modern vehicles. A tier 1 vehicle thus pays no tier surcharge and a tier 4 vehicle pays three.
int BoosterPriceFor(int basePrice, int tankId) {
    // Leaves before the surcharges, so the empty booster with its base price of 0 stays free on
    // every vehicle, whatever its tier or era.
    if (basePrice < 1) return 0;
    TankManager& catalogue = TankManager::Instance();
    int price = basePrice + BoosteruUI::TierExtraPrice * (catalogue.ResolveTierById(tankId) - 1);
    if (catalogue.GetTankEra(tankId) == EnumEra::modernEra) price += BoosteruUI::ModernEraExtraPrice;
    return price;
}

namespace {
using Icon = std::shared_ptr<engine::Sprite> BoosterSpritesList::*;

// One catalogue row. The row's position is the booster id, so rows must stay in the order of the
// BoosterId values; a row moved or inserted would give other boosters its price, effect and icon.
struct Definition {
    BoosterEffect effect;
    int viewRange;
    // A pointer to a member of the sprite list, not a sprite: the table can be built before any
    // scene exists, and the icon is looked up when a booster is made.
    Icon icon;
};

// By id. AmmoAP wears the second ammunition icon and AmmoHE the first.
const std::array<Definition, BoosteruUI::MaxBoosterId + 1> Catalogue = {{
    {{0, 0, 0, 0, 0, 0}, 0, &BoosterSpritesList::Empty},
    {{2100, 0.25f, 1.1f, 0, 0, 0}, 0, &BoosterSpritesList::Ammo02},
    {{1500, 0.1f, 1.05f, 0, 0, 0}, 0, &BoosterSpritesList::Ammo01},
    {{4300, 0.5f, 1.15f, 0, 0, 0}, 0, &BoosterSpritesList::Ammo03},
    {{7600, 0.7f, 1.2f, 0, 0, 0}, 0, &BoosterSpritesList::Ammo04},
    {{10200, 0.95f, 1.25f, 0, 0, 0}, 0, &BoosterSpritesList::Ammo05},
    {{1400, 0.15f, 0, 1.05f, 0, 0}, 0, &BoosterSpritesList::Armor01},
    {{2000, 0.3f, 0, 1.1f, 0, 0}, 0, &BoosterSpritesList::Armor02},
    {{3900, 0.5f, 0, 1.15f, 0, 0}, 0, &BoosterSpritesList::Armor03},
    {{6800, 0.75f, 0, 1.2f, 0, 0}, 0, &BoosterSpritesList::Armor04},
    {{9800, 0.9f, 0, 1.25f, 0, 0}, 0, &BoosterSpritesList::Armor05},
    {{1000, 0.15f, 0, 0, 1.05f, 0}, 0, &BoosterSpritesList::Engine01},
    {{2000, 0.3f, 0, 0, 1.1f, 0}, 0, &BoosterSpritesList::Engine02},
    {{3000, 0.45f, 0, 0, 1.15f, 0}, 0, &BoosterSpritesList::Engine03},
    {{5000, 0.6f, 0, 0, 1.2f, 0}, 0, &BoosterSpritesList::Engine04},
    {{7000, 0.75f, 0, 0, 1.25f, 0}, 0, &BoosterSpritesList::Engine05},
    {{5000, 0.25f, 0, 0, 0, 14}, 2, &BoosterSpritesList::ViewRange01},
    {{9000, 0.45f, 0, 0, 0, 12}, 4, &BoosterSpritesList::ViewRange02},
    {{13000, 0.6f, 0, 0, 0, 10}, 6, &BoosterSpritesList::ViewRange03},
    {{18000, 0.75f, 0, 0, 0, 8}, 8, &BoosterSpritesList::ViewRange04},
    {{23000, 0.95f, 0, 0, 0, 6}, 10, &BoosterSpritesList::ViewRange05},
}};

} // namespace

// Fills the booster from its row. The id is not range-checked here, so callers must pass a
// catalogue id, as the constructors below do with their fixed ones.
void BoosteruUI::Define(BoosterId id) {
    const Definition& d = Catalogue[static_cast<std::size_t>(id)];
    BoosterSpritesList* sprites = BoosterSpritesList::Instance();
    // Without a sprite list only the icon is null; price, unlock share and effect are still set
    // from the row.
    BoosterRecord::Define(id, sprites ? sprites->*d.icon : nullptr, d.effect);
    viewRangeFactor_ = d.viewRange;
}

// In each of these constructors the base first stores the vehicle id, then Define fills in the
// rest. A new booster needs its class, a catalogue row, a case in CreateBooster and a higher
// MaxBoosterId, which sets the table's size.
BoosterEmptyuUI::BoosterEmptyuUI(int tankId) : BoosteruUI(tankId) { Define(BoosterId::Empty); }
BoosterAmmoAPuUI::BoosterAmmoAPuUI(int tankId) : BoosteruUI(tankId) { Define(BoosterId::AmmoAP); }
BoosterAmmoHEuUI::BoosterAmmoHEuUI(int tankId) : BoosteruUI(tankId) { Define(BoosterId::AmmoHE); }
BoosterAmmoCMuUI::BoosterAmmoCMuUI(int tankId) : BoosteruUI(tankId) { Define(BoosterId::AmmoCM); }
BoosterAmmo4::BoosterAmmo4(int tankId) : BoosteruUI(tankId) { Define(BoosterId::Ammo4); }
BoosterAmmo5::BoosterAmmo5(int tankId) : BoosteruUI(tankId) { Define(BoosterId::Ammo5); }
BoosterArmor1uUI::BoosterArmor1uUI(int tankId) : BoosteruUI(tankId) { Define(BoosterId::Armor1); }
BoosterArmor2uUI::BoosterArmor2uUI(int tankId) : BoosteruUI(tankId) { Define(BoosterId::Armor2); }
BoosterArmor3uUI::BoosterArmor3uUI(int tankId) : BoosteruUI(tankId) { Define(BoosterId::Armor3); }
BoosterArmor4::BoosterArmor4(int tankId) : BoosteruUI(tankId) { Define(BoosterId::Armor4); }
BoosterArmor5::BoosterArmor5(int tankId) : BoosteruUI(tankId) { Define(BoosterId::Armor5); }
BoosterFilteruUI::BoosterFilteruUI(int tankId) : BoosteruUI(tankId) { Define(BoosterId::Filter); }
BoosterOiluUI::BoosterOiluUI(int tankId) : BoosteruUI(tankId) { Define(BoosterId::Oil); }
BoosterFueluUI::BoosterFueluUI(int tankId) : BoosteruUI(tankId) { Define(BoosterId::Fuel); }
BoosterEngine4::BoosterEngine4(int tankId) : BoosteruUI(tankId) { Define(BoosterId::Engine4); }
BoosterEngine5::BoosterEngine5(int tankId) : BoosteruUI(tankId) { Define(BoosterId::Engine5); }
BoosterSniper2xuUI::BoosterSniper2xuUI(int tankId) : BoosteruUI(tankId) { Define(BoosterId::ViewRange1); }
BoosterSniper3xuUI::BoosterSniper3xuUI(int tankId) : BoosteruUI(tankId) { Define(BoosterId::ViewRange2); }
BoosterViewRange3::BoosterViewRange3(int tankId) : BoosteruUI(tankId) { Define(BoosterId::ViewRange3); }
BoosterViewRange4::BoosterViewRange4(int tankId) : BoosteruUI(tankId) { Define(BoosterId::ViewRange4); }
BoosterViewRange5::BoosterViewRange5(int tankId) : BoosteruUI(tankId) { Define(BoosterId::ViewRange5); }

int BoosteruUI::PriceOf(BoosterId id, int tankId) {
    const auto index = static_cast<std::size_t>(id);
    // The index is unsigned, so the single upper-bound test covers every id outside the table.
    return index < Catalogue.size() ? BoosterPriceFor(Catalogue[index].effect.basePrice, tankId) : 0;
}

// Returns by value as the base type, so only the BoosteruUI part of the chosen class survives.
// That loses nothing while the derived classes add no fields or overrides; state added to one of
// them would be cut off here.
BoosteruUI BoosteruUI::CreateBooster(BoosterId id, int tankId) {
    switch (id) {
    case BoosterId::Empty: return BoosterEmptyuUI(tankId);
    case BoosterId::AmmoAP: return BoosterAmmoAPuUI(tankId);
    case BoosterId::AmmoHE: return BoosterAmmoHEuUI(tankId);
    case BoosterId::AmmoCM: return BoosterAmmoCMuUI(tankId);
    case BoosterId::Ammo4: return BoosterAmmo4(tankId);
    case BoosterId::Ammo5: return BoosterAmmo5(tankId);
    case BoosterId::Armor1: return BoosterArmor1uUI(tankId);
    case BoosterId::Armor2: return BoosterArmor2uUI(tankId);
    case BoosterId::Armor3: return BoosterArmor3uUI(tankId);
    case BoosterId::Armor4: return BoosterArmor4(tankId);
    case BoosterId::Armor5: return BoosterArmor5(tankId);
    case BoosterId::Filter: return BoosterFilteruUI(tankId);
    case BoosterId::Oil: return BoosterOiluUI(tankId);
    case BoosterId::Fuel: return BoosterFueluUI(tankId);
    case BoosterId::Engine4: return BoosterEngine4(tankId);
    case BoosterId::Engine5: return BoosterEngine5(tankId);
    case BoosterId::ViewRange1: return BoosterSniper2xuUI(tankId);
    case BoosterId::ViewRange2: return BoosterSniper3xuUI(tankId);
    case BoosterId::ViewRange3: return BoosterViewRange3(tankId);
    case BoosterId::ViewRange4: return BoosterViewRange4(tankId);
    case BoosterId::ViewRange5: return BoosterViewRange5(tankId);
    }
    // Reached by ids without a case, which can arrive because the int overload casts its number
    // unchecked. The caller still gets a usable booster: the empty one, with no price or effect.
    engine::Log::Error("Missing creator for BoosterId: " + std::to_string(static_cast<int>(id)));
    return BoosterEmptyuUI(tankId);
}

} // namespace zv
