#include "profile/PropertiesManager.h"

#include "profile/UserSettings.h"

namespace zv {

std::string PropertiesManager::PlayerName() { return UserSettings::PlayerName(); }
void PropertiesManager::PlayerName(const std::string& nick) { UserSettings::PlayerName(nick); }
int PropertiesManager::Coins() { return UserSettings::Coins(); }
void PropertiesManager::Coins(int coins) { UserSettings::Coins(coins); }
int PropertiesManager::LastBonusDateHour() { return UserSettings::LastBonusDateHour(); }
void PropertiesManager::LastBonusDateHour(int stamp) { UserSettings::LastBonusDateHour(stamp); }

} // namespace zv
