/*
 * Decides a hit in up to three steps: a grazing test, a random ricochet test, then a damage roll
 * divided by the armour factor in the collider's name. The longer ResolveHitForce runs the first
 * and last steps and calls the shorter one for the middle. Both work on one flag, so the order of
 * hits matters: a random ricochet cannot directly follow another ricochet, and a hit that goes
 * through allows it again.
 */
#include "weapons/BallisticsManager.h"

#include <cmath>
#include <cstdint>

#include "core/ConvertUtils.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    bool lastHitWasRico = true;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// The draw is a whole number from 0 to 99, so 5 percent passes on 0 to 4.
bool RollPercent(float percent) { return engine::Random::Range(0, 100) < percent; }

// A whole number from lo to hi, both included, for any pair of 32-bit values.
int RollBetween(int a, int b) {
    const std::int64_t lo = a < b ? a : b;
    const std::int64_t hi = a < b ? b : a;
    // Counted in 64 bits, since two 32-bit ends can lie up to 2^32 values apart; equal ends give a
    // span of 1.
    const std::int64_t span = hi - lo + 1;
    if (span <= INT32_MAX) return static_cast<int>(lo + engine::Random::Range(0, static_cast<int>(span)));
    // Wider than the generator's int range: a 32-bit draw, redrawn above the span so that every
    // value stays equally likely.
    for (;;) {
        const std::int64_t draw = static_cast<std::int64_t>(engine::Random::Range(0, 1 << 16)) << 16 |
                                  engine::Random::Range(0, 1 << 16);
        if (draw < span) return static_cast<int>(lo + draw);
    }
}
} // namespace

bool BallisticsManager::lastHitWasRico() { return state.lastHitWasRico; }
void BallisticsManager::lastHitWasRico(bool value) { state.lastHitWasRico = value; }

void BallisticsManager::Setup() { state.lastHitWasRico = true; }

int BallisticsManager::ResolveHitForce(const VehicleController& shooterTank, const std::string& colliderName,
                                       float hitAngle) {
    // This test does not look at the flag, so grazing ricochets can follow one another.
    if (hitAngle <= ricoAngle && !RollPercent(ricoProbability)) {
        state.lastHitWasRico = true;
        return 0;
    }
    const int force = ResolveHitForce(shooterTank);
    if (force <= 0) return 0;
    // Keeps what follows the last separator: "front_1.5x" leaves "1.5x", and a name without one is
    // used whole.
    const std::size_t cut = colliderName.find_last_of(powerSeparator[0]);
    const std::string last = cut == std::string::npos ? colliderName : colliderName.substr(cut + 1);
    const float armor = GetArmorPower(last);
    // Only a finite positive factor divides; anything else leaves the damage whole.
    if (!(armor > 0) || !std::isfinite(armor)) return force;
    // Truncated: 100 against 1.5 gives 66, against 0.5 gives 200. A roll of 1 against 1.5 gives 0
    // although the flag says no ricochet.
    return engine::Mathf::TruncateToInt(static_cast<double>(force) / static_cast<double>(armor));
}

int BallisticsManager::ResolveHitForce(const VehicleController& shooterTank) {
    if (!state.lastHitWasRico && RollPercent(ricoProbability)) {
        state.lastHitWasRico = true;
        return 0;
    }
    state.lastHitWasRico = false;
    return RollBetween(shooterTank.shellDamageMin, shooterTank.shellDamageMax);
}

float BallisticsManager::GetArmorPower(const std::string& armor) {
    const std::size_t x = armor.find(powerSufix);
    if (x == std::string::npos || x == 0) return 0;
    return ConvertUtils::StringToFloat(armor.substr(0, x));
}

bool BallisticsManager::IsRico() { return RollPercent(ricoProbability); }

} // namespace zv
