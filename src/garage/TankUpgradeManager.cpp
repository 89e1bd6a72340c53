/*
 * Works out upgrade levels and prices from a vehicle's tier. The constructor fixes tierBooster and
 * the price factor, on which the other calculations rest. GetPrice adds a base price and the level
 * steps, while GetPricenew works back from the price of the vehicle itself. Sums are made in 64
 * bits and narrowed at the end.
 */
#include "garage/TankUpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/MathUtils.h"
#include "engine/Math.h"
#include "garage/TankUpgrades.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
// Price factor by tierBooster 1 to 11; tier 2 is cheaper than tier 1 on purpose.
constexpr float kPriceFactors[] = {0.07f, 0.05f, 0.12f, 0.24f, 0.5f, 0.7f, 0.75f, 1.0f, 1.2f, 1.4f, 1.6f};
// Every kind's level step starts from fire power's amount.
constexpr int kStepAmount = 1900;
constexpr float kStepGrowth = 1.3f;

int BaseAmount(TankUpgradeEnum kind) {
    switch (kind) {
    case TankUpgradeEnum::FirePower: return 1900;
    case TankUpgradeEnum::Protection: return 2100;
    case TankUpgradeEnum::Mobility: return 2500;
    case TankUpgradeEnum::ViewRange: return 2900;
    case TankUpgradeEnum::Crew: return 2700;
    }
    return 0;
}

int ClampToInt(std::int64_t v) { return engine::Mathf::TruncateToInt(static_cast<double>(v)); }

// (1 + f) to the power n by repeated multiplication, as the price was always computed; past the
// float range further factors change nothing.
float RepeatedPower(float base, int n) {
    float result = 1.0f;
    for (int i = 0; i < n && std::isfinite(result); ++i) result *= base;
    return result;
}
} // namespace

TankUpgradeManager::TankUpgradeManager(int tankId) : _tankId(tankId) {
    TankManager& catalogue = TankManager::Instance();
    tierBooster = catalogue.ResolveTierById(tankId);
    if (catalogue.GetTank(tankId).IsModernEra()) tierBooster += tierExtraForModernEra;
    // Tier 5 takes the fifth factor, 0.5. A tier outside the table leaves the factor at its
    // initial value.
    if (tierBooster >= 1 && tierBooster <= static_cast<int>(std::size(kPriceFactors)))
        koefUpgradesPrice = kPriceFactors[tierBooster - 1];
}

int TankUpgradeManager::GetBaseLevel(TankUpgradeEnum kind) const {
    switch (kind) {
    case TankUpgradeEnum::FirePower:
    case TankUpgradeEnum::Protection: return 6;
    case TankUpgradeEnum::Mobility:
    case TankUpgradeEnum::Crew: return 5;
    case TankUpgradeEnum::ViewRange: return 4;
    }
    return 0;
}

int TankUpgradeManager::GetMaxLevel(TankUpgradeEnum kind) const {
    // Tier 1 gives the base level itself and each further tier adds one: fire power at tier 5
    // reaches 6 - 1 + 5 = 10.
    return ClampToInt(static_cast<std::int64_t>(GetBaseLevel(kind)) - 1 + tierBooster);
}

int TankUpgradeManager::TotalPossibleUpgrades() const {
    std::int64_t sum = 0;
    // The loop turns plain numbers into kinds, so the enum values must run from 0 without gaps.
    for (int kind = 0; kind < numberUpgrades; ++kind) sum += GetMaxLevel(static_cast<TankUpgradeEnum>(kind));
    return ClampToInt(sum);
}

int TankUpgradeManager::GetBasePrice(TankUpgradeEnum kind) const {
    const float tierPart = static_cast<float>(static_cast<std::int64_t>(hundred) * tierBooster - hundred);
    // Protection at tier 5 costs 0.5 * 2100 + 100 * 5 - 100 = 1450, before GetPrice rounds it.
    return engine::Mathf::TruncateToInt(koefUpgradesPrice * static_cast<float>(BaseAmount(kind)) + tierPart);
}

// Sums the steps from level 1 up to the given level, so level 1 and below add nothing. The first
// step is used unrounded; each later one is 1.3 times the last, rounded to hundreds.
int TankUpgradeManager::GetLevelStepPrice(int level) const {
    if (level < 2) return 0;
    std::int64_t sum = 0;
    int step = engine::Mathf::TruncateToInt(koefUpgradesPrice * static_cast<float>(kStepAmount));
    // A stored level has no upper bound; once the step stops changing the rest is one product.
    for (std::int64_t left = static_cast<std::int64_t>(level) - 1; left > 0; --left) {
        sum += step;
        const int next = MathUtils::RoundToHundreds(
            engine::Mathf::TruncateToInt(static_cast<float>(step) * kStepGrowth));
        if (next == step) {
            // At tier 2 the steps run 95, 100, 100 and so on. Level 5 adds 95 + 100 in the loop
            // and the remaining 100 * 2 here, 395 in all.
            sum += static_cast<std::int64_t>(step) * (left - 1);
            break;
        }
        step = next;
        // The result is already at the int limit, so more steps could not change it.
        if (sum >= std::numeric_limits<int>::max()) break;
    }
    return ClampToInt(sum);
}

int TankUpgradeManager::GetPrice(TankUpgradeEnum kind, int level) const {
    // Clamped before the rounding, so the dearest price is still whole hundreds.
    const int total = ClampToInt(static_cast<std::int64_t>(GetBasePrice(kind)) + GetLevelStepPrice(level));
    // Rounds down and never goes below one hundred. Protection at tier 5 costs 1400 at level 1,
    // and at level 2 1450 + 950 = 2400.
    return std::max(hundred, total / hundred * hundred);
}

int TankUpgradeManager::GetPricenew(TankUpgradeEnum kind, int level) {
    // Read again on each call and kept in the member, which is why this method is not const.
    tankPrice = TankUpgrades(_tankId).TankPriceCoins();
    const float growth = 1.0f + koefUpgradesPrice;
    const int maxLevel = GetMaxLevel(kind);
    const float b = maxLevel <= 1 ? 1.0f : RepeatedPower(growth, maxLevel - 1);
    const float c = level >= 2 ? RepeatedPower(growth, level - 1) : 1.0f;
    // The highest level costs a fifth of the vehicle, and each level below it is cheaper by the
    // growth factor. With a vehicle at 50000, growth 1.5 and maximum level 10, level 10 costs
    // 10000 and level 9 about 6667, rounded to 6700.
    const float d = static_cast<float>(tankPrice) / 5.0f / b * c;
    if (d < static_cast<float>(hundred)) return hundred;
    // Widened before multiplying back, since the product may exceed the int range.
    return ClampToInt(static_cast<std::int64_t>(engine::Mathf::RoundToInt(d / static_cast<float>(hundred))) * hundred);
}

} // namespace zv
