#include "garage/TankVR.h"

#include "core/MathUtils.h"
#include "garage/TankUpgrades.h"
#include "vehicles/TankManager.h"

namespace zv {

TankVR::TankVR(int tankId) {
    Tank& tank = TankManager::Instance().GetTank(tankId);
    TankUpgrades upgrades(tankId);
    const int possibleUpgrades = 5 * upgrades.TierBooster() + 21;
    minVR_ = MathUtils::Round1(tank.MinVR());
    maxVR_ = MathUtils::Round1(minVR_ + static_cast<float>(possibleUpgrades) * 0.1f);
    currentVR_ = MathUtils::Round1(minVR_ + static_cast<float>(upgrades.GetAllUpgrades()) * 0.1f);
}

} // namespace zv
