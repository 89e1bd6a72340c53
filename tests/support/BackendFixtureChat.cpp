/*
 * Answers clan, clan chat and clan war requests from state held in memory, using the text formats
 * of the game's backend. Answer is the way in: it turns away endpoints it does not serve with an
 * empty optional, checks who is asking, then passes war requests to AnswerWar or handles the clan
 * request itself. Both work on the same clan list, which the seeding methods also fill, and wars
 * are timed against a server clock that moves only when it is set.
 */
#include "BackendFixtureChat.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>

#include "BackendFixture.h"
#include "profile/Encryptor.h"

namespace zv::test {

namespace {
const std::string kField = "*#%#*";   // between the fields of one record
// Chat and war lists end with this mark too, while ClanAnswer and FindClan.php put it only between
// their parts.
const std::string kRecord = "*%&%*";  // after every record of a list answer
constexpr int kListLength = 50;

// The whole text must be one integer in range: "12x", " 12", "+5" and an overflowing number all
// give the fallback, while "-3" reads as -3. Callers trim first where blanks are to be tolerated.
int Number(const std::string& text, int fallback = 0) {
    int value = 0;
    auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || at != text.data() + text.size()) return fallback;
    return value;
}

// Folds ASCII letters only, so other bytes, such as those of accented UTF-8 letters, must match
// exactly in a search.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Trim(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Naive date-times as the backend keeps them, read and written as UTC so no zone moves them.
std::optional<std::int64_t> ReadStamp(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Catches one character after the seconds. A stamp with trailing text then converts seven
    // items instead of six and is refused; blanks at the ends are trimmed beforehand.
    char tail = 0;
    if (std::sscanf(Trim(text).c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                    &tail) != 6)
        return std::nullopt;
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 2024-03 is stored as 124 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&t));
}

// The inverse of ReadStamp with the default format. Another format must still fit the 40 bytes,
// because strftime leaves the buffer undefined when it does not.
std::string Stamp(std::int64_t seconds, const char* format = "%Y-%m-%d %H:%M:%S") {
    const std::time_t at = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&at, &utc);
    char text[40];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

// The server clock's own form, "M/d/yyyy H:mm:ss".
std::string ServerClockText(std::int64_t seconds) {
    const std::time_t at = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&at, &utc);
    char text[40];
    // Month, day and hour carry no leading zero, but minutes and seconds do: "3/7/2024 9:05:00".
    std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d", utc.tm_mon + 1, utc.tm_mday, utc.tm_year + 1900,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

} // namespace

ChatBackendState::ChatBackendState()
    : serverClock_(static_cast<std::int64_t>(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()))) {}

// An unreadable stamp leaves the clock where it stood.
bool ChatBackendState::SetServerClock(const std::string& stamp) {
    std::optional<std::int64_t> at = ReadStamp(stamp);
    if (!at) return false;
    serverClock_ = *at;
    return true;
}

bool ChatBackendState::SeedWar(const std::string& challengerTag, const std::string& invitedTag, const std::string& start,
                               const std::string& room, const std::string& era, int map, const std::string& result) {
    std::optional<std::int64_t> at = ReadStamp(start);
    if (!at) return false;
    wars_.push_back({challengerTag, invitedTag, *at, room, era, map, result});
    return true;
}

void ChatBackendState::SetReadyForWar(const std::string& tag, bool ready) {
    // Removing the tag first keeps it in the list at most once, however often this is called. A
    // clan that was never mentioned counts as ready.
    notReady_.erase(std::remove(notReady_.begin(), notReady_.end(), tag), notReady_.end());
    if (!ready) notReady_.push_back(tag);
}

std::vector<std::string> ChatBackendState::WarRecords() const {
    std::vector<std::string> records;
    for (const War& war : wars_) records.push_back(WarRecord(war));
    return records;
}

// One war without a closing mark, such as "AAA*#%#*BBB*#%#*2024-05-01
// 18:00:00*#%#*room*#%#*era*#%#*3*#%#*NotStarted"; GetClanWar.php adds the record mark itself.
std::string ChatBackendState::WarRecord(const War& war) {
    return war.challenger + kField + war.invited + kField + Stamp(war.start) + kField + war.room + kField + war.era +
           kField + std::to_string(war.map) + kField + war.result;
}

// The pointer leads into clans_, so it holds only until a clan is added or erased. The same goes
// for FindClan and ClanOf.
ChatBackendState::Clan* ChatBackendState::ClanTagged(const std::string& tag) {
    for (Clan& clan : clans_)
        if (clan.tag == Trim(tag)) return &clan;
    return nullptr;
}

