#include "garage/BoosterManager.h"

#include "profile/UserSettings.h"

namespace zv {

BoosterManager::BoosterManager(int id) : tankId(id) {}

std::string BoosterManager::DaoKey(int id) { return UserSettings::TankBoostersKeyPrefix + std::to_string(id); }

void BoosterManager::DeleteAllBoosters() { UserSettings::Instance().daoManager.DeleteKey(DaoKey(tankId)); }

} // namespace zv
