#pragma once

#include <string>
#include <vector>

#include "chat/ActualChatPanel.h"
#include "community/ListType.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class Animator;
}

namespace zv {

class UserList;
class UserListController;

// The chat panel that slides in over the main menu on the scene object "CommCenter": six tabs, each
// a list area, which of them is shown and which user list inside it, opening and closing with the
// side bars out of the way, the tabs' side effects, the version gate of the clan tabs, the layout of
// the tab buttons when the server switches tabs off, the routing of private lines and the swipe
// that closes it.
class ChatPanelController : public engine::Component {
public:
    static constexpr const char* ThisObjectName = "CommCenter";
    static constexpr const char* ObjectName = ThisObjectName;
    static constexpr const char* OpenState = "ChatPanelAnim";
    static constexpr const char* ClosedState = "ChatPanelAnim 0";
    static constexpr float TIME_DELAY = 0.3f;
    static ChatPanelController* Instatce();

    // Seconds before the first tab is opened, and the guard between two toggles.
    float LoadDelay = 0.833f;
    ActualChatPanel ActualChatType = ActualChatPanel::Public;
    ListType ActualListType = ListType::None;
    // Scene data.
    bool IsNotification = false;
    engine::Ref<engine::SceneObject> PublicTab, PrivateTab, platoonTab, clanTab, warTab;
    engine::Color ActiveImageColor, DeactiveImageColor;
    engine::Color ActiveTextColor, DeactivateTextColor;
    engine::Color ActivateRawImageColor, DeactivateRawImageColor;
    engine::Ref<engine::SceneObject> PublicPane, PrivatePane, PlatoonPane, ClanPane, BrigadeBattlePane, NotificationPane;
    engine::Ref<UserListController> PublicController, PrivateController, PlatoonCtrl, ClanController, NotificationCtrl,
        BrigadeBattleCtrl;
    bool publicChatDisabled = false;
    bool privateChatDisabled = false;
    bool firstShow = true;
    // A touch is over the message area: swipes are the text's then.
    bool IsInChatRect = false;
    bool BattleWindowShowed = false;
    float timeToLastAnim = -1000.0f;
    engine::Vector3 touch_down, touch_up;
    std::vector<engine::Vector3> touchPositions;
    float vertical_drag_distance = 0;
    bool tab_set = false;
    // Set by the main menu before it asks the panel to close.
    bool MenuCanBeLoad = false;

    bool ShowNow() const { return show_now; }
    void ShowNow(bool value) { show_now = value; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The list area of the tab shown now; none when it is missing.
    UserListController* GetActualChatPanel() const;
    // The user list shown now in that area; none for the other list kinds or when missing.
    UserList* GetActualListInActualPanel() const;
    // The list area of a tab; none out of range or when missing.
    UserListController* ControllerOf(ActualChatPanel tab) const;

    void ShowPanel();
    void HidePanel();
    // Ignored within LoadDelay of the last accepted toggle.
    void PlayAnimation();
    void OnClickPublicChat();
    void OnClickPrivateChat();
    void OnClickPlatoonChat();
    void OnClickPlatoonTab();
    void OnClickClanChat();
    void OnClickBrigadeBattle();
    void OnClickNotification();
    void SetPublicAsActual();
    void SetPrivateAsActual();
    void SetPlatoonAsActual();
    void SetNotificationAsActual();
    void DisablePublicChat();
    void DisablePrivateChat();
    void SetTabs();
    void SetChatPanelActive(engine::SceneObject* pane);
    void SetTextAlphaChat(engine::SceneObject* _tab);
    static void SetAlphaOnChildren(engine::SceneObject* parent, engine::Color Image_col, engine::Color text_col,
                                   engine::Color RawImage_col);
    // Goes to the private or platoon tab and shows its list.
    void GoToPrivate();
    void GoToPlatoon();
    // A private line of the partner was filed: shown, marked waiting or announced by the indicator.
    void GetPrivateMessage(const std::string& user_name);
    // Shows the platoon conversation in the platoon tab.
    void GetPlatoonMessages();
    void GetPublicMessages();
    // The moderator tool's rows laid out from the public buffer, when the public tab is the active one.
    void SetMessagesForBanScene();
    // Hides all six panes, then shows the given one in front.
    void SetActualPane(engine::SceneObject* pane);
    // The first state: the public tab and the friend list, every list area set up.
    void SetListsFirst();
    // The unread indicators, a fifth of a second from now.
    void PlayInterEmitter();
    void SetRectInChat(bool inside) { IsInChatRect = inside; }
    void Swipe();

private:
    bool OpensVersionGated();
    void RefreshBusyFriends();
    void RefreshBusyClanMembers();
    void LeavePlatoon();
    void Activate(UserListController* area);
    void PlayState(const char* state);
    void HideSideBars();
    engine::Routine PostSetPlatoon();
    engine::Routine PostSetPublicFriends();
    engine::Routine PostPlayInternEmitter();
    engine::Routine PlaySideAnimationWithDelay();
    bool show_now = false;
};

} // namespace zv
