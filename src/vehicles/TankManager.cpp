/*
 * Holds one object per vehicle type and answers lookups by id or name, prices and tiers, player
 * totals, and extremes over all types. Registration fills two structures together: tankDict owns
 * the objects in order, and index_ maps an id to its position there. Lookups by id go through
 * Find, while searches and totals walk tankDict. Player data is not kept here; purchases,
 * upgrades, statistics and boosters are reached through helper classes for each id. The shared
 * instance is built on first use and dropped by an engine reset hook, which ends the life of every
 * reference taken from it.
 */
#include "vehicles/TankManager.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "bots/MenuAiManager.h"
#include "core/MathUtils.h"
#include "core/TextForms.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "garage/BoosterManager.h"
#include "garage/TankStats.h"
#include "garage/TankUpgrades.h"
#include "vehicles/TankTypes.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<TankManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Indexed by tier minus one, so the first entry is the price of tier 1 and the ninth that of tier
// 9.
constexpr int PriceUpTo20000[] = {4000, 8000, 40000, 120000, 360000, 800000, 1200000, 2160000, 4050000};
// Has one entry fewer than the table before it, so its highest tier is 8; the bounds in
// GetTankPrice must follow the length of each table.
constexpr int PriceAbove20000[] = {8500, 45000, 125000, 370000, 820000, 1230000, 2200000, 3000000};

// Totals are summed in 64 bits and pinned to the int range here, so a sum of 3000000000 becomes
// 2147483647 instead of wrapping to a negative number.
int ClampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
} // namespace

TankManager& TankManager::Instance() {
    if (!state.instance) state.instance = std::make_unique<TankManager>();
    return *state.instance;
}

TankManager::TankManager() { SetupTanks(); }

// Clearing both structures first lets this run again without every id being refused as a repeat.
// It also destroys the old entries, so references obtained earlier from GetTank or the settings
// getters must not be kept across a call.
void TankManager::SetupTanks() {
    tankDict.clear();
    index_.clear();
    Register(std::make_unique<Spydrone>());
    Register(std::make_unique<Scout>());
    Register(std::make_unique<SeekerRobot>());
    Register(std::make_unique<Kruger>());
    Register(std::make_unique<Spybuggy>());
    Register(std::make_unique<Terminator>());
    Register(std::make_unique<Rollo>());
    Register(std::make_unique<Venom>());
    Register(std::make_unique<Runner>());
    Register(std::make_unique<Pteropticon>());
    Register(std::make_unique<Strider>());
    Register(std::make_unique<Hydra>());
    Register(std::make_unique<Vektor>());
    Register(std::make_unique<Helmet>());
    Register(std::make_unique<Bulldozer>());
    Register(std::make_unique<Aurora>());
    Register(std::make_unique<Gotcha>());
    Register(std::make_unique<Raptor>());
    Register(std::make_unique<Armata>());
    Register(std::make_unique<Mecano>());
    Register(std::make_unique<Core>());
    Register(std::make_unique<Spider>());
    Register(std::make_unique<Artificer>());
    Register(std::make_unique<Artilla>());
    Register(std::make_unique<Devastator>());
    Register(std::make_unique<Chimera>());
    Register(std::make_unique<Psycho>());
    Register(std::make_unique<MammothMKI>());
    Register(std::make_unique<TankMKII>());
    Register(std::make_unique<Bunker>());
    Register(std::make_unique<VenomALPHA>());
    Register(std::make_unique<VektorALPHA>());
    Register(std::make_unique<RaptorALPHA>());
    Register(std::make_unique<MecanoALPHA>());
    Register(std::make_unique<ArtificerALPHA>());
    Register(std::make_unique<TankMKIIALPHA>());
    Register(std::make_unique<Sentinel>());
    Register(std::make_unique<Predator>());
    Register(std::make_unique<Comanche>());
    Register(std::make_unique<Walker>());
    Register(std::make_unique<Panzer>());
    Register(std::make_unique<Aggressor>());
    Register(std::make_unique<Pyro>());
    Register(std::make_unique<Arachnoid>());
    Register(std::make_unique<Protector>());
    Register(std::make_unique<Stalker>());
    Register(std::make_unique<Bandit>());
    Register(std::make_unique<Sentry>());
    Register(std::make_unique<Test_Tank>());
}

