#pragma once

namespace zv {

// The kinds of user list.
enum class ListType {
    Finder = 0,
    FriendList = 1,
    BlackList = 2,
    PrivateList = 3,
    PlatoonList = 4,
    ClanList = 5,
    // The inbox's list; no list widget of this kind exists.
    NotificationList = 6,
    // No list; as a previous list it means there is nowhere to go back to.
    None = 7,
};

} // namespace zv
