#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zv {

// One member of a clan: a nick and a role id (1 Soldier, 2 General, 3 Commander, 4 Recruiter).
// Any other id is a member without rights, so every role test answers false for it.
class ClanUser {
public:
    ClanUser() = default;
    ClanUser(std::string nick, int function) : user_nick(std::move(nick)), user_function(function) {}
    // A member record as a clan member list names it; a role that is no decimal number reads as 0.
    ClanUser(std::string nick, const std::string& roleText);

    const std::string& UserNick() const { return user_nick; }
    void UserNick(std::string value) { user_nick = std::move(value); }
    int UserFunction() const { return user_function; }
    void UserFunction(int value) { user_function = value; }
    const std::string& ClanName() const { return clan_name; }
    void ClanName(std::string value) { clan_name = std::move(value); }
    const std::string& ClanShortcut() const { return clan_shortcut; }
    void ClanShortcut(std::string value) { clan_shortcut = std::move(value); }

    bool CanISendClanInvitation() const;
    bool CanISeeNotification() const;
    // The target member's role does not matter: only a General may do these.
    bool CanISendExclusionFromClan(int role) const;
    bool CanISetCommander(int role) const;
    bool CanISetRecruit(int role) const;
    bool CanISetSoldier(int role) const;
    bool CanIAddOrRemoveFromBattle() const;
    bool CanIRequestClanInvitation() const;

    // Reads a clan member list: records split at "*%&%*" (a closing one or none), each nick
    // "*#%#*" role id. Empty pieces are skipped; so is a record whose role is no decimal
    // number or that has no role, with a log line, so one bad record cannot hide the others.
    static std::vector<ClanUser> ParseList(const std::string& list);
    // Nick and role text of one record, or none when the record is malformed (logged).
    static std::optional<std::pair<std::string, std::string>> ParseRecord(const std::string& record);

private:
    // As received; comparisons trim both sides.
    std::string user_nick;
    int user_function = 1;
    std::string clan_name;
    std::string clan_shortcut;
};

} // namespace zv
