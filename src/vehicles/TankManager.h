#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/EnumEra.h"
#include "vehicles/Tank.h"
#include "vehicles/TankSettings.h"

namespace zv {

// The single vehicle catalogue: every type by id, in a fixed registration order that every list
// and every first-match search follows, and the questions asked about the types as a whole.
// An unregistered id never crashes a lookup: it logs and falls back to the starting vehicle.
class TankManager {
public:
    static constexpr int aceTankPercentBonus = 25;
    static constexpr int StartingTankId = 10101;

    // Created on first use; creation registers every type.
    static TankManager& Instance();
    TankManager();

    void SetupTanks();
    // Adds a type under its own id at the end of the order; a repeated id is refused with an error line.
    void Register(std::unique_ptr<Tank> tank);

    std::vector<int> GetAvailableTankIdList() const;
    std::vector<int> GetTankIDList() const;
    std::vector<std::string> GetTankNameList() const;
    bool IsTankIdValid(int tankId) const;
    // The entry; an unregistered id logs "Invalid tank ID:" with the id and yields the entry 10101.
    Tank& GetTank(int tankId);
    std::string ResolveTankResourcePathById(int tankId);
    std::string ResolveTankIconResourcePathById(int tankId);
    static std::string ResolvePrefabNameByPath(const std::string& path);
    std::string ResolvePrefabNameById(int tankId);
    int ResolveIdByPrefabName(const std::string& name) const;
    std::string ResolveNameById(int tankId) const;
    int ResolveIdByName(const std::string& tankName) const;
    int ResolveTierById(int tankId);
    int ResolveLeagueById(int tankId);
    // The catalogue's own records: callers read them and never write to them.
    const TankSettings& GetStartTankSettingsById(int tankId);
    const TankSettings& GetMaxTankSettingsById(int tankId);
    // A new record between the start and max records by the player's stored upgrade levels.
    TankSettings GetCurrentTankSettingsById(int tankId);

    int GetAllBattles();
    int GetAllKillsTank();
    int GetAllDamage();
    int GetAllWinBattles();

    int GetTankPrice(int tankId);
    EnumEra GetTankEra(int tankId) const;

    int PurchasedTanks() const;
    int GetAllUpgrades() const;
    int GetCountTankTier(int tier);
    int GetMaxTierInPurchasedTanks();
    bool HasAnyTankDaoRecord() const;

    void ResetAllTankPurchases();
    void ResetAllUpgrades();
    void ResetAllBoosters();
    void ResetAllTanks();

    int GetMaxHPInAllTanks() const;
    int GetMaxShellDamageInAllTanks() const;
    float GetMaxShotPerMinuteInAllTanks() const;
    int GetMaxSpeedInAllTanks() const;
    int GetMaxReverseSpeedInAllTanks() const;
    int GetMaxTurretRotationInAllTanks() const;
    int GetMaxViewRangeInAllTanks() const;
    int GetMinHPInAllTanks() const;
    int GetMinShellDamageInAllTanks() const;
    float GetMinShotPerMinuteInAllTanks() const;
    int GetMinSpeedInAllTanks() const;
    int GetMinReverseSpeedInAllTanks() const;
    int GetMinTurretRotationInAllTanks() const;
    int GetMinViewRangeInAllTanks() const;
    int GetMaxHPInAllTanksMaxSettings() const;
    int GetMaxShellDamageInAllTanksMaxSettings() const;
    float GetMaxShotPerMinuteInAllTanksMaxSettings() const;
    int GetMaxSpeedInAllTanksMaxSettings() const;
    int GetMaxReverseSpeedInAllTanksMaxSettings() const;
    int GetMaxTurretRotationInAllTanksMaxSettings() const;
    int GetMaxViewRangeInAllTanksMaxSettings() const;
    void LogMaxValue() const;

    // Registration order; `index_` finds an entry by id.
    std::vector<std::pair<int, std::unique_ptr<Tank>>> tankDict;

private:
    Tank* Find(int tankId) const;
    std::unordered_map<int, std::size_t> index_;
};

} // namespace zv
