#include "garage/BoosterManagerUUI.h"

#include "profile/UserSettings.h"

namespace zv {

std::string BoosterManagerUUI::DaoKey(int tankId) { return UserSettings::TankBoostersKeyPrefix + std::to_string(tankId); }

} // namespace zv
