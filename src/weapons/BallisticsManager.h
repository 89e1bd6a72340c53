#pragma once

#include <string>

namespace zv {

class VehicleController;

// Decides what one shell hit on a vehicle does, on the shooter's device only: a ricochet, or the
// hit points it takes after the armour written in the hit collider's name.
class BallisticsManager {
public:
    static constexpr char powerSeparator[] = {'_'};
    static constexpr const char* powerSufix = "x";
    // Degrees from grazing within which a hit ricochets.
    static constexpr float ricoAngle = 6;
    // Percent: a random ricochet, and a grazing hit that still goes through.
    static constexpr float ricoProbability = 5;

    // One flag for the whole device: the last hit rolled here was a ricochet.
    static bool lastHitWasRico();
    static void lastHitWasRico(bool value);

    // Called when a match is created, so its first hit is never a random ricochet.
    static void Setup();
    // The full roll: 0 for a ricochet, else the hit points to take (never negative).
    // hitAngle is in degrees from grazing: 0 along the surface, 90 square to it.
    static int ResolveHitForce(const VehicleController& shooterTank, const std::string& colliderName, float hitAngle);
    // The random-ricochet test and the damage roll, without angle or armour.
    static int ResolveHitForce(const VehicleController& shooterTank);
    // The armour factor of the last part of a collider name ("1.5x" gives 1.5), 0 for none.
    static float GetArmorPower(const std::string& armor);
    static bool IsRico();
};

} // namespace zv
