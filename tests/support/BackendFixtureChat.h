#pragma once

// The chat and community side of the fixture backend: what the game's server keeps for chat,
// the inbox, relayed signals, user lists and clans, in memory. Used only by BackendFixture, under
// its lock.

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

private:
    struct Line {
        int id = 0;
        std::string from;
        std::string to;  // empty for lines everybody or the whole clan reads
        std::string text;
        bool fetched = false;
    };
    struct Notice {
        int id = 0;
        std::string from;
        std::string to;
        std::string time;
        std::string code;
        std::string text;
        bool read = false;
        bool viewed = false;
    };
    struct Relayed {
        int id = 0;
        std::string kind;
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

    Clan* FindClan(const std::string& name);
    Clan* ClanOf(const std::string& nick);
    static std::string ClanAnswer(const Clan& clan);
    static std::string LinesAnswer(const std::vector<const Line*>& newestFirst);

    int nextId_ = 1;
    std::vector<Line> public_;
    std::vector<Line> private_;
    std::vector<Line> platoon_;
    std::vector<Notice> inbox_;
    std::vector<Relayed> relayed_;
    std::map<std::string, std::map<std::string, std::string>> userLists_;  // nick -> list type -> text
    std::vector<std::string> knownNicks_;
    std::vector<std::string> chatCheaters_;
    std::vector<Clan> clans_;
};

} // namespace zv::test
