#pragma once

#include <string>

namespace zv {

// The persisted profile: typed keys with defaults in the encrypted store.
class UserSettings {
public:
    static std::string PlayerName();
    static void PlayerName(const std::string& nick);
    static int Coins();
    static void Coins(int coins);
    static int LastBonusDateHour();
    static void LastBonusDateHour(int stamp);
    // Writes the starting settings of a new profile.
    static void SaveStartingValue();
};

} // namespace zv
