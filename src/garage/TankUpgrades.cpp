/*
 * Keeps the five upgrade levels and the purchase flag of one vehicle in the encrypted store, with
 * the levels mirrored in fields. Making a record loads every level through SetLevel, whose setters
 * end in daoWriteLevel, so loading also writes. Afterwards level queries use the fields while
 * purchase and record checks ask the store, so two records of the same vehicle can disagree about
 * levels. The pool shares one record per vehicle until an engine reset drops them all.
 */
#include "garage/TankUpgrades.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "backend/BackEndManager.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "menu/MenuManager.h"
#include "profile/UserSettings.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
DaoManagerEncrypted& Dao() { return UserSettings::Instance().daoManager; }

// Every profile starts with it, so the server already counts it as owned.
constexpr int kStarterVehicle = 10101;

// The id comes first and the kind's number last: vehicle 10101 keeps its protection level under
// "10101u1" and its flag under "10101uiP". Renumbering the enum would attach stored levels to
// other kinds.
std::string daoKeyPrefix(int tankId) { return std::to_string(tankId) + "u"; }

std::string daoLevelKey(int tankId, TankUpgradeEnum kind) {
    return daoKeyPrefix(tankId) + std::to_string(static_cast<int>(kind));
}

constexpr TankUpgradeEnum Kinds[] = {TankUpgradeEnum::FirePower, TankUpgradeEnum::Protection,
                                     TankUpgradeEnum::Mobility, TankUpgradeEnum::ViewRange, TankUpgradeEnum::Crew};

struct PoolState {
    std::unique_ptr<TankUpgradesPool> pool;
};
PoolState poolState;
// The hook destroys the pool, so a reference obtained from Get must not be held across a reset.
const bool poolRegistered = (engine::Engine::AddResetHook([] { poolState = PoolState{}; }), true);
} // namespace

TankUpgrades::TankUpgrades(int id)
    : _tankId(id), tier(TankManager::Instance().ResolveTierById(id)), upgManager(id) {
    daoReadLevels();
}

void TankUpgrades::daoReadLevels() {
    // Going through SetLevel rather than assigning the fields corrects the store as well: a stored
    // -3 becomes 0 in both places.
    for (TankUpgradeEnum kind : Kinds) SetLevel(kind, Dao().ReadInt(daoLevelKey(_tankId, kind), DefaultLevelValue));
}

void TankUpgrades::SetLevel(TankUpgradeEnum kind, int level) {
    switch (kind) {
    case TankUpgradeEnum::FirePower: FirePowerLevel(level); break;
    case TankUpgradeEnum::Protection: ProtectionLevel(level); break;
    case TankUpgradeEnum::Mobility: MobilityLevel(level); break;
    case TankUpgradeEnum::ViewRange: ViewRangeLevel(level); break;
    case TankUpgradeEnum::Crew: CrewLevel(level); break;
    }
}

std::string TankUpgrades::DaoTankPurchasedKey(int id) { return daoKeyPrefix(id) + "iP"; }

std::vector<std::string> TankUpgrades::DaoUpgradesKeyList(int id) {
    std::vector<std::string> keys;
    for (TankUpgradeEnum kind : Kinds) keys.push_back(daoLevelKey(id, kind));
    return keys;
}

int TankUpgrades::Level(TankUpgradeEnum kind) const {
    switch (kind) {
    case TankUpgradeEnum::FirePower: return FirePowerLevel();
    case TankUpgradeEnum::Protection: return ProtectionLevel();
    case TankUpgradeEnum::Mobility: return MobilityLevel();
    case TankUpgradeEnum::ViewRange: return ViewRangeLevel();
    case TankUpgradeEnum::Crew: return CrewLevel();
    }
    return 0;
}

float TankUpgrades::GetNormalizedLevel(int level, int maxLevel) {
    // Only a vehicle of tier 0 or below (an id the catalogue lacks) can have no levels at all.
    if (maxLevel <= 0) return 0.0f;
    return std::clamp(static_cast<float>(level) / static_cast<float>(maxLevel), 0.0f, 1.0f);
}

