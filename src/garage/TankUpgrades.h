#pragma once

#include <map>
#include <string>
#include <vector>

#include "garage/TankUpgradeManager.h"

namespace zv {

// The upgrade record and purchase flag of one vehicle, over the encrypted store. The levels are
// read once when the record is made; the purchased flag is read from the store every time.
class TankUpgrades {
public:
    using DaoKeyEnum = TankUpgradeEnum;
    static constexpr int DefaultLevelValue = 0;
    static constexpr int NumberUpgrades = TankUpgradeManager::numberUpgrades;

    // Reads the five levels and writes them back, so all five keys exist afterwards; a negative
    // stored level becomes 0.
    explicit TankUpgrades(int tankId);

    static std::string DaoTankPurchasedKey(int tankId);
    // The five level keys in the order fire power, protection, mobility, view range, crew.
    static std::vector<std::string> DaoUpgradesKeyList(int tankId);

    // Each setter writes through at once. No upper bound is kept: a level above the maximum
    // counts as the maximum.
    int FirePowerLevel() const { return ValidateLevel(firePowerLevel); }
    void FirePowerLevel(int level) { firePowerLevel = daoWriteLevel(TankUpgradeEnum::FirePower, level); }
    int ProtectionLevel() const { return ValidateLevel(protectionLevel); }
    void ProtectionLevel(int level) { protectionLevel = daoWriteLevel(TankUpgradeEnum::Protection, level); }
    int MobilityLevel() const { return ValidateLevel(mobilityLevel); }
    void MobilityLevel(int level) { mobilityLevel = daoWriteLevel(TankUpgradeEnum::Mobility, level); }
    int ViewRangeLevel() const { return ValidateLevel(viewRangeLevel); }
    void ViewRangeLevel(int level) { viewRangeLevel = daoWriteLevel(TankUpgradeEnum::ViewRange, level); }
    int CrewLevel() const { return ValidateLevel(crewLevel); }
    void CrewLevel(int level) { crewLevel = daoWriteLevel(TankUpgradeEnum::Crew, level); }
    // The held level of a kind; 0 for a kind outside the five.
    int Level(TankUpgradeEnum kind) const;
    // Writes through like the setter of that kind; a kind outside the five changes nothing.
    void SetLevel(TankUpgradeEnum kind, int level);

    bool IsMaxFirePowerLevel() const { return IsMaxLevel(TankUpgradeEnum::FirePower); }
    bool IsMaxProtectionLevel() const { return IsMaxLevel(TankUpgradeEnum::Protection); }
    bool IsMaxMobilityLevel() const { return IsMaxLevel(TankUpgradeEnum::Mobility); }
    bool IsMaxViewRangeLevel() const { return IsMaxLevel(TankUpgradeEnum::ViewRange); }
    bool IsMaxCrewLevel() const { return IsMaxLevel(TankUpgradeEnum::Crew); }
    bool IsFullUpgrade() const;

    // level / maximum in single precision, 0 to 1; no maximum at all reads as nothing done.
    static float GetNormalizedLevel(int level, int maxLevel);
    float NormalizedFirePowerLevel() const { return Normalized(TankUpgradeEnum::FirePower); }
    float NormalizedProtectionLevel() const { return Normalized(TankUpgradeEnum::Protection); }
    float NormalizedMobilityLevel() const { return Normalized(TankUpgradeEnum::Mobility); }
    float NormalizedViewRangeLevel() const { return Normalized(TankUpgradeEnum::ViewRange); }
    float NormalizedCrewLevel() const { return Normalized(TankUpgradeEnum::Crew); }
    // The mean of the five normalised levels, 0 to 1.
    float TotalUpgradesNormalized() const;
    bool IsAtLeastMidUpgraded() const { return TotalUpgradesNormalized() >= 0.5f; }
    // The sum of the five levels, a negative level counting 0.
    int TotalPurchasedUpgrades() const;
    int GetAllUpgrades() const { return TotalPurchasedUpgrades(); }
    int TotalPossibleUpgrades() const { return upgManager.TotalPossibleUpgrades(); }

    // The price of the level held now; the upgrade panel charges the next one.
    int FirePowerCost() const { return upgManager.GetPrice(TankUpgradeEnum::FirePower, FirePowerLevel()); }
    int ProtectionCost() const { return upgManager.GetPrice(TankUpgradeEnum::Protection, ProtectionLevel()); }
    int MobilityCost() const { return upgManager.GetPrice(TankUpgradeEnum::Mobility, MobilityLevel()); }
    int ViewRangeCost() const { return upgManager.GetPrice(TankUpgradeEnum::ViewRange, ViewRangeLevel()); }
    int CrewCost() const { return upgManager.GetPrice(TankUpgradeEnum::Crew, CrewLevel()); }

    bool IsTankPurchased() const { return IsTankPurchased(_tankId); }
    static bool IsTankPurchased(int tankId);
    bool IsTankPurchasable() const { return true; }
    // The purchased flag or any of the five level keys is stored.
    bool HasAnyDaoRecord() const { return HasAnyDaoRecord(_tankId); }
    static bool HasAnyDaoRecord(int tankId);
    void DeleteTankPurchase() { DeleteTankPurchase(_tankId); }
    static void DeleteTankPurchase(int tankId);
    // Deletes the stored levels; the levels held by this record stay.
    void DeleteAllUpgrades() { DeleteAllUpgrades(_tankId); }
    static void DeleteAllUpgrades(int tankId);

    // The coin price of the vehicle in the catalogue.
    int TankPriceCoins() const;
    // Marks the vehicle as bought; an ace also gets every level at its maximum, in the same change.
    // Takes no coins: the buy buttons have taken them. The server hears of it once the backend
    // client is signed in, except for the starting vehicle every profile gets.
    void PurchaseTank();
    // Marks the vehicle as bought and does nothing else: no backend report, no refresh.
    void PurchaseTestTank();

    int _tankId;
    int tier = 0;
    TankUpgradeManager upgManager;
    int firePowerLevel = 0;
    int protectionLevel = 0;
    int mobilityLevel = 0;
    int viewRangeLevel = 0;
    int crewLevel = 0;

private:
    static int ValidateLevel(int level) { return level < 0 ? 0 : level; }
    bool IsMaxLevel(TankUpgradeEnum kind) const { return Level(kind) >= upgManager.GetMaxLevel(kind); }
    float Normalized(TankUpgradeEnum kind) const { return GetNormalizedLevel(Level(kind), upgManager.GetMaxLevel(kind)); }
    void daoReadLevels();
    int daoWriteLevel(TankUpgradeEnum kind, int level);
};

// The upgrade records asked for again and again (the garage's line-up), one per vehicle for the
// life of the process. A pooled record does not see writes made through another record.
class TankUpgradesPool {
public:
    static TankUpgradesPool& Instance();
    TankUpgrades& Get(int tankId);

private:
    std::map<int, TankUpgrades> pool;
};

} // namespace zv
