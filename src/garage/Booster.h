#pragma once

#include <string>

#include "garage/BoosteruUI.h"

namespace zv {

// A booster of the first generation: the live generation's ids and prices, an icon named by
// text, no view-range addend, and twelve of the ids. Only the profile reset still uses this
// generation; its slot logic stays whole for the records it shares.
class Booster {
public:
    static constexpr int TierExtraPrice = BoosteruUI::TierExtraPrice;
    static constexpr int ModernEraExtraPrice = BoosteruUI::ModernEraExtraPrice;

    explicit Booster(int tankId) : tankId_(tankId) {}

    // Any id without a class of this generation gives the empty booster after an error line.
    static Booster CreateBooster(BoosterId id, int tankId);

    BoosterId Id() const { return id_; }
    void Id(BoosterId value) { id_ = value; }
    int TankId() const { return tankId_; }
    void TankId(int value) { tankId_ = value; }
    bool IsEmpty() const { return id_ == BoosterId::Empty; }
    const std::string& SpriteName() const { return spriteName_; }
    void SpriteName(std::string value) { spriteName_ = std::move(value); }
    int Price() const { return _price; }
    void Price(int basePrice) { _price = BoosterPriceFor(basePrice, tankId_); }
    float ShellDamageFactor() const { return shellDamageFactor_; }
    void ShellDamageFactor(float value) { shellDamageFactor_ = value; }
    float ArmorFactor() const { return armorFactor_; }
    void ArmorFactor(float value) { armorFactor_ = value; }
    float SpeedFactor() const { return speedFactor_; }
    void SpeedFactor(float value) { speedFactor_ = value; }
    float SniperFieldOfView() const { return sniperFieldOfView_; }
    void SniperFieldOfView(float value) { sniperFieldOfView_ = value; }
    float VRcoefToUnlock() const { return vRcoefToUnlock_; }
    void VRcoefToUnlock(float value) { vRcoefToUnlock_ = value; }

private:
    BoosterId id_ = BoosterId::Empty;
    int tankId_ = 0;
    std::string spriteName_;
    int _price = 0;
    float shellDamageFactor_ = 0;
    float armorFactor_ = 0;
    float speedFactor_ = 0;
    float sniperFieldOfView_ = 0;
    float vRcoefToUnlock_ = 0;
};

// One class per entry of the generation; each constructor sets id, icon name, price, unlock share and effect.
class BoosterEmpty : public Booster { public: explicit BoosterEmpty(int tankId); };
class BoosterAmmoAP : public Booster { public: explicit BoosterAmmoAP(int tankId); };
class BoosterAmmoHE : public Booster { public: explicit BoosterAmmoHE(int tankId); };
class BoosterAmmoCM : public Booster { public: explicit BoosterAmmoCM(int tankId); };
class BoosterArmor1 : public Booster { public: explicit BoosterArmor1(int tankId); };
class BoosterArmor2 : public Booster { public: explicit BoosterArmor2(int tankId); };
class BoosterArmor3 : public Booster { public: explicit BoosterArmor3(int tankId); };
class BoosterFilter : public Booster { public: explicit BoosterFilter(int tankId); };
class BoosterOil : public Booster { public: explicit BoosterOil(int tankId); };
class BoosterFuel : public Booster { public: explicit BoosterFuel(int tankId); };
class BoosterSniper2x : public Booster { public: explicit BoosterSniper2x(int tankId); };
class BoosterSniper3x : public Booster { public: explicit BoosterSniper3x(int tankId); };

} // namespace zv
