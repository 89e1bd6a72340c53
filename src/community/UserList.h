#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class UserInfo;

// The kinds of user list.
enum class ListType {
    Finder = 0,
    FriendList = 1,
    BlackList = 2,
    PrivateList = 3,
    PlatoonList = 4,
    ClanList = 5,
    NotificationList = 6,
    None = 7,
};

// One user list of the chat panel; its rows are the players it shows.
class UserList : public engine::Component {
public:
    ListType TypeOfList = ListType::None;
    std::vector<engine::Ref<UserInfo>> Users;
    // The row the player selected; none when nothing is selected.
    engine::Ref<UserInfo> ActualItem;

    // Rows still alive, in list order.
    std::vector<UserInfo*> GetUsers() const;

    // In a platoon: toggles the player's ready state towards the partner. Outside one: says that
    // the partner has not accepted yet.
    void SetPlatoonReady();
    // Moves the nick's row to the online or to the other group; the groups come with the user
    // lists. Oldest first.
    std::vector<std::string> MovedOnline;
    std::vector<std::string> MovedOther;
    void AddToOnline(const std::string& nick, bool /*isClanList*/) { MovedOnline.push_back(nick); }
    void AddToOther(const std::string& nick, bool /*isClanList*/) { MovedOther.push_back(nick); }
};

} // namespace zv
