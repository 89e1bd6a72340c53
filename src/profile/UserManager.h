#pragma once

#include <optional>
#include <string>

namespace zv {

class PlayerStats;

// The profile's economy facade: coin balance and experience (kept by UserSettings, written past
// the profile cache, which is dropped after every write), a match's earnings, and valid nicks.
class UserManager {
public:
    static constexpr int MaxNickNameLength = 12;
    // A 12-character nick and a bracketed tag of up to three characters.
    static constexpr int MaxClanNickNameLength = 17;

    static int Coins();
    static void Coins(int coins);
    static int XP();
    static void XP(int xp);
    // Adds whatever the sign; the balance saturates at the 32-bit limits instead of wrapping.
    static void AddCoins(int coins);
    // Subtracts a positive amount only; the balance may go below 0.
    static void SubCoins(int coins);
    // Adds a finished match's experience and coins, then uploads the new balance.
    static void AddGameResults(const PlayerStats& playerStats);
    // A valid nick from the given one; a missing or empty one is replaced by a generated nickname.
    static std::string MakeMyNickNameValid(const std::optional<std::string>& nick);
    // Blanks trimmed, then cut to 17 characters for a clan nick and to 12 otherwise.
    static std::string MakeNickNameValid(const std::string& nick);
};

} // namespace zv
