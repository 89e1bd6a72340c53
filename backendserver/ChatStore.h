#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backendserver/BackendStore.h"

namespace zv::backendserver {

// What the local backend keeps for chat and messaging, beside the accounts in the same store: the
// public, private and platoon lines, the inbox notices, the relayed brigade-war rosters, each
// player's friend list and blacklist, when each player was last heard from, the moderators' bans
// and chat-cheater reports, and the news stamp each player has read. Times are the server's local
// time, as the game compares them with its own clock.
class ChatStore {
public:
    // Creates the tables on first use.
    explicit ChatStore(BackendStore& store);

    enum class Conversation { Public = 0, Private = 1, Platoon = 2 };
    struct Line {
        int id = 0;
        std::string sender;
        std::string text;
    };
    // Stores the line and keeps only the newest `kept` of its conversation (for private and
    // platoon lines, of that sender to that addressee). The addressee is empty for public lines.
    bool AddLine(Conversation conversation, const std::string& sender, const std::string& addressee,
                 const std::string& text, int kept);
    // Public lines above the id, newest first, at most `most`.
    std::vector<Line> PublicLines(int afterId, int most);
    // The sender's private lines to the addressee above the id, newest first, at most `most`.
    std::vector<Line> PrivateLines(const std::string& sender, const std::string& addressee, int afterId, int most);
    // The oldest platoon line of the sender to the addressee, removed as it is taken.
    std::optional<std::string> TakePlatoonLine(const std::string& sender, const std::string& addressee);

    struct Notice {
        int id = 0;
        std::string sender;
        std::string sent;  // "yyyy-MM-dd HH:mm:ss"
        std::string code;
        std::string text;
        bool read = false;
        bool viewed = false;
    };
    bool AddNotice(const std::string& sender, const std::string& addressee, const std::string& code, const std::string& text);
    // The addressee's notices, oldest first.
    std::vector<Notice> Inbox(const std::string& addressee);
    // The same, each in turn in one notice whose strings keep their room from one to the next, so
    // that a long inbox costs no allocation per notice.
    void VisitInbox(const std::string& addressee, const std::function<void(const Notice&)>& visit);
    // The newest notice of that sender and code to the addressee.
    std::optional<Notice> NewestNotice(const std::string& addressee, const std::string& sender, const std::string& code);
    enum class Mark { Read, Viewed, Deleted };
    // False when the addressee has no notice of that id.
    bool MarkNotice(const std::string& addressee, int id, Mark mark);
    // The addressee's notices of that code (sender, code and text), with those he deleted within
    // `kDeletedKeptSeconds`: the game deletes the notice it answers while the request of the
    // answer that the notice allows may still be on its way.
    std::vector<Notice> NoticesOfCode(const std::string& addressee, const std::string& code);
    static constexpr int kDeletedKeptSeconds = 60;

    // The id the body is stored under.
    std::optional<int> AddRelayed(const std::string& sender, const std::string& kind, const std::string& body);
    std::optional<std::string> Relayed(int id, const std::string& kind, const std::string& sender);

    bool SetUserList(const std::string& nick, int listType, const std::string& list);
    std::string UserList(const std::string& nick, int listType);

    // Marks the player as heard from now.
    bool Touch(const std::string& nick);
    // When the player was last heard from; nothing when never.
    std::optional<std::string> LastActivity(const std::string& nick);
    // Whether the player was heard from within the last `seconds`.
    bool ActiveWithin(const std::string& nick, int seconds);

    bool AddChatCheater(const std::string& nick, const std::string& reporter);
    int ChatCheaterReports(const std::string& nick);
    bool Ban(const std::string& nick, const std::string& reason, const std::string& moderator);
    bool IsBanned(const std::string& nick);

    bool SetNewsStamp(const std::string& nick, int stamp);
    std::optional<int> NewsStamp(const std::string& nick);

private:
    BackendStore& store_;
};

} // namespace zv::backendserver
