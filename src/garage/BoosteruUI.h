#pragma once

#include <string>

namespace zv {

// The booster ids as the slot record stores them.
enum class BoosterId {
    Empty = 0, AmmoAP = 1, AmmoHE = 2, AmmoCM = 3, Ammo4 = 4, Ammo5 = 5, Armor1 = 6, Armor2 = 7, Armor3 = 8,
    Armor4 = 9, Armor5 = 10, Filter = 11, Oil = 12, Fuel = 13, Engine4 = 14, Engine5 = 15, ViewRange1 = 16,
    ViewRange2 = 17, ViewRange3 = 18, ViewRange4 = 19, ViewRange5 = 20
};

// One booster for one vehicle type. Prices, effects and unlocking come with the garage's
// boosters; here are the id and the icon the match HUD shows.
class BoosteruUI {
public:
    static constexpr int MaxBoosterId = 20;

    // The booster of that id for the vehicle; an id outside the catalogue gives the empty booster
    // after an error line.
    static BoosteruUI CreateBooster(int id, int tankId);

    BoosterId Id() const { return id_; }
    int TankId() const { return tankId_; }
    bool IsEmpty() const { return id_ == BoosterId::Empty; }
    // The name of the booster's icon sprite.
    const std::string& SpriteName() const { return spriteName_; }

private:
    BoosteruUI(BoosterId id, int tankId, std::string spriteName)
        : id_(id), tankId_(tankId), spriteName_(std::move(spriteName)) {}
    BoosterId id_;
    int tankId_;
    std::string spriteName_;
};

} // namespace zv
