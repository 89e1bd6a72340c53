#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace zv {

// The player's relations lists (friends, blacklist) as the chat stores them: nicks each followed
// by the separator.
class UserRelations : public engine::Component {
public:
    // The registered component, else the one on the scene object "Manager"; none without it.
    static UserRelations* Instance();
    void Awake() override;
    void OnDestroy() override;

    // The busy states of the friend list and of the clan members, as the server last sent them.
    std::string BusyFriends;
    std::string BusyClanMembers;

    static constexpr int MaxFriends = 20;
    static constexpr int MaxBlacklist = 10;
    static inline const std::string separate = "*%&%*";

    // At most `max_users` nicks of `_users`, each followed by `_separ`. Empty pieces (the one after
    // the trailing separator, doubled separators) are not nicks: they are dropped, so rewriting a
    // list never grows it and never pushes a real nick past the limit.
    static std::string GetMaxUsers(const std::string& _users, const std::string& _separ, int max_users);
    // The players known to have left the application.
    std::vector<std::string> LeftUsers;
    bool HasLeftApplication(const std::string& nick) const;
};

} // namespace zv
