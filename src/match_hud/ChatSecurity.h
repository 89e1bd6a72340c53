#pragma once

#include <map>

namespace zv {

// Counts the quick-chat commands each sender has sent in this match; from a sender's 50th on the
// sender is muted. Player ids are numbers of one match, so the counts start afresh with each one:
// otherwise a later match's player who drew a muted id would be muted too.
class ChatSecurity {
public:
    static constexpr int MaxChatMessagesPerPlayer = 50;

    struct PlayerInfo {
        int totalCount = 0;
        bool isBanned = false;
    };

    static ChatSecurity& Instance();

    bool IsPlayerBanned(int playerId) const;
    void RegisterNextChatCall(int playerId);
    void RegisterNewPlayerInfo(int playerId);
    static bool ResolveBannedUser(const PlayerInfo& info) { return info.totalCount > MaxChatMessagesPerPlayer - 1; }
    // Forgets every count; the match's chat board calls it when it is made.
    void StartMatch() { playerDict.clear(); }

    std::map<int, PlayerInfo> playerDict;
};

} // namespace zv
