#pragma once

#include <string>
#include <utility>

namespace zv {

// One member of the player's clan.
struct ClanUser {
    std::string Nick;
    // The member's role id: 1 Soldier, 2 General, 3 Commander, 4 Recruiter.
    int UserFunction = 1;

    ClanUser() = default;
    ClanUser(std::string nick, int function) : Nick(std::move(nick)), UserFunction(function) {}
    // A member record as a clan list names it; a role that is no decimal number reads as 0.
    ClanUser(std::string nick, const std::string& roleText);
    const std::string& UserNick() const { return Nick; }
    // Generals and recruiters see the clan's join requests.
    bool CanISeeNotification() const { return UserFunction == 2 || UserFunction == 4; }
};

} // namespace zv
