#pragma once

#include <string>

namespace zv {

// Write-through cache of the player profile over UserSettings.
class PropertiesManager {
public:
    static std::string PlayerName();
    static void PlayerName(const std::string& nick);
    static int Coins();
    static void Coins(int coins);
    static int LastBonusDateHour();
    static void LastBonusDateHour(int stamp);
};

} // namespace zv
