#pragma once

#include <string>
#include <vector>

namespace zv {

enum class TankUpgradeEnum { FirePower = 0, Protection = 1, Mobility = 2, ViewRange = 3, Crew = 4 };

// The upgrade record and purchase flag of one vehicle type, over the encrypted store. The levels
// are read once when the record is made; the purchased flag is read from the store every time.
class TankUpgrades {
public:
    static constexpr int DefaultLevelValue = 0;
    static constexpr int NumberUpgrades = 5;

    // Reads the five levels; a negative stored level is written back as 0.
    explicit TankUpgrades(int tankId);

    static std::string DaoTankPurchasedKey(int tankId);
    // The five level keys in the order fire power, protection, mobility, view range, crew.
    static std::vector<std::string> DaoUpgradesKeyList(int tankId);

    int FirePowerLevel() const { return Valid(firePowerLevel); }
    void FirePowerLevel(int level) { firePowerLevel = WriteLevel(TankUpgradeEnum::FirePower, level); }
    int ProtectionLevel() const { return Valid(protectionLevel); }
    void ProtectionLevel(int level) { protectionLevel = WriteLevel(TankUpgradeEnum::Protection, level); }
    int MobilityLevel() const { return Valid(mobilityLevel); }
    void MobilityLevel(int level) { mobilityLevel = WriteLevel(TankUpgradeEnum::Mobility, level); }
    int ViewRangeLevel() const { return Valid(viewRangeLevel); }
    void ViewRangeLevel(int level) { viewRangeLevel = WriteLevel(TankUpgradeEnum::ViewRange, level); }
    int CrewLevel() const { return Valid(crewLevel); }
    void CrewLevel(int level) { crewLevel = WriteLevel(TankUpgradeEnum::Crew, level); }

    // The type's tier, plus one for a modern type.
    int TierBooster() const { return tierBooster; }
    int GetMaxLevel(TankUpgradeEnum kind) const;

    float NormalizedFirePowerLevel() const;
    float NormalizedProtectionLevel() const;
    float NormalizedMobilityLevel() const;
    float NormalizedViewRangeLevel() const;
    float NormalizedCrewLevel() const;
    bool IsFullUpgrade() const;
    // The mean of the five normalised levels, 0 to 1.
    float TotalUpgradesNormalized() const;
    // The sum of the five levels, a negative level counting 0.
    int GetAllUpgrades() const;

    bool IsTankPurchased() const { return IsTankPurchased(_tankId); }
    static bool IsTankPurchased(int tankId);
    // The purchased flag or any of the five level keys is stored.
    bool HasAnyDaoRecord() const { return HasAnyDaoRecord(_tankId); }
    static bool HasAnyDaoRecord(int tankId);
    void DeleteTankPurchase() { DeleteTankPurchase(_tankId); }
    static void DeleteTankPurchase(int tankId);
    // Deletes the stored levels; the levels held by this record stay.
    void DeleteAllUpgrades() { DeleteAllUpgrades(_tankId); }
    static void DeleteAllUpgrades(int tankId);

    // The coin price of the type in the catalogue.
    int TankPriceCoins() const;
    // Marks the type as bought; an ace type also gets every level at its maximum, in the same
    // change. Takes no coins.
    void PurchaseTank();
    // Marks the type as bought and does nothing else: no backend report, no refresh.
    void PurchaseTestTank();

    int _tankId;
    int tier = 0;
    int tierBooster = 0;
    int firePowerLevel = 0;
    int protectionLevel = 0;
    int mobilityLevel = 0;
    int viewRangeLevel = 0;
    int crewLevel = 0;

private:
    static int Valid(int level) { return level < 0 ? 0 : level; }
    float Normalized(int level, TankUpgradeEnum kind) const;
    int WriteLevel(TankUpgradeEnum kind, int level);
};

} // namespace zv
