#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace zv {

// The player's friend list and blacklist, kept in the profile as nick lists (each nick followed by
// the separator, newest first) and saved to the server after every change; the busy lists the
// server last sent; the friends who announced that they left the application. Every receiver of a
// chat signal or chat list asks CheckBlacklist before acting on a sender. A component of "Manager".
class UserRelations : public engine::Component {
public:
    static constexpr int MaxFriends = 20;
    static constexpr int MaxBlacklist = 10;
    static inline const std::string separate = "*%&%*";
    static constexpr const char* this_object_name = "Manager";

    // The registered component, else the one on the scene object "Manager"; none without it.
    static UserRelations* Instance();
    void Awake() override;
    void OnDestroy() override;

    // The busy states of the friend list and of the clan members, as the server last sent them.
    std::string BusyFriends;
    std::string BusyClanMembers;
    // The friends known to have left the application.
    std::vector<std::string> leftUsers;
    bool HasLeftApplication(const std::string& nick) const;

    // Each add reports its outcome as a system line of the chat panel; removals report nothing.
    // Every change is saved to the server at once, and a removal is saved even when the nick was
    // not listed. An empty nick changes nothing and sends nothing.
    void AddFriend(const std::string& nick);
    void AddToBlacklist(const std::string& nick);
    void RemoveFromFriend(const std::string& nick);
    void RemoveFromBlacklist(const std::string& nick);
    // True when the nick is NOT blacklisted: whole entries are compared with the trimmed nick, so
    // blacklisting "superbob" leaves "bob" alone; an empty nick is never blacklisted.
    static bool CheckBlacklist(const std::string& nick);

    // The listed nicks in order, empty entries left out.
    static std::vector<std::string> GetFriendList();
    static std::vector<std::string> GetBlackList();
    static std::string GetFriendlistAsString();
    static std::string GetBlacklistAsString();

    // At most `max_users` nicks of `_users`, each followed by `_separ`. Empty pieces (the one after
    // the trailing separator, doubled separators) are not nicks: they are dropped, so rewriting a
    // list never grows it and never pushes a real nick past the limit.
    static std::string GetMaxUsers(const std::string& _users, const std::string& _separ, int max_users);
    // True while the list holds fewer than `max_users` nicks.
    static bool CheckMaxUsers(const std::string& _users, const std::string& _separ, int max_users);
};

} // namespace zv
