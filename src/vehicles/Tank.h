#pragma once

#include <string>

#include "core/EnumEra.h"
#include "vehicles/TankSettings.h"

namespace zv {

enum class TankNation { Russia = 1, Germany = 2, US = 3 };

// One vehicle type of the catalogue: identity, template paths, tier, era, the start and max stat
// records and the turret and burst settings. Each type is a subclass that only fills these in.
class Tank {
public:
    static inline const std::string prefabRootFolder = "UNITS/";
    static inline const std::string prefabIconSuffix = "-icon";

    explicit Tank(int tankId);
    virtual ~Tank() = default;
    Tank(const Tank&) = delete;
    Tank& operator=(const Tank&) = delete;

    TankSettings minSettings;
    TankSettings maxSettings;
    std::string prefabPath;
    // Empty when the display model sits beside the template under the "-icon" suffix.
    std::string prefabIconPath;
    std::string name;
    int price = 0;
    // 0 until resolved from the id's last digit.
    int tier = 0;
    EnumEra Era = EnumEra::none;
    int _tankId;

    // Pair setters: the first value goes to the start record, the second to the max record.
    void HP(int min, int max);
    void MaxSpeed(int min, int max);
    void MaxReverseSpeed(int min, int max);
    void ShotsPerMinute(float min, float max);
    void ShellDamageMin(int min, int max);
    void ShellDamageMax(int min, int max);
    void Turret360Rotation(int min, int max);
    void ViewRange(int min, int max);
    void SniperFieldOfView(float fov);

    float TurretRotationAngleMin() const { return turretRotationAngleMin_; }
    void TurretRotationAngleMin(float v) { turretRotationAngleMin_ = v; }
    float TurretRotationAngleMax() const { return turretRotationAngleMax_; }
    void TurretRotationAngleMax(float v) { turretRotationAngleMax_ = v; }
    bool EnableBurstFire() const { return enableBurstFire_; }
    void EnableBurstFire(bool v) { enableBurstFire_ = v; }
    bool IsAceTank() const { return isAceTank_; }
    void IsAceTank(bool v) { isAceTank_ = v; }
    int NumberOfShotsInBurst() const { return numberOfShotsInBurst_; }
    void NumberOfShotsInBurst(int v) { numberOfShotsInBurst_ = v; }
    float TimeBetweenShots() const { return timeBetweenShots_; }
    void TimeBetweenShots(float v) { timeBetweenShots_ = v; }

    std::string PrefabPath() const;
    std::string PrefabIconPath() const;
    const std::string& Name() const { return name; }
    int Price() const { return price; }
    bool IsPriceSet() const { return price > 0; }
    int GetTankID() const { return _tankId; }
    const TankSettings& StartSettings() const { return minSettings; }
    const TankSettings& MaxSettings() const { return maxSettings; }
    const TankSettings& Info() const { return maxSettings; }
    int Tier() { return ResolveTier(); }
    // The explicit tier, else the id's last digit, which is then kept.
    int ResolveTier();
    bool IsModernEra() const;
    EnumEra GetEra() const { return IsModernEra() ? EnumEra::modernEra : EnumEra::ww2; }
    float MinVR();
    static bool IsExperimental(int tankId);
    static TankNation ResolveNation(int tankId);
    // Replaces both records by the stat table reader's.
    void SetupByCSV(int tankId);

private:
    float turretRotationAngleMin_ = 0;
    float turretRotationAngleMax_ = 0;
    bool enableBurstFire_ = false;
    bool isAceTank_ = false;
    int numberOfShotsInBurst_ = 1;
    float timeBetweenShots_ = 0.5f;
};

} // namespace zv