// Expects a nick that Answer has already checked. The asker's clan is null when he is in none, so
// each use of it tests that first.
std::optional<std::string> ChatBackendState::AnswerWar(const RecordedRequest& r, const std::string& me) {
    const std::string& e = r.endpoint;
    Clan* own = ClanOf(me);
    auto role = [&](const Clan& clan) {
        for (auto& [member, id] : clan.members)
            if (member == me) return id;
        return 0;
    };
    if (e == "GetClanWar.php") {
        const std::string tag = Trim(r.Field("clanTag"));
        std::string answer;
        for (const War& war : wars_)
            if (war.challenger == tag || war.invited == tag) answer += WarRecord(war) + kRecord;
        return answer;
    }
    if (e == "FindClanForWar.php") {
        // Clans other than the asker's that may be challenged now, as a clan search answer.
        const std::string challenger = Trim(r.Field("challengerClanTag"));
        const std::string sought = Lower(Trim(r.Field("findClan")));
        std::string answer;
        for (const Clan& clan : clans_) {
            if (clan.tag == challenger || std::find(notReady_.begin(), notReady_.end(), clan.tag) != notReady_.end())
                continue;
            // An empty search text lets every remaining clan through; otherwise it must occur in
            // the name or the tag, whatever the case of ASCII letters.
            if (!sought.empty() && Lower(clan.name).find(sought) == std::string::npos &&
                Lower(clan.tag).find(sought) == std::string::npos)
                continue;
            // ClanAnswer already uses the record mark inside one clan, so the list needs a
            // different mark to tell clans apart.
            answer += ClanAnswer(clan) + ";*&*;";
        }
        return answer;
    }
    if (e == "AddClanWar.php") {
        // Only the General declares, and only for his own clan.
        const std::string challenger = Trim(r.Field("challengerClanTag"));
        const std::string invited = Trim(r.Field("invitedClanTag"));
        if (!own || own->tag != challenger || role(*own) != 2) return std::string("ERROR");
        if (challenger == invited) return std::string("The same clans");
        // A war not yet started blocks a new one whichever side declared it; a war with any other
        // result does not.
        const bool pending = std::any_of(wars_.begin(), wars_.end(), [&](const War& war) {
            return war.result == "NotStarted" && ((war.challenger == challenger && war.invited == invited) ||
                                                  (war.challenger == invited && war.invited == challenger));
        });
        // An unknown tag, a pending war and a clan that is not ready all get the same answer.
        if (!ClanTagged(invited) || pending ||
            std::find(notReady_.begin(), notReady_.end(), invited) != notReady_.end())
            return std::string("Invited clans not ready");
        // Wars are only ever added, so the count gives a fresh number, seeded wars included. It
        // ends the room name, as in "war_AAA_BBB_3", and picks the map in turn from 1 to 9: number
        // 9 gives map 9, number 10 gives map 1.
        const int id = static_cast<int>(wars_.size()) + 1;
        War war{challenger, invited, serverClock_ + kWarLeadSeconds, "war_" + challenger + "_" + invited + "_" +
                std::to_string(id), r.Field("era"), (id - 1) % 9 + 1, "NotStarted"};
        wars_.push_back(war);
        return "War Date:" + Stamp(war.start);
    }
    if (e == "ControlClanBattleWar.php") {
        // The war room opens at the start for the members of the two clans, while the match runs.
        const std::string room = Trim(r.Field("roomName"));
        for (const War& war : wars_) {
            if (war.room != room) continue;
            const bool fighter = own && (own->tag == war.challenger || own->tag == war.invited);
            // The start second itself is inside the window and the second at start plus
            // kWarEntrySeconds is already outside.
            const bool open = serverClock_ >= war.start && serverClock_ < war.start + kWarEntrySeconds;
            return std::string(fighter && open && war.result == "NotStarted" ? "OK" : "NOT AVAILABLE");
        }
        return std::string("NOT AVAILABLE");
    }
    if (e == "UploadClanWarResult.php") {
        // The report is stored as posted and the entry in wars_ stays untouched, so WarRecords
        // does not reflect it.
        warResults_.push_back(me + "/" + r.Field("clanTag") + "/" + r.Field("room") + "/" + r.Field("result") + "/" +
                              r.Field("kill") + "/" + r.Field("damage") + "/" + r.Field("teamid"));
        return std::string("OK");
    }
    return std::nullopt;
}

ChatBackendState::Clan* ChatBackendState::FindClan(const std::string& name) {
    for (Clan& clan : clans_)
        if (clan.name == Trim(name)) return &clan;
    return nullptr;
}