float TankUpgrades::TotalUpgradesNormalized() const {
    // Each kind weighs one fifth whatever its maximum, so one kind at its maximum and four at 0
    // give 0.2.
    return (NormalizedFirePowerLevel() + NormalizedProtectionLevel() + NormalizedMobilityLevel() +
            NormalizedViewRangeLevel() + NormalizedCrewLevel()) /
           static_cast<float>(NumberUpgrades);
}

bool TankUpgrades::IsFullUpgrade() const {
    return IsMaxFirePowerLevel() && IsMaxProtectionLevel() && IsMaxMobilityLevel() && IsMaxViewRangeLevel() &&
           IsMaxCrewLevel();
}

int TankUpgrades::TotalPurchasedUpgrades() const {
    // Levels have no upper bound, so the sum runs in 64 bits, where five int values cannot
    // overflow; a double also holds it exactly.
    std::int64_t sum = 0;
    for (TankUpgradeEnum kind : Kinds) sum += Level(kind);
    return engine::Mathf::TruncateToInt(static_cast<double>(sum));
}

bool TankUpgrades::IsTankPurchased(int id) { return Dao().ReadBool(DaoTankPurchasedKey(id), false); }

bool TankUpgrades::HasAnyDaoRecord(int id) {
    // Constructing a TankUpgrades writes all five level keys, so ask this before making a record
    // for the vehicle; afterwards it answers true until those keys are deleted.
    if (Dao().IsSet(DaoTankPurchasedKey(id))) return true;
    for (const std::string& key : DaoUpgradesKeyList(id))
        if (Dao().IsSet(key)) return true;
    return false;
}

void TankUpgrades::DeleteTankPurchase(int id) { Dao().DeleteKey(DaoTankPurchasedKey(id)); }

void TankUpgrades::DeleteAllUpgrades(int id) {
    for (const std::string& key : DaoUpgradesKeyList(id)) Dao().DeleteKey(key);
}

int TankUpgrades::daoWriteLevel(TankUpgradeEnum kind, int level) {
    const int valid = ValidateLevel(level);
    Dao().WriteInt(daoLevelKey(_tankId, kind), valid);
    // The setter puts this corrected value in its field, which keeps field and store equal.
    return valid;
}

int TankUpgrades::TankPriceCoins() const { return TankManager::Instance().GetTankPrice(_tankId); }

void TankUpgrades::PurchaseTank() {
    // An ace bought without its levels would stay below what was paid for.
    UserSettings::ChangeProfile([this] {
        Dao().WriteBool(DaoTankPurchasedKey(_tankId), true);
        if (TankManager::Instance().IsTankIdValid(_tankId) && TankManager::Instance().GetTank(_tankId).IsAceTank())
            for (TankUpgradeEnum kind : Kinds) SetLevel(kind, upgManager.GetMaxLevel(kind));
    });
    if (BackEndManager::IsReady() && _tankId != kStarterVehicle) BackEndManager::Instance()->PurchaseTank(_tankId);
    if (MenuManager* menu = MenuManager::Instance()) menu->RefreshScreen();
}

void TankUpgrades::PurchaseTestTank() { Dao().WriteBool(DaoTankPurchasedKey(_tankId), true); }

TankUpgradesPool& TankUpgradesPool::Instance() {
    if (!poolState.pool) poolState.pool = std::make_unique<TankUpgradesPool>();
    return *poolState.pool;
}

TankUpgrades& TankUpgradesPool::Get(int tankId) {
    auto found = pool.find(tankId);
    // The record is built before emplace looks at the map, so without the lookup above every call
    // would reread the store and rewrite five keys. Map nodes do not move, so the returned
    // reference survives later insertions.
    if (found == pool.end()) found = pool.emplace(tankId, TankUpgrades(tankId)).first;
    return found->second;
}

} // namespace zv
