#pragma once

#include <string>

namespace zv {

// The stat record of one vehicle: a catalogue type's start or max stats, or one player's upgraded
// and boosted copy. Its text form travels in the vehicle's instantiation record, so every client
// sets the vehicle up with the same numbers.
class TankSettings {
public:
    static constexpr char delimiter = '|';

    TankSettings() = default;

    int HP() const { return hp_; }
    void HP(int v) { hp_ = v; }
    int ViewRange() const { return viewRange_; }
    void ViewRange(int v) { viewRange_ = v; }
    float SniperFieldOfView() const { return sniperFieldOfView_; }
    void SniperFieldOfView(float v) { sniperFieldOfView_ = v; }
    int Turret360RotationInSecs() const { return turret360RotationInSecs_; }
    void Turret360RotationInSecs(int v) { turret360RotationInSecs_ = v; }
    float ShotsPerMinute() const { return shotsPerMinute_; }
    void ShotsPerMinute(float v) { shotsPerMinute_ = v; }
    int MaxSpeed() const { return maxSpeed_; }
    void MaxSpeed(int v) { maxSpeed_ = v; }
    int MaxReverseSpeed() const { return maxReverseSpeed_; }
    void MaxReverseSpeed(int v) { maxReverseSpeed_ = v; }
    int ShellDamageMin() const { return shellDamageMin_; }
    void ShellDamageMin(int v) { shellDamageMin_ = v; }
    int ShellDamageMax() const { return shellDamageMax_; }
    void ShellDamageMax(int v) { shellDamageMax_ = v; }
    bool IsDoseShots() const { return isDoseShots_; }
    void IsDoseShots(bool v) { isDoseShots_ = v; }
    int NumbersShotsInDose() const { return numbersShotsInDose_; }
    void NumbersShotsInDose(int v) { numbersShotsInDose_ = v; }
    float TimeUnderShots() const { return timeUnderShots_; }
    void TimeUnderShots(float v) { timeUnderShots_ = v; }

    // The one damage figure the garage and the stat bars show.
    int ShellDamage() const;
    // Degrees per second; 0 for a turn time that is not positive rather than an infinite speed.
    float TurretSpeed() const { return CalcTurretSpeed(turret360RotationInSecs_); }
    static float CalcTurretSpeed(int Turret360RotationInSecs);
    TankSettings ShallowCopy() const { return *this; }

    // Twelve fields joined by '|'; reals with two decimals and "." as the decimal mark on every
    // device, so that peers of any culture read the same numbers.
    std::string Serialize() const;
    // Never fails toward the caller: the first unreadable field ends the reading with one error
    // line, and that field and all later ones keep their defaults. A real with more decimals than
    // the written form carries is unreadable, so a record read without error serialises to a text
    // that reads back to the same values.
    static TankSettings Deserialize(const std::string& serializedData);
    // The same, with the missing and unreadable fields taken from `fallback` (the catalogue's
    // start record of the vehicle) instead of zeros.
    static TankSettings Deserialize(const std::string& serializedData, const TankSettings& fallback);

private:
    int hp_ = 0;
    int viewRange_ = 0;
    float sniperFieldOfView_ = 0;
    int turret360RotationInSecs_ = 0;
    float shotsPerMinute_ = 0;
    int maxSpeed_ = 0;
    int maxReverseSpeed_ = 0;
    int shellDamageMin_ = 0;
    int shellDamageMax_ = 0;
    bool isDoseShots_ = false;
    int numbersShotsInDose_ = 1;
    float timeUnderShots_ = 0;
};

} // namespace zv
