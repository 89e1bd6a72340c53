#include "menu/InfoBarsuUI.h"

#include <cmath>

#include "vehicles/TankManager.h"

namespace zv {

namespace {
// A share that would divide by a best value of 0 shows an empty bar: the bar turns its value into
// whole steps, where a NaN or an infinity has no meaning.
float Shown(float share) { return std::isfinite(share) ? share : 0.0f; }

// More is better: the catalogue's best fills the bar.
float ShareOfBest(int value, int best) {
    if (best == 0) return 0.0f;
    return Shown(1.0f - static_cast<float>(best - value) / static_cast<float>(best));
}

float ShareOfBest(float value, float best) {
    if (best == 0.0f) return 0.0f;
    return Shown(1.0f - (best - value) / best);
}

// Less is better: the fastest turret fills the bar, one twice as slow empties it.
float ShareOfFastest(int value, int fastest) {
    if (fastest == 0) return 0.0f;
    return Shown(static_cast<float>(fastest - value) / static_cast<float>(fastest) + 1.0f);
}

void Set(const engine::Ref<BarsuUI>& bar, float value) {
    if (BarsuUI* b = bar.Get()) b->SetValue(value);
}
} // namespace

void InfoBarsuUI::Setup(int tankId) {
    TankManager& catalogue = TankManager::Instance();
    const TankSettings& stats = catalogue.GetTank(tankId).StartSettings();
    Set(HPBars, ShareOfBest(stats.HP(), catalogue.GetMaxHPInAllTanks()));
    Set(DamagePerHitBars, ShareOfBest(stats.ShellDamage(), catalogue.GetMaxShellDamageInAllTanks()));
    Set(ShotsPerMinBars, ShareOfBest(stats.ShotsPerMinute(), catalogue.GetMaxShotPerMinuteInAllTanks()));
    Set(VehicleSpeedBars, ShareOfBest(stats.MaxSpeed(), catalogue.GetMaxSpeedInAllTanks()));
    Set(ReverseSpeedBars, ShareOfBest(stats.MaxReverseSpeed(), catalogue.GetMaxReverseSpeedInAllTanks()));
    Set(TurretTurnTimeBars,
        ShareOfFastest(stats.Turret360RotationInSecs(), catalogue.GetMinTurretRotationInAllTanks()));
}

} // namespace zv
