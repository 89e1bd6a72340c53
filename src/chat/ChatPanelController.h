#pragma once

#include <string>

#include "chat/ActualChatPanel.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

// A slide-in view of the main menu on the scene object "ChatPanel", toggled through its animator's
// integer "State" (1 shown, 0 hidden).
class ChatPanelController : public engine::Component {
public:
    static constexpr const char* ObjectName = "ChatPanel";
    static ChatPanelController* Instatce();

    bool ShowNow = false;
    // Scene data: seconds the panel takes to load its tabs.
    float LoadDelay = 0.0f;
    // Scene data: the platoon tab's user list.
    engine::Ref<UserList> UserListPlatoon;
    // The user list shown now.
    ListType ActualListType = ListType::None;
    // The tab shown now.
    ActualChatPanel ActualChatType = ActualChatPanel::Public;
    // The brigade battle window is shown.
    bool BattleWindowShowed = false;
    // The active tab's user-list area and its list of rows; the tabs fill them as they open.
    engine::Ref<UserListController> ActualUserListController;
    engine::Ref<UserList> ActualUserList;
    bool PlatoonTabSelected = false;
    bool ClanChatOpen = false;
    // The current panel's message text, newest line on top.
    std::string MessageContent;

    // Ignored within 0.833 seconds of the last toggle.
    void PlayAnimation();
    void ShowPanel();
    void HidePanel();
    // Set by the main menu before it asks the panel to close.
    bool MenuCanBeLoad = false;
    void OnClickPlatoonTab();
    void GoToPlatoon();
    // The user list of the list shown now; none when that kind has no list here.
    UserList* GetActualListInActualPanel();
    // The active tab's user-list area, or none.
    UserListController* GetActualChatPanel() { return ActualUserListController.Get(); }
    // Opens the brigade-war tab again; the tab's set-up comes with the brigade wars.
    int BrigadeBattleOpened = 0;
    void OnClickBrigadeBattle() { ++BrigadeBattleOpened; }
    void OnClickClanChat();
    void AddSystemMessage(const std::string& message, const std::string& color);

private:
    void SetShown(bool shown);
    double lastToggle_ = -1e9;
};

} // namespace zv