// Returns the first clan holding the nick. CreateClan.php and AddClanUser.php refuse a player who
// already has one, so two memberships can come only from seeding.
ChatBackendState::Clan* ChatBackendState::ClanOf(const std::string& nick) {
    for (Clan& clan : clans_)
        for (auto& [member, role] : clan.members)
            if (member == nick) return &clan;
    return nullptr;
}

// The clan's own fields come first, then its members, all parted by the record mark:
// "Wolves*#%#*WLF*#%#*0*%&%*ann*#%#*2*%&%*bob*#%#*1".
std::string ChatBackendState::ClanAnswer(const Clan& clan) {
    std::string members;
    for (std::size_t i = 0; i < clan.members.size(); ++i) {
        if (i) members += kRecord;
        members += clan.members[i].first + kField + std::to_string(clan.members[i].second);
    }
    return clan.name + kField + clan.tag + kField + "0" + kRecord + members;
}

std::string ChatBackendState::LinesAnswer(const std::vector<const Line*>& newestFirst) {
    std::string answer;
    for (const Line* line : newestFirst) answer += line->from + kField + line->text + kField + std::to_string(line->id) + kRecord;
    return answer;
}

// Nothing is checked here, neither duplicate names nor roles; CreateClan.php makes its own checks
// before calling it.
void ChatBackendState::SeedClan(const std::string& name, const std::string& tag,
                                const std::vector<std::pair<std::string, int>>& members) {
    Clan clan;
    clan.name = name;
    clan.tag = tag;
    clan.members = members;
    clans_.push_back(std::move(clan));
}

