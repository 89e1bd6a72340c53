#pragma once

#include <string>

#include "chat/ActualChatPanel.h"
#include "community/ListType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

class UserList;

// The list area of one chat tab: its six user lists, one shown at a time in the scroll view, the
// list shown before for the back button, the tab's message text with the system lines, the nick
// search and the send buttons.
class UserListController : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::SceneObject> Tab;
    engine::Ref<engine::SceneObject> Pane;
    ListType PrevList = ListType::None;
    ListType DefaultList = ListType::None;
    ListType ActualList = ListType::None;
    ActualChatPanel ThisChatPanel = ActualChatPanel::Public;
    engine::Ref<UserList> UserListFinder, UserListFriendlist, UserListBlacklist, UserListPrivate, UserListPlatoon,
        UserListClan;
    engine::Ref<engine::SceneObject> Browser;
    engine::Ref<engine::SceneObject> InputMessage;
    engine::Ref<engine::SceneObject> MessageContent;
    engine::Ref<engine::SceneObject> btnBack;
    engine::Ref<engine::SceneObject> ScrollView;
    engine::Ref<engine::SceneObject> SearcherRect, FriendListRect, BlackListRect, PrivateListRect, PlatoonRect, ClanRect;

    // The widget of a list type; none for the inbox, None or a missing widget.
    UserList* ListOf(ListType type) const;

    void Setup();
    void ShowFinder() { ShowList(ListType::Finder); }
    void ShowFriendlist() { ShowList(ListType::FriendList); }
    void ShowBlacklist() { ShowList(ListType::BlackList); }
    void ShowPrivateList() { ShowList(ListType::PrivateList); }
    void ShowPlatoonList() { ShowList(ListType::PlatoonList); }
    void ShowClanList() { ShowList(ListType::ClanList); }
    void ChangeActualList(ListType _typeOfList);
    void RefreshActualList();
    void SetPrevList();
    void HideAllPanels();
    void ShowBackButton();
    void HideBackButton();
    void FindUser();
    void PasteSearchedUsers(const std::string& users);
    void PastePrivateUser(const std::string& user_name);
    void SetMessageContent(const std::string& messages);
    // The message text now; empty without its label.
    std::string GetMessageContent() const;
    // Puts the line on top of the message text: the newest line stands first.
    void AddSystemMessage(const std::string& message, const std::string& color);
    void RemoveSystemMessage(const std::string& message);
    void SendPublicMessage();
    void SendPrivateMessage();
    void SendPlatoonMessage();
    void SendBrigadeBattleMessage();
    void AcceptPlatoon();
    void OnTapPrivateTab();
    void SetAllUsersAsAccepted();

private:
    void ShowList(ListType type);
    engine::SceneObject* AreaOf(ListType type) const;
    std::string InputText() const;
};

} // namespace zv
