/*
 * Fills in and answers for one vehicle type. The pair setters write the start and max records, and
 * tier, era and nation can be read from the digits or size of the id. An explicit tier or era
 * takes precedence over the id.
 */
#include "vehicles/Tank.h"

#include "vehicles/TankCsvConfiger.h"

namespace zv {

// Both records start with the same sniper view; SniperFieldOfView later replaces it in both.
Tank::Tank(int tankId) : _tankId(tankId) {
    minSettings.SniperFieldOfView(16.0f);
    maxSettings.SniperFieldOfView(16.0f);
}

void Tank::HP(int min, int max) {
    minSettings.HP(min);
    maxSettings.HP(max);
}
void Tank::MaxSpeed(int min, int max) {
    minSettings.MaxSpeed(min);
    maxSettings.MaxSpeed(max);
}
void Tank::MaxReverseSpeed(int min, int max) {
    minSettings.MaxReverseSpeed(min);
    maxSettings.MaxReverseSpeed(max);
}
void Tank::ShotsPerMinute(float min, float max) {
    minSettings.ShotsPerMinute(min);
    maxSettings.ShotsPerMinute(max);
}
void Tank::ShellDamageMin(int min, int max) {
    minSettings.ShellDamageMin(min);
    maxSettings.ShellDamageMin(max);
}
void Tank::ShellDamageMax(int min, int max) {
    minSettings.ShellDamageMax(min);
    maxSettings.ShellDamageMax(max);
}
void Tank::Turret360Rotation(int min, int max) {
    minSettings.Turret360RotationInSecs(min);
    maxSettings.Turret360RotationInSecs(max);
}
void Tank::ViewRange(int min, int max) {
    minSettings.ViewRange(min);
    maxSettings.ViewRange(max);
}
void Tank::SniperFieldOfView(float fov) {
    minSettings.SniperFieldOfView(fov);
    maxSettings.SniperFieldOfView(fov);
}

std::string Tank::PrefabPath() const { return prefabRootFolder + prefabPath; }

std::string Tank::PrefabIconPath() const {
    if (!prefabIconPath.empty()) return prefabRootFolder + prefabIconPath;
    return PrefabPath() + prefabIconSuffix;
}

int Tank::ResolveTier() {
    // Id 10203 gives tier 3. An id ending in 0 leaves the tier at 0, so it is worked out again on
    // each call.
    if (tier == 0) tier = _tankId % 10;
    return tier;
}

bool Tank::IsModernEra() const {
    if (Era == EnumEra::modernEra) return true;
    if (Era == EnumEra::ww2) return false;
    // Reached only when the era is neither of the two above; id 20000 itself still counts as ww2.
    return _tankId > 20000;
}

float Tank::MinVR() {
    float t = static_cast<float>(ResolveTier());
    // Tier 5 gives 15.5 + 4 = 19.5, or 49.5 in the modern era.
    float vr = t * 3.1f + (t - 1.0f);
    if (IsModernEra()) vr += 30.0f;
    return vr;
}

bool Tank::IsExperimental(int /*tankId*/) { return false; }

TankNation Tank::ResolveNation(int tankId) {
    // The hundreds digit decides: 10203 / 100 = 102, whose last digit 2 means Germany.
    switch (tankId / 100 % 10) {
    case 2: return TankNation::Germany;
    case 3: return TankNation::US;
    default: return TankNation::Russia;
    }
}

void Tank::SetupByCSV(int tankId) {
    // Overwrites whole records, so pair setters must be called afterwards for their values to
    // last.
    minSettings = TankCsvConfiger::Instance().CreateMinTankSettings(tankId);
    maxSettings = TankCsvConfiger::Instance().CreateMaxTankSettings(tankId);
}

} // namespace zv
