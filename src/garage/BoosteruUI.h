#pragma once

#include <memory>
#include <string>

#include "engine/presentation/Texture.h"

namespace zv {

// The booster ids as the slot record stores them and the purchase report sends them.
enum class BoosterId {
    Empty = 0, AmmoAP = 1, AmmoHE = 2, AmmoCM = 3, Ammo4 = 4, Ammo5 = 5, Armor1 = 6, Armor2 = 7, Armor3 = 8,
    Armor4 = 9, Armor5 = 10, Filter = 11, Oil = 12, Fuel = 13, Engine4 = 14, Engine5 = 15, ViewRange1 = 16,
    ViewRange2 = 17, ViewRange3 = 18, ViewRange4 = 19, ViewRange5 = 20
};

enum class SlotId { slot01 = 1, slot02 = 2, slot03 = 3, slot04 = 4 };

// The price of a booster with that base price on a vehicle: nothing below a base of 1, else 200 a
// tier above the first and 800 more on a modern vehicle. Both booster generations price alike.
int BoosterPriceFor(int basePrice, int tankId);

// One booster bound to one vehicle: its price on that vehicle, its one effect on the vehicle's
// stats and the rating share that unlocks it. The subclasses only fill the fields, so a booster
// travels by value.
class BoosteruUI {
public:
    static constexpr int TierExtraPrice = 200;
    static constexpr int ModernEraExtraPrice = 800;
    static constexpr int MaxBoosterId = 20;

    explicit BoosteruUI(int tankId) : tankId_(tankId) {}

    // The booster of that id for the vehicle; an id outside the catalogue gives the empty booster
    // after an error line.
    static BoosteruUI CreateBooster(BoosterId id, int tankId);
    static BoosteruUI CreateBooster(int id, int tankId) { return CreateBooster(static_cast<BoosterId>(id), tankId); }

    BoosterId Id() const { return id_; }
    void Id(BoosterId value) { id_ = value; }
    int TankId() const { return tankId_; }
    void TankId(int value) { tankId_ = value; }
    bool IsEmpty() const { return id_ == BoosterId::Empty; }
    // The icon from the scene's sprite list; none when the list was missing at creation.
    const std::shared_ptr<engine::Sprite>& SpriteName() const { return spriteName_; }
    void SpriteName(std::shared_ptr<engine::Sprite> value) { spriteName_ = std::move(value); }
    int Price() const { return _price; }
    // Takes the base price and keeps the vehicle's price.
    void Price(int basePrice) { _price = BoosterPriceFor(basePrice, tankId_); }

    float ShellDamageFactor() const { return shellDamageFactor_; }
    void ShellDamageFactor(float value) { shellDamageFactor_ = value; }
    float ArmorFactor() const { return armorFactor_; }
    void ArmorFactor(float value) { armorFactor_ = value; }
    float SpeedFactor() const { return speedFactor_; }
    void SpeedFactor(float value) { speedFactor_ = value; }
    int ViewRangeFactor() const { return viewRangeFactor_; }
    void ViewRangeFactor(int value) { viewRangeFactor_ = value; }
    float SniperFieldOfView() const { return sniperFieldOfView_; }
    void SniperFieldOfView(float value) { sniperFieldOfView_ = value; }
    float VRcoefToUnlock() const { return vRcoefToUnlock_; }
    void VRcoefToUnlock(float value) { vRcoefToUnlock_ = value; }

private:
    BoosterId id_ = BoosterId::Empty;
    int tankId_ = 0;
    std::shared_ptr<engine::Sprite> spriteName_;
    int _price = 0;
    float shellDamageFactor_ = 0;
    float armorFactor_ = 0;
    float speedFactor_ = 0;
    int viewRangeFactor_ = 0;
    float sniperFieldOfView_ = 0;
    float vRcoefToUnlock_ = 0;
};

// One class per catalogue entry, in id order; each constructor sets id, icon, price, unlock share and effect.
class BoosterEmptyuUI : public BoosteruUI { public: explicit BoosterEmptyuUI(int tankId); };
class BoosterAmmoAPuUI : public BoosteruUI { public: explicit BoosterAmmoAPuUI(int tankId); };
class BoosterAmmoHEuUI : public BoosteruUI { public: explicit BoosterAmmoHEuUI(int tankId); };
class BoosterAmmoCMuUI : public BoosteruUI { public: explicit BoosterAmmoCMuUI(int tankId); };
class BoosterAmmo4 : public BoosteruUI { public: explicit BoosterAmmo4(int tankId); };
class BoosterAmmo5 : public BoosteruUI { public: explicit BoosterAmmo5(int tankId); };
class BoosterArmor1uUI : public BoosteruUI { public: explicit BoosterArmor1uUI(int tankId); };
class BoosterArmor2uUI : public BoosteruUI { public: explicit BoosterArmor2uUI(int tankId); };
class BoosterArmor3uUI : public BoosteruUI { public: explicit BoosterArmor3uUI(int tankId); };
class BoosterArmor4 : public BoosteruUI { public: explicit BoosterArmor4(int tankId); };
class BoosterArmor5 : public BoosteruUI { public: explicit BoosterArmor5(int tankId); };
class BoosterFilteruUI : public BoosteruUI { public: explicit BoosterFilteruUI(int tankId); };
class BoosterOiluUI : public BoosteruUI { public: explicit BoosterOiluUI(int tankId); };
class BoosterFueluUI : public BoosteruUI { public: explicit BoosterFueluUI(int tankId); };
class BoosterEngine4 : public BoosteruUI { public: explicit BoosterEngine4(int tankId); };
class BoosterEngine5 : public BoosteruUI { public: explicit BoosterEngine5(int tankId); };
class BoosterSniper2xuUI : public BoosteruUI { public: explicit BoosterSniper2xuUI(int tankId); };
class BoosterSniper3xuUI : public BoosteruUI { public: explicit BoosterSniper3xuUI(int tankId); };
class BoosterViewRange3 : public BoosteruUI { public: explicit BoosterViewRange3(int tankId); };
class BoosterViewRange4 : public BoosteruUI { public: explicit BoosterViewRange4(int tankId); };
class BoosterViewRange5 : public BoosteruUI { public: explicit BoosterViewRange5(int tankId); };

} // namespace zv