void TankManager::Register(std::unique_ptr<Tank> tank) {
    // A null entry is ignored without a log line.
    if (!tank) return;
    int id = tank->GetTankID();
    if (index_.count(id)) {
        engine::Log::Error("TankManager: vehicle id registered twice: " + std::to_string(id));
        return;
    }
    // The position is taken before the append, so it is the index the new entry is about to get: 0
    // for the first type, 1 for the second. Removing or reordering entries of tankDict without
    // rebuilding index_ would make ids resolve to other types.
    index_[id] = tankDict.size();
    tankDict.emplace_back(id, std::move(tank));
}

// Yields null for an unregistered id and logs nothing; each caller picks its own fallback. The
// pointer stays owned by tankDict.
Tank* TankManager::Find(int tankId) const {
    auto it = index_.find(tankId);
    return it == index_.end() ? nullptr : tankDict[it->second].second.get();
}

std::vector<int> TankManager::GetAvailableTankIdList() const {
    std::vector<int> ids;
    for (const auto& [id, tank] : tankDict) ids.push_back(id);
    return ids;
}

std::vector<int> TankManager::GetTankIDList() const {
    std::vector<int> ids;
    for (const auto& entry : tankDict) ids.push_back(entry.second->GetTankID());
    return ids;
}

std::vector<std::string> TankManager::GetTankNameList() const {
    std::vector<std::string> names;
    for (const auto& entry : tankDict) names.push_back(entry.second->Name());
    return names;
}

bool TankManager::IsTankIdValid(int tankId) const { return Find(tankId) != nullptr; }

Tank& TankManager::GetTank(int tankId) {
    if (Tank* tank = Find(tankId)) return *tank;
    engine::Log::Error("Invalid tank ID:" + std::to_string(tankId));
    // The fallback is dereferenced without a test, so a type with the id StartingTankId has to be
    // registered.
    return *Find(StartingTankId);
}

// Goes through GetTank, so an unregistered id is logged and gives the starting vehicle's path. The
// icon lookup below uses Find instead and gives an empty string.
std::string TankManager::ResolveTankResourcePathById(int tankId) { return GetTank(tankId).PrefabPath(); }

std::string TankManager::ResolveTankIconResourcePathById(int tankId) {
    Tank* tank = Find(tankId);
    return tank ? tank->PrefabIconPath() : "";
}

