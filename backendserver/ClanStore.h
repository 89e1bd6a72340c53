#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv::backendserver {

class BackendStore;

// The clans, their members and roles, their clan and war chats, the brigade wars with the players
// let into each war room and the results they report, and the players' leaderboard points; kept
// in the backend's store beside the accounts. Every call is one statement; a request that reads
// and then writes runs them inside `BackendStore::Write`.
class ClanStore {
public:
    // Creates the tables on first use.
    explicit ClanStore(BackendStore& store);

    struct Clan {
        std::int64_t id = 0;
        std::string name;
        std::string tag;
        bool ready = true;  // may be challenged to a war
    };
    struct Member {
        std::string nick;
        int role = 0;
    };
    struct Membership {
        Clan clan;
        int role = 0;
    };
    std::optional<Clan> ClanNamed(const std::string& name);
    std::optional<Clan> ClanTagged(const std::string& tag);
    std::optional<Membership> MembershipOf(const std::string& nick);
    // Every clan, in the order founded.
    std::vector<Clan> Clans();
    // In the order they joined.
    std::vector<Member> Members(std::int64_t clanId);
    // The members in that order as the text of their records, "nick" + `field` + role, with `record`
    // between them, straight from the statement: the clan answer of every clan list, which needs
    // no member as an object of its own.
    void AppendMemberRecords(std::int64_t clanId, std::string_view field, std::string_view record, std::string& out);
    int RoleCount(std::int64_t clanId, int role);
    // The other members of the nick's clan, for the lists that show who of them is busy.
    std::vector<std::string> ClanMatesOf(const std::string& nick);

    // Nothing when the name or the tag is taken or the write failed.
    std::optional<std::int64_t> AddClan(const std::string& name, const std::string& tag);
    // False when the nick is in a clan already.
    bool AddMember(std::int64_t clanId, const std::string& nick, int role);
    bool RemoveMember(const std::string& nick);
    bool SetRole(const std::string& nick, int role);
    // The clan with its members and both chats.
    bool DeleteClan(std::int64_t clanId);
    bool SetReady(const std::string& tag, bool ready);

    struct Line {
        std::int64_t id = 0;
        std::string nick;
        std::string text;
    };
    // Only the newest `kLinesKept` lines of a chat are kept.
    bool AddLine(std::int64_t clanId, bool warChat, const std::string& nick, const std::string& text);
    // Newest first: the lines after `afterId`, at most `most` of them.
    std::vector<Line> Lines(std::int64_t clanId, bool warChat, std::int64_t afterId, int most);
    static constexpr int kLinesKept = 50;

    struct War {
        std::int64_t id = 0;
        std::string challenger;  // tags
        std::string invited;
        std::int64_t startSeconds = 0;  // on the server clock, UTC
        std::string room;
        std::string era;
        int map = 1;
        std::string result;
    };
    // A war's start as it travels, "yyyy-MM-dd HH:mm:ss" (UTC).
    static std::string StampText(std::int64_t seconds);
    // The war record: challenger, invited, start, room, era, map and result, "*#%#*" between them.
    static std::string WarRecord(const War& war);
    // The war's id, or nothing when the room is taken or the write failed. A war without a room
    // name gets one made from its id, "war_" challenger "_" invited "_" id, and the next map.
    std::optional<std::int64_t> AddWar(const War& war);
    std::optional<War> WarInRoom(const std::string& room);
    // The wars the tag fights in, or every war for an empty tag, earliest start first.
    std::vector<War> Wars(const std::string& tag = "");
    bool SetWarResult(std::int64_t warId, const std::string& result);
    // The players let into a war room, per clan.
    bool Admitted(std::int64_t warId, const std::string& nick);
    int AdmittedCount(std::int64_t warId, const std::string& tag);
    bool Admit(std::int64_t warId, const std::string& nick, const std::string& tag);

    struct WarReport {
        std::string nick;
        std::string tag;
        std::string room;
        std::string result;
        int kills = 0;
        int damage = 0;
        int teamId = 0;
    };
    // A player's later report of the same war replaces his earlier one.
    bool AddWarReport(std::int64_t warId, const WarReport& report);
    // In arrival order.
    std::vector<WarReport> WarReports();
    // The clan's kills and damage over its wars, each war counted once: its side's best report.
    std::pair<std::int64_t, std::int64_t> KillsAndDamage(const std::string& tag);

    bool SetLadderPoints(const std::string& nick, int points);
    int PlayersAbove(int points);

private:
    BackendStore& store_;
};

} // namespace zv::backendserver
