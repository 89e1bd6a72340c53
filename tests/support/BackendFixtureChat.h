#pragma once

// The chat and community side of the fixture backend: what the game's server keeps for chat,
// the inbox, relayed signals and user lists, in memory. Used only by BackendFixture, under
// its lock.

#include <functional>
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
    // `accounts` (nick -> account secret) are the players whose nick cipher is checked;
    // `clanMatesOf` gives the other members of a nick's clan.
    std::optional<std::string> Answer(const RecordedRequest& request, const std::map<std::string, std::string>& accounts,
                                      const std::function<std::vector<std::string>(const std::string&)>& clanMatesOf);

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
};

} // namespace zv::test
