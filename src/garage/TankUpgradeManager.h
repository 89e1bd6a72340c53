#pragma once

namespace zv {

enum class TankUpgradeEnum { FirePower = 0, Protection = 1, Mobility = 2, ViewRange = 3, Crew = 4 };

// The upgrade limits and coin prices of one vehicle. Prices compute in single precision and
// truncate toward zero, as the garage has always charged them.
class TankUpgradeManager {
public:
    static constexpr int numberUpgrades = 5;
    static constexpr int hundred = 100;
    static constexpr int tierExtraForModernEra = 1;
    static constexpr float defaultKoefUpgradesPrice = 0.5f;

    explicit TankUpgradeManager(int tankId);

    int GetBaseLevel(TankUpgradeEnum kind) const;
    int GetMaxLevel(TankUpgradeEnum kind) const;
    // The sum of the five maxima.
    int TotalPossibleUpgrades() const;
    // The coins for `level` of a kind: never below 100, whole hundreds; levels 0 and 1 cost alike.
    int GetPrice(TankUpgradeEnum kind, int level) const;
    int GetBasePrice(TankUpgradeEnum kind) const;
    // What the levels from 2 up to `level` add: each step 1.3 times the last, in whole hundreds.
    int GetLevelStepPrice(int level) const;
    // A second rule from the vehicle's own price; the upgrade panel does not charge by it.
    int GetPricenew(TankUpgradeEnum kind, int level);

    int _tankId;
    // The tier, one higher for a modern vehicle.
    int tierBooster = 0;
    float koefUpgradesPrice = defaultKoefUpgradesPrice;
    // Filled by GetPricenew.
    int tankPrice = 0;
};

} // namespace zv
