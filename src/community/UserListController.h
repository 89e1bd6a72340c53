#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace zv {

// The user-list area of a chat tab with its finder.
class UserListController : public engine::Component {
public:
    // Finder answers as received, oldest first; the finder's rows come with the user lists.
    std::vector<std::string> SearchedUsers;
    void PasteSearchedUsers(const std::string& reply) { SearchedUsers.push_back(reply); }
    // Asks the list shown to refresh itself; the lists come with the user-list panel.
    int ListRefreshes = 0;
    void RefreshActualList() { ++ListRefreshes; }
};

} // namespace zv
