#pragma once

#include <string>

namespace zv {

// One member of the player's clan.
struct ClanUser {
    std::string Nick;
    // The member's role id: 1 Soldier, 2 General, 3 Commander, 4 Recruiter.
    int UserFunction = 1;
};

} // namespace zv
