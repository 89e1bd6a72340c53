#include "garage/TankUpgrades.h"

#include <algorithm>
#include <cstdint>

#include "menu/MenuManager.h"
#include "profile/UserSettings.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
DaoManagerEncrypted& Dao() { return UserSettings::Instance().daoManager; }

std::string LevelKey(int tankId, TankUpgradeEnum kind) {
    return std::to_string(tankId) + "u" + std::to_string(static_cast<int>(kind));
}

constexpr TankUpgradeEnum Kinds[] = {TankUpgradeEnum::FirePower, TankUpgradeEnum::Protection,
                                     TankUpgradeEnum::Mobility, TankUpgradeEnum::ViewRange, TankUpgradeEnum::Crew};
} // namespace

TankUpgrades::TankUpgrades(int id) : _tankId(id) {
    TankManager& catalogue = TankManager::Instance();
    tier = catalogue.ResolveTierById(id);
    tierBooster = tier + (catalogue.GetTank(id).IsModernEra() ? 1 : 0);
    int* levels[] = {&firePowerLevel, &protectionLevel, &mobilityLevel, &viewRangeLevel, &crewLevel};
    for (int i = 0; i < NumberUpgrades; ++i) {
        int stored = Dao().ReadInt(LevelKey(id, Kinds[i]), DefaultLevelValue);
        *levels[i] = WriteLevel(Kinds[i], stored);
    }
}

std::string TankUpgrades::DaoTankPurchasedKey(int id) { return std::to_string(id) + "uiP"; }

std::vector<std::string> TankUpgrades::DaoUpgradesKeyList(int id) {
    std::vector<std::string> keys;
    for (TankUpgradeEnum kind : Kinds) keys.push_back(LevelKey(id, kind));
    return keys;
}

int TankUpgrades::GetMaxLevel(TankUpgradeEnum kind) const {
    switch (kind) {
    case TankUpgradeEnum::FirePower:
    case TankUpgradeEnum::Protection: return tierBooster + 5;
    case TankUpgradeEnum::Mobility:
    case TankUpgradeEnum::Crew: return tierBooster + 4;
    case TankUpgradeEnum::ViewRange: return tierBooster + 3;
    }
    return tierBooster - 1;
}

float TankUpgrades::Normalized(int level, TankUpgradeEnum kind) const {
    int max = GetMaxLevel(kind);
    // Only a type of tier 0 or below (an unknown id) can have no levels at all.
    if (max <= 0) return 0.0f;
    return std::clamp(static_cast<float>(Valid(level)) / static_cast<float>(max), 0.0f, 1.0f);
}

float TankUpgrades::NormalizedFirePowerLevel() const { return Normalized(firePowerLevel, TankUpgradeEnum::FirePower); }
float TankUpgrades::NormalizedProtectionLevel() const {
    return Normalized(protectionLevel, TankUpgradeEnum::Protection);
}
float TankUpgrades::NormalizedMobilityLevel() const { return Normalized(mobilityLevel, TankUpgradeEnum::Mobility); }
float TankUpgrades::NormalizedViewRangeLevel() const { return Normalized(viewRangeLevel, TankUpgradeEnum::ViewRange); }
float TankUpgrades::NormalizedCrewLevel() const { return Normalized(crewLevel, TankUpgradeEnum::Crew); }

float TankUpgrades::TotalUpgradesNormalized() const {
    return (NormalizedFirePowerLevel() + NormalizedProtectionLevel() + NormalizedMobilityLevel() +
            NormalizedViewRangeLevel() + NormalizedCrewLevel()) /
           static_cast<float>(NumberUpgrades);
}

bool TankUpgrades::IsFullUpgrade() const {
    return CrewLevel() >= GetMaxLevel(TankUpgradeEnum::Crew) &&
           FirePowerLevel() >= GetMaxLevel(TankUpgradeEnum::FirePower) &&
           MobilityLevel() >= GetMaxLevel(TankUpgradeEnum::Mobility) &&
           ProtectionLevel() >= GetMaxLevel(TankUpgradeEnum::Protection) &&
           ViewRangeLevel() >= GetMaxLevel(TankUpgradeEnum::ViewRange);
}

int TankUpgrades::GetAllUpgrades() const {
    std::int64_t sum = static_cast<std::int64_t>(FirePowerLevel()) + ProtectionLevel() + MobilityLevel() +
                       ViewRangeLevel() + CrewLevel();
    return static_cast<int>(std::min<std::int64_t>(sum, INT32_MAX));
}

bool TankUpgrades::IsTankPurchased(int id) { return Dao().ReadBool(DaoTankPurchasedKey(id), false); }

bool TankUpgrades::HasAnyDaoRecord(int id) {
    if (Dao().IsSet(DaoTankPurchasedKey(id))) return true;
    for (const std::string& key : DaoUpgradesKeyList(id))
        if (Dao().IsSet(key)) return true;
    return false;
}

void TankUpgrades::DeleteTankPurchase(int id) { Dao().DeleteKey(DaoTankPurchasedKey(id)); }

void TankUpgrades::DeleteAllUpgrades(int id) {
    for (const std::string& key : DaoUpgradesKeyList(id)) Dao().DeleteKey(key);
}

int TankUpgrades::WriteLevel(TankUpgradeEnum kind, int level) {
    int valid = Valid(level);
    Dao().WriteInt(LevelKey(_tankId, kind), valid);
    return valid;
}

int TankUpgrades::TankPriceCoins() const { return TankManager::Instance().GetTankPrice(_tankId); }

void TankUpgrades::PurchaseTank() {
    // An ace bought without its levels would stay below what was paid for.
    UserSettings::ChangeProfile([this] {
        Dao().WriteBool(DaoTankPurchasedKey(_tankId), true);
        if (TankManager::Instance().IsTankIdValid(_tankId) && TankManager::Instance().GetTank(_tankId).IsAceTank()) {
            FirePowerLevel(GetMaxLevel(TankUpgradeEnum::FirePower));
            ProtectionLevel(GetMaxLevel(TankUpgradeEnum::Protection));
            MobilityLevel(GetMaxLevel(TankUpgradeEnum::Mobility));
            ViewRangeLevel(GetMaxLevel(TankUpgradeEnum::ViewRange));
            CrewLevel(GetMaxLevel(TankUpgradeEnum::Crew));
        }
    });
    // The purchase report to the backend (never for the starting vehicle) joins here once the
    // backend client offers one.
    if (MenuManager* menu = MenuManager::Instance()) menu->RefreshScreen();
}

void TankUpgrades::PurchaseTestTank() { Dao().WriteBool(DaoTankPurchasedKey(_tankId), true); }

} // namespace zv
