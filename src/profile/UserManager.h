#pragma once

#include <string>

namespace zv {

// Coins, experience and nick validity of the player.
class UserManager {
public:
    static void AddCoins(int coins);
    // A valid nick from the given one; an empty one is replaced by a generated nickname.
    static std::string MakeMyNickNameValid(const std::string& nick);
};

} // namespace zv
