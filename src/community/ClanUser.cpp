/*
 * Answers what a clan member's role allows and builds members from the text of a clan member list.
 * ParseList splits the text into records, ParseRecord cuts each into nick and role and checks the
 * role, and the text constructor turns that role into the number the permission tests compare.
 */
#include "community/ClanUser.h"

#include "chat/StaticIdentifiers.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"

namespace zv {

namespace {
// A General passes every permission test below; the other roles are named in the tests that admit
// them.
bool IsGeneral(int role) { return role == StaticIdentifiers::GeneralID; }
// One sign and surrounding spaces are allowed, so " 4 " and "+2" pass, while "-" and "2a" fail.
// The limit of nine digits keeps the value within a 32-bit int, as 999999999 is below 2147483647.
bool IsDecimal(const std::string& text) {
    std::string t = StringUtils::Trim(text);
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.erase(0, 1);
    if (t.empty() || t.size() > 9) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}
} // namespace

ClanUser::ClanUser(std::string nick, const std::string& roleText)
    : user_nick(std::move(nick)), user_function(IsDecimal(roleText) ? ConvertUtils::StringToInt(roleText) : 0) {}

bool ClanUser::CanISendClanInvitation() const {
    return user_function == StaticIdentifiers::RecruiterID || IsGeneral(user_function);
}
bool ClanUser::CanISeeNotification() const {
    return user_function == StaticIdentifiers::RecruiterID || IsGeneral(user_function);
}
bool ClanUser::CanISendExclusionFromClan(int) const { return IsGeneral(user_function); }
bool ClanUser::CanISetCommander(int) const { return IsGeneral(user_function); }
bool ClanUser::CanISetRecruit(int) const { return IsGeneral(user_function); }
bool ClanUser::CanISetSoldier(int) const { return IsGeneral(user_function); }
bool ClanUser::CanIAddOrRemoveFromBattle() const {
    return user_function == StaticIdentifiers::CommanderID || IsGeneral(user_function);
}
bool ClanUser::CanIRequestClanInvitation() const {
    return user_function == StaticIdentifiers::CommanderID || user_function == StaticIdentifiers::RecruiterID ||
           IsGeneral(user_function);
}

// The nick ends at the first separator and the role at the second, if there is one; later fields
// are dropped. "Ann*#%#*2*#%#*x" gives "Ann" and "2". The nick keeps its spaces, the role is
// trimmed.
std::optional<std::pair<std::string, std::string>> ClanUser::ParseRecord(const std::string& record) {
    const std::string& field = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
    const std::size_t cut = record.find(field);
    if (cut == std::string::npos) {
        HVDebug::LogWarning("clan member without a role is skipped: " + record);
        return std::nullopt;
    }
    std::string nick = record.substr(0, cut);
    std::string rest = record.substr(cut + field.size());
    const std::size_t more = rest.find(field);
    if (more != std::string::npos) rest.resize(more);
    if (!IsDecimal(rest)) {
        HVDebug::LogWarning("clan member with a role that is no number is skipped: " + record);
        return std::nullopt;
    }
    return std::pair{std::move(nick), StringUtils::Trim(rest)};
}

std::vector<ClanUser> ClanUser::ParseList(const std::string& list) {
    std::vector<ClanUser> users;
    for (const std::string& record : StringUtils::Split(list, StaticIdentifiers::PLATOON_SEPARATOR)) {
        if (record.empty()) continue;
        // The role has already passed IsDecimal here, so the constructor's fallback to 0 does not
        // come into play.
        if (auto parsed = ParseRecord(record)) users.emplace_back(parsed->first, parsed->second);
    }
    return users;
}

} // namespace zv
