#pragma once

// The clan and brigade-war side of the fixture backend, in memory, for what the local backend does
// not serve itself yet. Used only by BackendFixture, under its lock.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zv::test {

struct RecordedRequest;

class ChatBackendState {
public:
    // The answer the backend gives, or nothing when the endpoint is not one of chat and community.
    // `accounts` (nick -> account secret) are the players whose nick cipher is checked.
    std::optional<std::string> Answer(const RecordedRequest& request, const std::map<std::string, std::string>& accounts);

    void SeedClan(const std::string& name, const std::string& tag, const std::vector<std::pair<std::string, int>>& members);

    // The brigade wars: off until asked for, so that tests of the chat alone see no war answers.
    void ServeWars() { servesWars_ = true; }
    // The server clock: it stands where the test puts it, "yyyy-MM-dd HH:mm:ss"; false when the
    // text does not read.
    bool SetServerClock(const std::string& stamp);
    bool SeedWar(const std::string& challengerTag, const std::string& invitedTag, const std::string& start,
                 const std::string& room, const std::string& era, int map, const std::string& result);
    void SetReadyForWar(const std::string& tag, bool ready);
    // Each war as its record, in the order declared or seeded.
    std::vector<std::string> WarRecords() const;
    // Each uploaded result as "nick/clanTag/room/result/kill/damage/teamid", in arrival order.
    const std::vector<std::string>& WarResults() const { return warResults_; }
    // How far after the server clock a declared war is scheduled.
    static constexpr std::int64_t kWarLeadSeconds = 2 * 3600;
    // How long after its start a war room may be entered: the match and a minute after it.
    static constexpr std::int64_t kWarEntrySeconds = 960;

private:
    struct Line {
        int id = 0;
        std::string from;
        std::string text;
    };
    struct Clan {
        std::string name;
        std::string tag;
        std::vector<std::pair<std::string, int>> members;  // nick, role id, in the order they joined
        std::vector<Line> chat;
        std::vector<Line> warChat;
    };

    struct War {
        std::string challenger;
        std::string invited;
        std::int64_t start = 0;  // seconds on the server clock
        std::string room;
        std::string era;
        int map = 1;
        std::string result;
    };
    std::optional<std::string> AnswerWar(const RecordedRequest& request, const std::string& me);
    static std::string WarRecord(const War& war);
    Clan* ClanTagged(const std::string& tag);

    Clan* FindClan(const std::string& name);
    Clan* ClanOf(const std::string& nick);
    static std::string ClanAnswer(const Clan& clan);
    static std::string LinesAnswer(const std::vector<const Line*>& newestFirst);

    int nextId_ = 1;
    std::vector<Clan> clans_;
    bool servesWars_ = false;
    std::int64_t serverClock_;
    std::vector<War> wars_;
    std::vector<std::string> notReady_;
    std::vector<std::string> warResults_;

public:
    ChatBackendState();
};

} // namespace zv::test
