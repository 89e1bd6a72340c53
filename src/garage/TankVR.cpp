/*
 * Derives a vehicle's lowest, highest and current rating by adding 0.1 to its base rating for each
 * upgrade level, possible or bought.
 */
#include "garage/TankVR.h"

#include "core/MathUtils.h"
#include "core/TextForms.h"
#include "garage/TankUpgrades.h"
#include "vehicles/TankManager.h"

namespace zv {

TankVR::TankVR(int tankId) {
    Tank& tank = TankManager::Instance().GetTank(tankId);
    TankUpgrades upgrades(tankId);
    // Must be set first, because both sums below start from the rounded minVR: 3.0 with 25
    // possible levels gives a maximum of 5.5.
    MinVR(tank.MinVR());
    MaxVR(CalcVR(minVR, upgrades.TotalPossibleUpgrades()));
    CurrentVR(CalcVR(minVR, upgrades.TotalPurchasedUpgrades()));
}

void TankVR::MinVR(float value) { minVR = MathUtils::Round1(value); }
void TankVR::MaxVR(float value) { maxVR = MathUtils::Round1(value); }
void TankVR::CurrentVR(float value) { currentVR = MathUtils::Round1(value); }

float TankVR::GetLockVR(float vrCoefToUnlock) const {
    return MathUtils::Round1(minVR + vrCoefToUnlock * (maxVR - minVR));
}

std::string TankVR::ToUiNumber(float vr) { return TextForms::Fixed(vr, 1); }

float TankVR::CalcVR(float vr, int upgradesDone) {
    return vr + VrIncrementPerUpgrade * static_cast<float>(upgradesDone);
}

} // namespace zv
