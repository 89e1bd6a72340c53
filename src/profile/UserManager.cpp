#include "profile/UserManager.h"

#include "profile/PropertiesManager.h"

namespace zv {

void UserManager::AddCoins(int coins) { PropertiesManager::Coins(PropertiesManager::Coins() + coins); }

std::string UserManager::MakeMyNickNameValid(const std::string& nick) { return nick; }

} // namespace zv
