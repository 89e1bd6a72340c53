#pragma once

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
};

} // namespace zv
