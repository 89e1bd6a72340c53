#pragma once

// The menu's "CommCenter" as the content builds it, for tests that show user lists and read the
// chat panel's message text.

#include <string>
#include <vector>

#include "chat/ChatPanelController.h"
#include "chat/RequestController.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "content/CommCenterContent.h"

namespace zv::test {

struct ChatPanelRig {
    ChatPanelController* panel = nullptr;

    void Build() {
        content::BuildCommCenter();
        panel = ChatPanelController::Instatce();
    }
    RequestController* Requests() const { return RequestController::Instance(); }
    UserListController& Area() const { return *panel->GetActualChatPanel(); }
    // The current tab's list of that kind, shown with rows of these nicks in this order; each nick
    // makes one row, as a list text would.
    UserList& ShowList(ListType type, const std::vector<std::string>& nicks) const {
        UserListController& area = Area();
        UserList& list = *area.ListOf(type);
        area.HideAllPanels();
        list.GetGameObject().SetActive(true);
        list.is_actual = true;
        area.ActualList = type;
        panel->ActualListType = type;
        std::string text;
        for (const std::string& nick : nicks) text += nick + UserList::separate;
        list.ClearUsers();
        list.PasteUsers(text, type == ListType::ClanList);
        return list;
    }
    UserInfo* Row(const UserList& list, const std::string& nick) const {
        for (UserInfo* row : list.GetUsers())
            if (row->UserName() == nick) return row;
        return nullptr;
    }
    static std::vector<std::string> Names(const std::vector<UserInfo*>& rows) {
        std::vector<std::string> names;
        for (UserInfo* row : rows) names.push_back(row->UserName());
        return names;
    }
    static std::vector<std::string> Names(const UserList::Group& group) {
        std::vector<std::string> names;
        for (const auto& row : group)
            if (row) names.push_back(row->UserName());
        return names;
    }
    // The current tab's message text, newest line first.
    std::string Messages() const {
        UserListController* area = panel ? panel->GetActualChatPanel() : nullptr;
        return area ? area->GetMessageContent() : std::string();
    }
    void ClearMessages() const {
        if (UserListController* area = panel ? panel->GetActualChatPanel() : nullptr) area->SetMessageContent("");
    }
};

} // namespace zv::test
