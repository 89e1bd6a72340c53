#pragma once

#include <utility>

namespace zv {

// The booster ids as the slot record stores them and the purchase report sends them.
enum class BoosterId {
    Empty = 0, AmmoAP = 1, AmmoHE = 2, AmmoCM = 3, Ammo4 = 4, Ammo5 = 5, Armor1 = 6, Armor2 = 7, Armor3 = 8,
    Armor4 = 9, Armor5 = 10, Filter = 11, Oil = 12, Fuel = 13, Engine4 = 14, Engine5 = 15, ViewRange1 = 16,
    ViewRange2 = 17, ViewRange3 = 18, ViewRange4 = 19, ViewRange5 = 20
};

// The price of a booster with that base price on a vehicle: nothing below a base of 1, else 200 a
// tier above the first and 800 more on a modern vehicle. Both booster generations price alike.
int BoosterPriceFor(int basePrice, int tankId);

// What a catalogue entry sets on a booster besides its icon: the rating share that unlocks it and
// its one effect on the vehicle's stats (0 where it has none).
struct BoosterEffect {
    int basePrice = 0;
    float vRcoefToUnlock = 0;
    float shellDamageFactor = 0;
    float armorFactor = 0;
    float speedFactor = 0;
    float sniperFieldOfView = 0;
};

// One booster bound to one vehicle, as both generations keep it; they differ in the icon's form.
// The subclasses only fill the fields, so a booster travels by value.
template <typename Icon>
class BoosterRecord {
public:
    static constexpr int TierExtraPrice = 200;
    static constexpr int ModernEraExtraPrice = 800;

    explicit BoosterRecord(int tankId) : tankId_(tankId) {}

    BoosterId Id() const { return id_; }
    int TankId() const { return tankId_; }
    bool IsEmpty() const { return id_ == BoosterId::Empty; }
    const Icon& SpriteName() const { return spriteName_; }
    // The vehicle's price, worked out from the entry's base price.
    int Price() const { return _price; }
    float ShellDamageFactor() const { return effect_.shellDamageFactor; }
    float ArmorFactor() const { return effect_.armorFactor; }
    float SpeedFactor() const { return effect_.speedFactor; }
    float SniperFieldOfView() const { return effect_.sniperFieldOfView; }
    float VRcoefToUnlock() const { return effect_.vRcoefToUnlock; }

protected:
    void Define(BoosterId id, Icon icon, const BoosterEffect& effect) {
        id_ = id;
        spriteName_ = std::move(icon);
        _price = BoosterPriceFor(effect.basePrice, tankId_);
        effect_ = effect;
    }

private:
    BoosterId id_ = BoosterId::Empty;
    int tankId_ = 0;
    Icon spriteName_{};
    int _price = 0;
    BoosterEffect effect_;
};

} // namespace zv