// Keeps what follows the last slash: "a/b/Scout" gives "Scout". A path without a slash comes back
// whole, and one that ends in a slash gives an empty string.
std::string TankManager::ResolvePrefabNameByPath(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TankManager::ResolvePrefabNameById(int tankId) {
    return ResolvePrefabNameByPath(ResolveTankResourcePathById(tankId));
}

// Compares only the last part of each prefab path, and the first match in registration order wins.
// No match gives 0, unlike ResolveIdByName, whose result for an unknown name cannot be told from a
// real match on the starting vehicle.
int TankManager::ResolveIdByPrefabName(const std::string& name) const {
    for (const auto& [id, tank] : tankDict)
        if (ResolvePrefabNameByPath(tank->PrefabPath()) == name) return id;
    return 0;
}

std::string TankManager::ResolveNameById(int tankId) const {
    Tank* tank = Find(tankId);
    return tank ? tank->Name() : "NA";
}

int TankManager::ResolveIdByName(const std::string& tankName) const {
    for (const auto& [id, tank] : tankDict)
        if (tank->Name() == tankName) return id;
    return StartingTankId;
}

// Unregistered ids have tier 0, a value that the league and price lookups below also have to
// handle.
int TankManager::ResolveTierById(int tankId) {
    Tank* tank = Find(tankId);
    return tank ? tank->ResolveTier() : 0;
}

// Tiers 0 and 1 give league 0, tiers 2 and 3 give 1, tiers 4 to 6 give 2, and higher tiers give 3.
// An unregistered id therefore lands in league 0.
int TankManager::ResolveLeagueById(int tankId) {
    int tier = ResolveTierById(tankId);
    if (tier <= 1) return 0;
    if (tier < 4) return 1;
    if (tier <= 6) return 2;
    return 3;
}

const TankSettings& TankManager::GetStartTankSettingsById(int tankId) { return GetTank(tankId).StartSettings(); }

const TankSettings& TankManager::GetMaxTankSettingsById(int tankId) { return GetTank(tankId).MaxSettings(); }

// Builds a fresh record on each call by moving every stat from its start value towards its maximum
// by the level of the upgrade that governs it. Crew drives both turret rotation and rate of fire,
// mobility both speeds, and fire power both damage bounds.
TankSettings TankManager::GetCurrentTankSettingsById(int tankId) {
    Tank& tank = GetTank(tankId);
    const TankSettings& b = tank.StartSettings();
    const TankSettings& m = tank.MaxSettings();
    // The id comes from the entry found, not from the argument, so after a fallback the stats and
    // the upgrade levels belong to the same vehicle.
    TankUpgrades upgrades(tank.GetTankID());
    TankSettings r;
    // A bot host spreads its bots' hit points over most of the upgrade range.
    float protection = MenuAiManager::IsActiveAI() ? engine::Random::Range(0.0f, 0.8f)
                                                    : upgrades.NormalizedProtectionLevel();
    // On a bot host the level is drawn anew on each call, so two calls for the same id can give
    // different hit points; keep the record where the figure has to stay stable.
    r.HP(MathUtils::Lerp(b.HP(), m.HP(), protection));
    r.ViewRange(MathUtils::Lerp(b.ViewRange(), m.ViewRange(), upgrades.NormalizedViewRangeLevel()));
    float crew = upgrades.NormalizedCrewLevel();
    r.Turret360RotationInSecs(MathUtils::Lerp(b.Turret360RotationInSecs(), m.Turret360RotationInSecs(), crew));
    // The rate of fire is interpolated in place, with the level held within 0 and 1 so that the
    // result stays between the two records. From 4 to 6 shots at level 0.5 it is 4 + 2 * 0.5 = 5.
    float t = std::clamp(crew, 0.0f, 1.0f);
    r.ShotsPerMinute(b.ShotsPerMinute() + (m.ShotsPerMinute() - b.ShotsPerMinute()) * t);
    float mobility = upgrades.NormalizedMobilityLevel();
    r.MaxSpeed(MathUtils::Lerp(b.MaxSpeed(), m.MaxSpeed(), mobility));
    r.MaxReverseSpeed(MathUtils::Lerp(b.MaxReverseSpeed(), m.MaxReverseSpeed(), mobility));
    float firePower = upgrades.NormalizedFirePowerLevel();
    r.ShellDamageMin(MathUtils::Lerp(b.ShellDamageMin(), m.ShellDamageMin(), firePower));
    r.ShellDamageMax(MathUtils::Lerp(b.ShellDamageMax(), m.ShellDamageMax(), firePower));
    // No upgrade changes the sniper field of view, so the start value is copied. Stats not set in
    // this method keep the defaults of a new TankSettings.
    r.SniperFieldOfView(b.SniperFieldOfView());
    return r;
}

namespace {
// Adds one statistic over all registered types, whether purchased or not, and logs the total after
// the label. The clamp comes after the whole sum, so the order of the types cannot affect the
// result. A TankStats is built for each type on every call, as nothing is cached.
int SumStats(const TankManager& manager, const char* label, const std::function<int(const TankStats&)>& field) {
    std::int64_t sum = 0;
    for (int id : manager.GetAvailableTankIdList()) sum += field(TankStats(id));
    int total = ClampToInt(sum);
    engine::Log::Info(label + std::to_string(total));
    return total;
}
} // namespace

int TankManager::GetAllBattles() {
    return SumStats(*this, "battles = ", [](const TankStats& s) { return s.Battles(); });
}
int TankManager::GetAllKillsTank() {
    return SumStats(*this, "kills tank = ", [](const TankStats& s) { return s.Kills(); });
}
int TankManager::GetAllDamage() {
    return SumStats(*this, "all damages = ", [](const TankStats& s) { return s.Damage(); });
}
int TankManager::GetAllWinBattles() {
    return SumStats(*this, "win battles = ", [](const TankStats& s) { return s.Wins(); });
}

// The id picks the table and the tier picks the entry: tier 3 costs 125000 for an id above 20000
// and 40000 for any other. A tier outside the table gets a fixed price instead, so an unregistered
// id, with tier 0, yields 4050000 or 6050000 rather than an error.
int TankManager::GetTankPrice(int tankId) {
    int tier = ResolveTierById(tankId);
    if (tankId > 20000) return tier >= 1 && tier <= 8 ? PriceAbove20000[tier - 1] : 4050000;
    return tier >= 1 && tier <= 9 ? PriceUpTo20000[tier - 1] : 6050000;
}

EnumEra TankManager::GetTankEra(int tankId) const {
    Tank* tank = Find(tankId);
    if (!tank) return EnumEra::none;
    // An era set on the type wins over its id. Any other value falls through to the id, where
    // 20000 itself still counts as ww2.
    if (tank->Era == EnumEra::ww2 || tank->Era == EnumEra::modernEra) return tank->Era;
    return tankId > 20000 ? EnumEra::modernEra : EnumEra::ww2;
}

// The counts read the purchased flag alone: building a full upgrade record for every type would
// leave level keys for vehicles the player never touched.
int TankManager::PurchasedTanks() const {
    int count = 0;
    for (const auto& [id, tank] : tankDict)
        if (TankUpgrades::IsTankPurchased(id)) ++count;
    return count;
}

int TankManager::GetAllUpgrades() const {
    std::int64_t sum = 0;
    // Types that are not purchased add nothing, even where upgrade levels are stored for them.
    for (const auto& [id, tank] : tankDict)
        if (TankUpgrades::IsTankPurchased(id)) sum += TankUpgrades(id).GetAllUpgrades();
    return ClampToInt(sum);
}

int TankManager::GetCountTankTier(int tier) {
    int count = 0;
    for (auto& [id, tank] : tankDict)
        if (tank->ResolveTier() == tier && TankUpgrades::IsTankPurchased(id)) ++count;
    return count;
}

// Yields 0 when nothing is purchased.
int TankManager::GetMaxTierInPurchasedTanks() {
    int highest = 0;
    for (auto& [id, tank] : tankDict) {
        int tier = tank->ResolveTier();
        // The tier is compared first, so the purchase flag is looked up only for types that could
        // raise the result.
        if (tier > highest && TankUpgrades::IsTankPurchased(id)) highest = tier;
    }
    return highest;
}

// Stops at the first type with a record, so the full list is walked only when there is none.
bool TankManager::HasAnyTankDaoRecord() const {
    for (const auto& [id, tank] : tankDict)
        if (TankUpgrades::HasAnyDaoRecord(id)) return true;
    return false;
}

// Like the two resets that follow, this walks the registered types, so records stored under any
// other id are left alone.
void TankManager::ResetAllTankPurchases() {
    for (const auto& [id, tank] : tankDict) TankUpgrades::DeleteTankPurchase(id);
}

void TankManager::ResetAllUpgrades() {
    for (const auto& [id, tank] : tankDict) TankUpgrades::DeleteAllUpgrades(id);
}

void TankManager::ResetAllBoosters() {
    for (const auto& [id, tank] : tankDict) BoosterManager(id).DeleteAllBoosters();
}

// Purchases, upgrades and boosters are separate records; clearing the purchases alone would leave
// the other two stored.
void TankManager::ResetAllTanks() {
    ResetAllTankPurchases();
    ResetAllUpgrades();
    ResetAllBoosters();
}

namespace {
// Walks the catalogue once and returns the largest or smallest value that pick reads, from the
// maximum records if maxRecord is set and from the start records otherwise. For the values 300,
// 120 and 500 it gives 500 or 120. An empty catalogue gives 0 for the number types used here.
template <class T, class Pick>
T Extreme(const std::vector<std::pair<int, std::unique_ptr<Tank>>>& dict, bool maxRecord, bool largest, Pick pick) {
    bool first = true;
    T best{};
    for (const auto& entry : dict) {
        const TankSettings& s = maxRecord ? entry.second->MaxSettings() : entry.second->StartSettings();
        T v = pick(s);
        // The first entry is taken unconditionally. Comparing it with the initial 0 would leave
        // every minimum of positive values at 0.
        if (first || (largest ? v > best : v < best)) best = v;
        first = false;
    }
    return best;
}
int PickHP(const TankSettings& s) { return s.HP(); }
int PickDamage(const TankSettings& s) { return s.ShellDamage(); }
float PickRate(const TankSettings& s) { return s.ShotsPerMinute(); }
int PickSpeed(const TankSettings& s) { return s.MaxSpeed(); }
int PickReverse(const TankSettings& s) { return s.MaxReverseSpeed(); }
int PickTurret(const TankSettings& s) { return s.Turret360RotationInSecs(); }
int PickView(const TankSettings& s) { return s.ViewRange(); }
} // namespace

// In these calls the first flag chooses the maximum records and the second the largest value. Each
// call walks the whole catalogue again, so callers that need a figure often should keep it.
int TankManager::GetMaxHPInAllTanks() const { return Extreme<int>(tankDict, false, true, PickHP); }
int TankManager::GetMaxShellDamageInAllTanks() const { return Extreme<int>(tankDict, false, true, PickDamage); }
float TankManager::GetMaxShotPerMinuteInAllTanks() const { return Extreme<float>(tankDict, false, true, PickRate); }
int TankManager::GetMaxSpeedInAllTanks() const { return Extreme<int>(tankDict, false, true, PickSpeed); }
int TankManager::GetMaxReverseSpeedInAllTanks() const { return Extreme<int>(tankDict, false, true, PickReverse); }
int TankManager::GetMaxTurretRotationInAllTanks() const { return Extreme<int>(tankDict, false, true, PickTurret); }
int TankManager::GetMaxViewRangeInAllTanks() const { return Extreme<int>(tankDict, false, true, PickView); }
// The minimums, like the maximums above, compare the start records, which means vehicles without
// upgrades.
int TankManager::GetMinHPInAllTanks() const { return Extreme<int>(tankDict, false, false, PickHP); }
int TankManager::GetMinShellDamageInAllTanks() const { return Extreme<int>(tankDict, false, false, PickDamage); }
float TankManager::GetMinShotPerMinuteInAllTanks() const { return Extreme<float>(tankDict, false, false, PickRate); }
int TankManager::GetMinSpeedInAllTanks() const { return Extreme<int>(tankDict, false, false, PickSpeed); }
int TankManager::GetMinReverseSpeedInAllTanks() const { return Extreme<int>(tankDict, false, false, PickReverse); }
int TankManager::GetMinTurretRotationInAllTanks() const { return Extreme<int>(tankDict, false, false, PickTurret); }
int TankManager::GetMinViewRangeInAllTanks() const { return Extreme<int>(tankDict, false, false, PickView); }
// From here on the maximum records are compared, so these are the upper ends that fully upgraded
// vehicles reach.
int TankManager::GetMaxHPInAllTanksMaxSettings() const { return Extreme<int>(tankDict, true, true, PickHP); }
int TankManager::GetMaxShellDamageInAllTanksMaxSettings() const {
    return Extreme<int>(tankDict, true, true, PickDamage);
}
float TankManager::GetMaxShotPerMinuteInAllTanksMaxSettings() const {
    return Extreme<float>(tankDict, true, true, PickRate);
}
int TankManager::GetMaxSpeedInAllTanksMaxSettings() const { return Extreme<int>(tankDict, true, true, PickSpeed); }
int TankManager::GetMaxReverseSpeedInAllTanksMaxSettings() const {
    return Extreme<int>(tankDict, true, true, PickReverse);
}
int TankManager::GetMaxTurretRotationInAllTanksMaxSettings() const {
    return Extreme<int>(tankDict, true, true, PickTurret);
}
int TankManager::GetMaxViewRangeInAllTanksMaxSettings() const { return Extreme<int>(tankDict, true, true, PickView); }

// Writes at error level and makes one full pass over the catalogue for each of its lines.
void TankManager::LogMaxValue() const {
    engine::Log::Error("Max ViewRange:" + std::to_string(GetMaxViewRangeInAllTanksMaxSettings()));
    engine::Log::Error("Max TurretRotation:" + std::to_string(GetMaxTurretRotationInAllTanksMaxSettings()));
    engine::Log::Error("Max ReverseSpeed:" + std::to_string(GetMaxReverseSpeedInAllTanksMaxSettings()));
    engine::Log::Error("Max Speed:" + std::to_string(GetMaxSpeedInAllTanksMaxSettings()));
    engine::Log::Error("Max ShotPerMinute:" + TextForms::Float(GetMaxShotPerMinuteInAllTanksMaxSettings()));
    engine::Log::Error("Max HP:" + std::to_string(GetMaxHPInAllTanksMaxSettings()));
    engine::Log::Error("Max ShellDamage:" + std::to_string(GetMaxShellDamageInAllTanksMaxSettings()));
}

} // namespace zv