std::optional<std::string> ChatBackendState::Answer(const RecordedRequest& r,
                                                    const std::map<std::string, std::string>& accounts) {
    // A name listed here needs its own branch below. The last lines of the method take whatever is
    // left as a chat read, so a name without a branch would be answered with chat lines.
    static const std::vector<std::string> kEndpoints = {
        "CreateClan.php", "GetClanList.php", "AddClanUser.php", "DeleteClanUser.php", "SetClanRole.php",
        "DeleteClan.php", "AddClanChat.php", "GetLastClanChat.php", "AddClanWarChat.php", "GetLastClanWarChat.php",
        "IsUserInClan.php", "IsUserFreeForClan.php", "FindClan.php"};
    static const std::vector<std::string> kWarEndpoints = {"GetClanWar.php", "AddClanWar.php", "FindClanForWar.php",
                                                           "ControlClanBattleWar.php", "UploadClanWarResult.php"};
    const std::string& e = r.endpoint;
    const bool war = servesWars_ && std::find(kWarEndpoints.begin(), kWarEndpoints.end(), e) != kWarEndpoints.end();
    // The clock is given out before the nick check, so this request needs no player.
    if (servesWars_ && e == "GetServerTime.php") return ServerClockText(serverClock_);
    if (!war && std::find(kEndpoints.begin(), kEndpoints.end(), e) == kEndpoints.end()) return std::nullopt;

    // Who asks: the posted nick, proven by its cipher when the fixture knows the account.
    const std::string me = r.Field("nick");
    if (me.empty()) return std::string("Not nick");
    auto account = accounts.find(me);
    // A nick missing from the accounts passes without a cipher check. For a known one the nick is
    // encrypted again under the stored passphrase and the two texts must be equal.
    if (account != accounts.end() && Encryptor(account->second).Encrypt(me) != r.Field("nickcr"))
        return std::string("incorrect nick or password");

    // Must come before the clan lookup below: war requests name clans by tag, not by "clanname",
    // and would end there as "NOT CLAN".
    if (war) return AnswerWar(r, me);

    // Walks from the newest line back and stops at the limit. The result points into the log, so
    // it must be used before the log changes.
    auto counted = [](const std::vector<Line>& lines, const std::function<bool(const Line&)>& take, std::size_t most) {
        std::vector<const Line*> out;
        for (auto it = lines.rbegin(); it != lines.rend() && out.size() < most; ++it)
            if (take(*it)) out.push_back(&*it);
        return out;
    };
    // Each log numbers its own lines from 1, and since lines are only appended the ids keep
    // rising, which "lastmessage" relies on.
    auto nextId = [](const std::vector<Line>& lines) { return lines.empty() ? 1 : lines.back().id + 1; };

    // ---- clans
    if (e == "CreateClan.php") {
        const std::string name = Trim(r.Field("name"));
        const std::string tag = Trim(r.Field("label"));
        if (name.empty() || tag.empty() || ClanOf(me)) return std::string("ERROR");
        if (FindClan(name)) return std::string("ClanNameExist");
        for (const Clan& clan : clans_)
            if (clan.tag == tag) return std::string("ClanLabelExist");
        // The founder gets role 2, the one that DeleteClan.php and AddClanWar.php ask for.
        SeedClan(name, tag, {{me, 2}});
        return std::string("OK");
    }
    if (e == "GetClanList.php") {
        // Tests for presence, not content: a "clanname" posted empty is a failed search and does
        // not fall back to the asker's own clan.
        if (r.HasField("clanname")) {
            Clan* clan = FindClan(r.Field("clanname"));
            return clan ? ClanAnswer(*clan) : std::string("NOT FIND CLAN");
        }
        Clan* own = ClanOf(me);
        return own ? ClanAnswer(*own) : std::string("NOT CLAN");
    }
    if (e == "IsUserInClan.php" || e == "IsUserFreeForClan.php") {
        const bool inClan = ClanOf(Trim(r.Field("user"))) != nullptr;
        if (e == "IsUserInClan.php") return std::string(inClan ? "YES" : "NO");
        return std::string(inClan ? "NO" : "YES");
    }
    if (e == "FindClan.php") {
        const std::string sought = Lower(Trim(r.Field("findClan")));
        std::string answer;
        for (const Clan& clan : clans_) {
            if (!sought.empty() && Lower(clan.name).find(sought) == std::string::npos &&
                Lower(clan.tag).find(sought) == std::string::npos)
                continue;
            if (!answer.empty()) answer += kRecord;
            answer += clan.name + " [" + clan.tag + "]";
        }
        return answer;
    }
    // The remaining requests all name their clan. The pointer stays good because none of them
    // changes clans_ before DeleteClan.php does.
    Clan* clan = FindClan(r.Field("clanname"));
    if (!clan) return std::string("NOT CLAN");
    auto member = [&](const std::string& nick) {
        return std::find_if(clan->members.begin(), clan->members.end(), [&](auto& m) { return m.first == Trim(nick); });
    };
    if (e == "AddClanUser.php") {
        const std::string nick = Trim(r.Field("newuser"));
        // This runs ahead of the membership test, so the asker may be outside the clan. The new
        // member must be in no clan at all and starts with role 1.
        if (nick.empty() || ClanOf(nick)) return std::string("ERROR");
        clan->members.emplace_back(nick, 1);
        return std::string("OK");
    }
    // Everything below is done by a member of the clan.
    if (member(me) == clan->members.end()) return std::string("NOT CLAN");
    if (e == "DeleteClanUser.php") {
        auto it = member(r.Field("clanuser"));
        if (it == clan->members.end()) return std::string("ERROR");
        clan->members.erase(it);
        return std::string("OK");
    }
    if (e == "SetClanRole.php") {
        auto it = member(r.Field("clanuser"));
        // A missing or unreadable role becomes 0 and fails the range check just as 5 does.
        const int role = Number(Trim(r.Field("clanrole")));
        if (it == clan->members.end() || role < 1 || role > 4) return std::string("ERROR");
        it->second = role;
        return std::string("OK");
    }
    if (e == "DeleteClan.php") {
        // The membership test above guarantees that the asker is found, so the iterator can be
        // dereferenced.
        if (member(me)->second != 2) return std::string("ERROR");
        // The pointer's distance from the start of the vector is the clan's index. Erasing shifts
        // the later clans down, so the pointer must not be used afterwards.
        clans_.erase(clans_.begin() + (clan - clans_.data()));
        return std::string("OK");
    }
    const bool warChat = e == "AddClanWarChat.php" || e == "GetLastClanWarChat.php";
    // A reference, so that a posted line lands in the clan's own log and not in a copy.
    std::vector<Line>& lines = warChat ? clan->warChat : clan->chat;
    if (e == "AddClanChat.php" || e == "AddClanWarChat.php") {
        lines.push_back({nextId(lines), me, r.Field("text")});
        return std::string("OK");
    }
    // GetLastClanChat.php, GetLastClanWarChat.php
    if (r.HasField("lastmessage")) {
        // An unreadable id counts as 0 and asks for everything. The limit drops the oldest of the
        // new lines: with ids 1 to 80 and a last id of 10, the answer runs from 80 down to 31.
        const int last = Number(r.Field("lastmessage"));
        return LinesAnswer(counted(lines, [last](const Line& l) { return l.id > last; }, kListLength));
    }
    // No number, or an unreadable one, means 50; "200" is cut to 50 and "-3" raised to 0, which
    // gives an empty answer. Clamping has to precede the cast, since a negative number would turn
    // into a huge size.
    const int number = std::clamp(Number(r.Field("number"), kListLength), 0, kListLength);
    return LinesAnswer(counted(lines, [](const Line&) { return true; }, static_cast<std::size_t>(number)));
}

} // namespace zv::test
