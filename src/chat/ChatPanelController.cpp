/*
 * Runs the sliding chat panel: opening and closing it, switching between its six tabs, refreshing
 * their messages and closing it by a swipe. PlayAnimation toggles between ShowPanel and HidePanel,
 * and the side bars, menu buttons and unread indicators follow along, partly through delayed
 * routines. ActualChatType and ActualListType are the shared state that decides which area and
 * list the other methods work on. A click handler leaves the platoon, where needed, before those
 * two change, then Activate recolours the tabs and swaps the panes. The missing-object checks
 * throughout let most steps drop out singly when a controller is not there.
 */
#include "chat/ChatPanelController.h"

#include <cmath>

#include "backend/BackEndManager.h"
#include "chat/ChatBanController.h"
#include "chat/ChatManager.h"
#include "chat/NotificationController.h"
#include "chat/PlatoonController.h"
#include "chat/PrivateUserCollection.h"
#include "chat/PublicMessages.h"
#include "chat/RequestController.h"
#include "community/BrigadeBattlesController.h"
#include "community/BrigadeStatistics.h"
#include "community/ClanManager.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "core/AppConstant.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "garage/PlatinumButtonController.h"
#include "menu/AchievementController.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/MenuManager.h"
#include "menu/MenuPanelController.h"
#include "menu/PanelState.h"
#include "menu/RightPanelController.h"
#include "menu/StatisticsController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"

namespace zv {

namespace {
// Holds the registered panel in one struct, so an engine reset can drop it by assigning a fresh
// State.
struct State {
    engine::Ref<ChatPanelController> instance;
};
State state;
// The hook is added during static initialisation. The comma expression only serves to give the
// call a value that can initialise a constant.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// A second open or close within this time of the last one is ignored.
constexpr float kToggleGuard = 0.833f;

bool MenuPanelShown() {
    MenuPanelController* menuPanel = MenuPanelController::Instance();
    return menuPanel && menuPanel->ShowNow;
}

PlatinumButtonController* PremiumButton() {
    MenuManager* menu = MenuManager::Instance();
    engine::SceneObject* button = menu ? menu->PlatinumButton.Get() : nullptr;
    return button ? button->GetComponent<PlatinumButtonController>() : nullptr;
}

void SetRankButton() {
    if (MenuManager* menu = MenuManager::Instance()) menu->SetRankButton();
}

void SetBrigadeRankButton() {
    if (MenuManager* menu = MenuManager::Instance()) menu->SetBrigadeRankButton();
}

void HideMenuButtons() {
    if (AchievementController* achievements = AchievementController::Instance()) achievements->HideAchievementButton();
    if (MenuManager* menu = MenuManager::Instance()) {
        if (LoginActivator* login = menu->LoginButton.Get()) login->HideLogin();
        if (LoginActivator* blaster = menu->SetupBlasterButton.Get()) blaster->HideLogin();
    }
}

// Counterpart of HideSideBars. Both leave the right panel alone while the menu panel is shown.
void ShowSideBars() {
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->ShowPanel();
    if (!MenuPanelShown())
        if (RightPanelController* right = RightPanelController::Instance()) right->ShowPanel();
    if (LeftPanelController* left = LeftPanelController::Instance()) left->ShowPanel();
}

// B's local x placed from A's: right of A with a gap, or at A's left edge.
void Place(engine::SceneObject* a, engine::SceneObject* b, bool rightOf) {
    // With A at x 100 and 80 wide and B 60 wide, rightOf gives 100 + 40 + 30 + 10 = 180, and the
    // left-edge case gives 100 - 40 + 30 = 90. The sums assume centred pivots. B also takes over
    // A's y and z.
    if (!a || !b) return;
    auto* ra = a->GetComponent<engine::RectTransform>();
    auto* rb = b->GetComponent<engine::RectTransform>();
    const float wa = ra ? ra->GetRect().width : 0.0f;
    const float wb = rb ? rb->GetRect().width : 0.0f;
    const engine::Vector3 pa = a->GetTransform().LocalPosition();
    const float x = rightOf ? pa.x + wa / 2 + wb / 2 + 10 : pa.x - wa / 2 + wb / 2;
    b->GetTransform().SetLocalPosition({x, pa.y, pa.z});
}
} // namespace

// Answers from the registered reference first and otherwise searches by object name, so it can
// find the panel before Awake has run. The result is null when no such object or component exists,
// and a find is kept for the next call.
ChatPanelController* ChatPanelController::Instatce() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    ChatPanelController* found = object ? object->GetComponent<ChatPanelController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void ChatPanelController::Awake() {
    // The first panel to register stays the instance; a later one does not replace it.
    if (!state.instance) state.instance = this;
}

// The swipe threshold is 5 percent of the screen height, 54 for a height of 1080. It is read once,
// so a later change of height does not alter it.
void ChatPanelController::Start() { vertical_drag_distance = static_cast<float>(engine::Screen::Height()) * 0.05f; }

void ChatPanelController::OnDestroy() {
    // Only the registered panel clears the reference, so destroying a second one leaves the first
    // in place.
    if (state.instance.Get() == this) state.instance = {};
}

void ChatPanelController::Update() { Swipe(); }

UserListController* ChatPanelController::ControllerOf(ActualChatPanel tab) const {
    switch (tab) {
    case ActualChatPanel::Public: return PublicController.Get();
    case ActualChatPanel::Private: return PrivateController.Get();
    case ActualChatPanel::Platoon: return PlatoonCtrl.Get();
    case ActualChatPanel::Clan: return ClanController.Get();
    case ActualChatPanel::Notification: return NotificationCtrl.Get();
    case ActualChatPanel::BrigadeBattle: return BrigadeBattleCtrl.Get();
    }
    // Reached only for a value outside the listed tabs. Callers must expect null here as well as
    // for an area that is not assigned.
    return nullptr;
}

UserListController* ChatPanelController::GetActualChatPanel() const { return ControllerOf(ActualChatType); }

UserList* ChatPanelController::GetActualListInActualPanel() const {
    UserListController* area = GetActualChatPanel();
    return area ? area->ListOf(ActualListType) : nullptr;
}

void ChatPanelController::PlayState(const char* stateName) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play(stateName);
}

void ChatPanelController::HideSideBars() {
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->HidePanel();
    if (!MenuPanelShown())
        if (RightPanelController* right = RightPanelController::Instance()) right->HidePanel();
    if (LeftPanelController* left = LeftPanelController::Instance()) left->HidePanel();
}

// ---- opening and closing

void ChatPanelController::PlayAnimation() {
    // After a toggle at 10.0 s a call at 10.5 s is dropped and one at 10.9 s goes through. The
    // guard covers only this method: direct calls of ShowPanel or HidePanel pass it by and do not
    // move the time stamp.
    const float now = engine::Time::TimeSinceStart();
    if (now - timeToLastAnim < kToggleGuard) return;
    timeToLastAnim = now;
    if (show_now)
        HidePanel();
    else
        ShowPanel();
}

void ChatPanelController::ShowPanel() {
    // Both switches count as on when the preference was never stored. They are applied before
    // SetTabs, which lays the tabs out only once and needs to know which are hidden.
    if (platform::Preferences::GetInt("publicchatbut", 1) == 0) DisablePublicChat();
    if (platform::Preferences::GetInt("privatechatbut", 1) == 0) DisablePrivateChat();
    // A ban with an empty record could never end: the lift check gives it its record.
    if (!PropertiesManager::ChatUsedBeforeTrolling().empty() || platform::Preferences::GetInt("canusechat", 1) == 0)
        if (ChatBanController* bans = ChatBanController::Instance()) bans->UnbanMe();
    SetTabs();
    ClanManager* clan = ClanManager::Instance();
    if (clan) clan->SetLock();
    NotificationController* inbox = NotificationController::Instance();
    // A call while the panel is already open skips this block and only repeats the checks around
    // it, the clan lock, the indicators and the war tab's visibility.
    if (!show_now) {
        if (AchievementController* achievements = AchievementController::Instance();
            achievements && achievements->AchievementWindowShown)
            achievements->HideAchievementWindow();
        // MenuPanelShown has just returned true, so Instance is not null here.
        if (MenuPanelShown()) MenuPanelController::Instance()->PlayAnimation();
        if (MenuManager* menu = MenuManager::Instance(); menu && menu->CurrentPanel)
            menu->PlayAnimation(menu->CurrentPanel->PanelName());
        if (PlatinumButtonController* premium = PremiumButton()) premium->HideButton();
        PlayState(OpenState);
        show_now = true;
        HideSideBars();
        if (ChatManager* chat = ChatManager::Instance()) chat->Setup();
        // Picks the tab to open on. A brigade war keeps the current one; otherwise open team play
        // leads to the platoon, then unread notifications if they are set to come first, then the
        // default tab on the first show. If none applies, the tab used last stays.
        if (!TeamPlay::IsBrigadeWar()) {
            if (TeamPlay::IsOpenTeamPlay()) {
                StartRoutine(PostSetPlatoon());
            } else if (inbox && inbox->NotificationAsFirst && inbox->NewNotificationCount > 0) {
                OnClickNotification();
                // OnClickNotification only switches the visuals, so the type is set here, ahead of
                // the switch below, which then marks the notifications as read.
                ActualChatType = ActualChatPanel::Notification;
                ActualListType = ListType::None;
            } else if (firstShow) {
                StartRoutine(PostSetPublicFriends());
            }
        }
        // Works on the tab that is actual right now. A tab chosen by one of the delayed routines
        // above is not set yet and does its own refresh when the routine resumes.
        switch (ActualChatType) {
        case ActualChatPanel::Private:
            if (inbox) inbox->SetPrivateNotificationAsEmpty();
            break;
        case ActualChatPanel::Platoon:
            if (inbox) inbox->SetPlatoonNotificationAsEmpty();
            break;
        case ActualChatPanel::Notification:
            if (inbox) inbox->SetAllAsRead();
            break;
        case ActualChatPanel::Clan:
            if (BackEndManager* backend = BackEndManager::Instance()) {
                // Both flags are raised before Setup runs, so any list request made from there
                // already finds them set.
                backend->CanGetClanListClans = true;
                backend->CanGetClanListWar = true;
            }
            if (clan) clan->Setup();
            SetBrigadeRankButton();
            break;
        case ActualChatPanel::BrigadeBattle:
            if (BackEndManager* backend = BackEndManager::Instance()) {
                backend->CanGetClanListClans = true;
                backend->CanGetClanListWar = true;
            }
            if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) {
                wars->SetupBrigadeBattles();
                wars->PrintMessage();
            }
            if (inbox) inbox->SetBrigadeWarNotificationAsEmpty();
            SetBrigadeRankButton();
            break;
        default: break;
        }
    }
    PlayInterEmitter();
    firstShow = false;
    // Checked again on each call, so joining or leaving a clan shows or hides the war tab the next
    // time the panel is shown.
    if (UserListController* war = BrigadeBattleCtrl.Get(); war && war->Tab) war->Tab->SetActive(clan && clan->HasClan());
}

// Must run while ActualChatType and ActualListType still name the tab being left, because the
// platoon is recognised by the actual list. Once they have moved on, the first step no longer
// finds it.
void ChatPanelController::LeavePlatoon() {
    UserList* list = GetActualListInActualPanel();
    if (list && list->TypeOfList == ListType::PlatoonList) list->LeaveFromPlatoon();
    PlatoonController* platoon = PlatoonController::Instance();
    if (TeamPlay::IsOpenTeamPlay() && GetActualListInActualPanel()) {
        // The friend's name is handed over before ResetPlatoonInfo runs, so the request does not
        // depend on what the reset clears.
        if (RequestController* requests = RequestController::Instance(); requests && platoon)
            requests->LeftFromPlatoonChat(platoon->PlatoonFriendName);
        if (platoon) platoon->ResetPlatoonInfo();
    }
}

void ChatPanelController::HidePanel() {
    if (!show_now) return;
    TeamPlay::BackFromTeamGame(false);
    // An open battle window takes the close for itself: the panel stays open and a further close
    // is needed for it. Without the battles controller the flag is cleared here, or no later close
    // could get past this point.
    if (BattleWindowShowed) {
        if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce())
            wars->DeactivateBattleWindow();
        else
            BattleWindowShowed = false;
        return;
    }
    LeavePlatoon();
    if (PlatinumButtonController* premium = PremiumButton()) premium->ShowButton();
    if (PlatoonController* platoon = PlatoonController::Instance()) platoon->CanChangeState = true;
    PlayState(ClosedState);
    show_now = false;
    // The side bars come back only after TIME_DELAY, and the routine then looks at show_now again,
    // which is why the flag is cleared first.
    StartRoutine(PlaySideAnimationWithDelay());
    if (MenuManager* menu = MenuManager::Instance()) menu->ActualPanel = PanelType::Nothing;
    SetRankButton();
}

engine::Routine ChatPanelController::PostSetPlatoon() {
    // The switch waits for LoadDelay after opening, so ShowPanel has finished with the old tab by
    // the time the platoon becomes actual.
    co_await engine::WaitSeconds(LoadDelay);
    HideMenuButtons();
    OnClickPlatoonTab();
}

engine::Routine ChatPanelController::PostSetPublicFriends() {
    co_await engine::WaitSeconds(LoadDelay);
    // Prefers public, then private, then platoon: with public off and private on it opens private,
    // with both off the platoon. The click handlers for public and private switch only the
    // visuals, so the matching SetAsActual call must follow to make the tab current.
    if (!publicChatDisabled) {
        OnClickPublicChat();
        SetPublicAsActual();
    } else if (privateChatDisabled) {
        HideMenuButtons();
        OnClickPlatoonTab();
        SetPlatoonAsActual();
    } else {
        OnClickPrivateChat();
        SetPrivateAsActual();
    }
    firstShow = false;
}

engine::Routine ChatPanelController::PostPlayInternEmitter() {
    co_await engine::WaitSeconds(0.2f);
    NotificationController* inbox = NotificationController::Instance();
    RequestController* requests = RequestController::Instance();
    if (!inbox) co_return;
    // The general indicator depends on the count alone. The three below are skipped for the tab
    // being looked at, judged after the wait, so a tab switched to in the meantime does not blink.
    if (inbox->NewNotificationCount > 0) inbox->PlayIntertIndicator();
    if (!requests) co_return;
    if (inbox->NewPrivateNotification > 0 && ActualChatType != ActualChatPanel::Private) requests->PlayPrivateIndicator();
    if (inbox->NewPlatoonNotification > 0 && ActualChatType != ActualChatPanel::Platoon) requests->PlayPlatoonIndicator();
    if (inbox->NewBrigadeWarNotification > 0 && ActualChatType != ActualChatPanel::BrigadeBattle)
        requests->PlayBrigadeWarIndicator();
}

engine::Routine ChatPanelController::PlaySideAnimationWithDelay() {
    co_await engine::WaitSeconds(TIME_DELAY);
    // The panel was opened again during the delay, so the bars are hidden once more instead of
    // being shown over it.
    if (show_now) {
        HideSideBars();
        co_return;
    }
    StatisticsController* statistics = StatisticsController::Instatce();
    BrigadeStatistics* brigade = BrigadeStatistics::Instatce();
    // An open statistics window keeps the bars hidden, although the chat itself is closed.
    if ((statistics && statistics->ShowNow()) || (brigade && brigade->ShowNow())) co_return;
    ShowSideBars();
}

// ---- tabs

void ChatPanelController::RefreshBusyFriends() {
    // No request goes out for a friend list that is empty or holds only white space.
    if (StringUtils::Trim(PropertiesManager::FriendListForChat()).empty()) return;
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetBusyList(1);
}

void ChatPanelController::RefreshBusyClanMembers() {
    ClanManager* clan = ClanManager::Instance();
    // A clan list with one entry or none sends no request.
    if (!clan || clan->Users.size() <= 1) return;
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetBusyList(3);
}

// Recolours the tabs and then swaps the panes. Each half gives up with a warning if one of the six
// areas is not assigned, even when the missing one is not the area asked for.
void ChatPanelController::Activate(UserListController* area) {
    if (!area) return;
    SetTextAlphaChat(area->Tab.Get());
    SetChatPanelActive(area->Pane.Get());
}

// Changes colours and panes but not ActualChatType; SetPublicAsActual does that and loads the
// messages. LeavePlatoon therefore still sees the tab being left.
void ChatPanelController::OnClickPublicChat() {
    RefreshBusyFriends();
    SetRankButton();
    LeavePlatoon();
    Activate(PublicController.Get());
}

void ChatPanelController::OnClickPrivateChat() {
    if (privateChatDisabled) return;
    RefreshBusyFriends();
    SetRankButton();
    LeavePlatoon();
    Activate(PrivateController.Get());
}

// Has no LeavePlatoon call, unlike the public and private handlers, since this is the way into the
// platoon.
void ChatPanelController::OnClickPlatoonChat() {
    RefreshBusyFriends();
    SetRankButton();
    Activate(PlatoonCtrl.Get());
}

void ChatPanelController::OnClickPlatoonTab() {
    OnClickPlatoonChat();
    SetPlatoonAsActual();
    if (UserListController* area = PlatoonCtrl.Get()) area->AcceptPlatoon();
    if (NotificationController* inbox = NotificationController::Instance()) inbox->SetPlatoonNotificationAsEmpty();
}

void ChatPanelController::OnClickNotification() {
    // Looking at the notifications does not leave the platoon, so LeavePlatoon is not called here
    // either.
    SetRankButton();
    Activate(NotificationCtrl.Get());
}

// Tells whether the clan and war tabs may open, and shows a window when they may not. With a
// VersionCode of 50, a lastVersion of 51 reports an outdated game, 49 passes without a further
// check, and 50 passes only if IsLastNetVersion holds.
bool ChatPanelController::OpensVersionGated() {
    const UserAccount& account = UserAccount::Instance();
    // The unknown version (before the server's reply) counts as not proven current.
    if (account.lastVersion > AppConstant::VersionCode) {
        if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->SetLabelOutDateVersion();
        return false;
    }
    if (account.IsLastNetVersion() || account.lastVersion != AppConstant::VersionCode) return true;
    if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->SetDifferentNetVersion();
    return false;
}

void ChatPanelController::OnClickClanChat() {
    // A refusal comes before anything has changed, so the current tab, its colours and the platoon
    // stay as they were.
    if (!OpensVersionGated()) return;
    RefreshBusyClanMembers();
    SetBrigadeRankButton();
    LeavePlatoon();
    // Set after LeavePlatoon, which needs the old value.
    ActualChatType = ActualChatPanel::Clan;
    Activate(ClanController.Get());
    if (ClanManager* clan = ClanManager::Instance()) clan->Setup();
}

void ChatPanelController::OnClickBrigadeBattle() {
    if (!OpensVersionGated()) return;
    RefreshBusyClanMembers();
    SetBrigadeRankButton();
    LeavePlatoon();
    ActualChatType = ActualChatPanel::BrigadeBattle;
    BrigadeBattlesController* wars = BrigadeBattlesController::Instatce();
    // The battles are set up before their pane appears, and the message is printed once the pane
    // has been switched to.
    if (wars) wars->SetupBrigadeBattles();
    if (NotificationController* inbox = NotificationController::Instance()) inbox->SetBrigadeWarNotificationAsEmpty();
    if (RequestController* requests = RequestController::Instance()) requests->StopBrigadeWarIndicator();
    Activate(BrigadeBattleCtrl.Get());
    if (wars) wars->PrintMessage();
}

void ChatPanelController::SetPublicAsActual() {
    // The type has to be set first, because GetPublicMessages does nothing while another tab is
    // actual.
    ActualChatType = ActualChatPanel::Public;
    UserListController* area = PublicController.Get();
    if (area) area->RefreshActualList();
    PublicMessages* publicChat = PublicMessages::Instance();
    if (!publicChat) return;
    // An area without text drops the remembered message id before the backend is asked. The
    // messages already held are then shown at once, without waiting for the reply.
    if (area && area->GetMessageContent().empty()) publicChat->ResetLastMessageId();
    GetPublicMessages();
    publicChat->GetMessagesFromBackend();
}

void ChatPanelController::GetPublicMessages() {
    // A refresh arriving while the user is on another tab is ignored; SetPublicAsActual makes up
    // for it on the return.
    if (ActualChatType != ActualChatPanel::Public) return;
    PublicMessages* publicChat = PublicMessages::Instance();
    UserListController* area = PublicController.Get();
    if (publicChat && area) area->SetMessageContent(publicChat->GetMessages());
}

void ChatPanelController::SetMessagesForBanScene() {
    if (ActualChatType != ActualChatPanel::Public) return;
    if (PublicMessages* publicChat = PublicMessages::Instance()) publicChat->GetMessages();
}

// Hides the panel's own six panes and then shows the given one as last sibling, which draws it
// over the others. A null pane leaves all six hidden.
void ChatPanelController::SetActualPane(engine::SceneObject* pane) {
    for (const engine::Ref<engine::SceneObject>* own :
         {&PublicPane, &PrivatePane, &PlatoonPane, &ClanPane, &BrigadeBattlePane, &NotificationPane})
        if (engine::SceneObject* shown = own->Get()) shown->SetActive(false);
    if (!pane) return;
    pane->GetTransform().SetAsLastSibling();
    pane->SetActive(true);
}

void ChatPanelController::SetListsFirst() {
    // Setting an area up shows its default list and makes that the actual one: the areas go first.
    for (ActualChatPanel tab : {ActualChatPanel::Public, ActualChatPanel::Private, ActualChatPanel::Platoon,
                                ActualChatPanel::Clan, ActualChatPanel::Notification, ActualChatPanel::BrigadeBattle})
        if (UserListController* area = ControllerOf(tab)) area->Setup();
    // Overrides whatever the last Setup call left as actual.
    ActualChatType = ActualChatPanel::Public;
    ActualListType = ListType::FriendList;
    // Clearing the flag keeps ShowPanel from starting the first-show routine, which would replace
    // the tab chosen here.
    firstShow = false;
}

void ChatPanelController::PlayInterEmitter() { StartRoutine(PostPlayInternEmitter()); }

void ChatPanelController::SetPrivateAsActual() {
    if (privateChatDisabled) return;
    // The refresh is skipped when the private list is already the actual one. ActualListType is
    // compared before the tab changes.
    if (ActualListType != ListType::PrivateList)
        if (UserListController* area = PrivateController.Get()) area->RefreshActualList();
    ActualChatType = ActualChatPanel::Private;
}

void ChatPanelController::SetPlatoonAsActual() {
    if (ActualListType != ListType::PlatoonList)
        if (UserListController* area = PlatoonCtrl.Get()) area->RefreshActualList();
    ActualChatType = ActualChatPanel::Platoon;
}

void ChatPanelController::SetNotificationAsActual() {
    ActualChatType = ActualChatPanel::Notification;
    ActualListType = ListType::None;
}

void ChatPanelController::DisablePublicChat() {
    // The flag is set even without a tab object, because SetTabs and the choice of the first tab
    // read it too.
    publicChatDisabled = true;
    if (PublicTab) PublicTab->SetActive(false);
}

void ChatPanelController::DisablePrivateChat() {
    // OnClickPrivateChat and SetPrivateAsActual return early once this is set.
    privateChatDisabled = true;
    if (PrivateTab) PrivateTab->SetActive(false);
}

void ChatPanelController::SetTabs() {
    // Runs once per panel, so a tab disabled after the first showing disappears but leaves its
    // gap.
    if (tab_set) return;
    tab_set = true;
    // The public tab serves as the anchor even when hidden, since its position and width are still
    // read. With public off, private moves to its left edge; with both off, platoon does; with
    // only private off, platoon goes right of public.
    engine::SceneObject* pub = PublicTab.Get();
    if (publicChatDisabled && !privateChatDisabled) {
        Place(pub, PrivateTab.Get(), false);
        Place(PrivateTab.Get(), platoonTab.Get(), true);
    } else if (publicChatDisabled && privateChatDisabled) {
        Place(pub, platoonTab.Get(), false);
    } else if (privateChatDisabled) {
        Place(pub, platoonTab.Get(), true);
    } else {
        return;
    }
    // Each tab is placed from its left neighbour's new position, so these calls must run from left
    // to right and after platoon has been moved. When no tab is disabled, the early return keeps
    // the existing layout.
    Place(platoonTab.Get(), clanTab.Get(), true);
    Place(clanTab.Get(), warTab.Get(), true);
}

void ChatPanelController::SetChatPanelActive(engine::SceneObject* pane) {
    // All six areas are checked up front because the code below uses them without a null check.
    // Nothing has been switched yet if one is missing.
    for (ActualChatPanel tab : {ActualChatPanel::Public, ActualChatPanel::Private, ActualChatPanel::Platoon,
                                ActualChatPanel::Clan, ActualChatPanel::Notification, ActualChatPanel::BrigadeBattle})
        if (!ControllerOf(tab)) {
            HVDebug::LogWarning("Chat panel without all its list areas: no pane switched");
            return;
        }
    // The clan area is left out on purpose of order: its panels are shown or hidden through
    // ClanManager below, and without a ClanManager they stay as they are.
    for (ActualChatPanel tab : {ActualChatPanel::Public, ActualChatPanel::Private, ActualChatPanel::Notification,
                                ActualChatPanel::Platoon, ActualChatPanel::BrigadeBattle})
        if (engine::SceneObject* own = ControllerOf(tab)->Pane.Get()) own->SetActive(own == pane);
    ClanManager* clan = ClanManager::Instance();
    if (clan) {
        if (ClanController->Pane.Get() == pane)
            clan->ShowCurrentPanel();
        else
            clan->HidePanels();
    }
    if (pane) pane->GetTransform().SetAsLastSibling();
}

void ChatPanelController::SetTextAlphaChat(engine::SceneObject* _tab) {
    const ActualChatPanel order[] = {ActualChatPanel::Public,       ActualChatPanel::Private,       ActualChatPanel::Platoon,
                                     ActualChatPanel::Notification, ActualChatPanel::BrigadeBattle, ActualChatPanel::Clan};
    // Checked before any recolouring, so a missing area cannot leave the tabs half coloured.
    for (ActualChatPanel tab : order)
        if (!ControllerOf(tab)) {
            HVDebug::LogWarning("Chat panel without all its list areas: no tab coloured");
            return;
        }
    for (ActualChatPanel tab : order) {
        engine::SceneObject* button = ControllerOf(tab)->Tab.Get();
        // A null _tab matches no button, which gives every tab the inactive colours.
        if (button && button == _tab)
            SetAlphaOnChildren(button, ActiveImageColor, ActiveTextColor, ActivateRawImageColor);
        else
            SetAlphaOnChildren(button, DeactiveImageColor, DeactivateTextColor, DeactivateRawImageColor);
    }
}

void ChatPanelController::SetAlphaOnChildren(engine::SceneObject* parent, engine::Color Image_col,
                                             engine::Color text_col, engine::Color RawImage_col) {
    if (!parent || parent->GetTransform().ChildCount() == 0) return;
    // Only the first two children are coloured, or one if there is no second. Each may carry any
    // of the three component kinds, and those it lacks are skipped.
    for (int i = 0; i < 2 && i < parent->GetTransform().ChildCount(); ++i) {
        engine::SceneObject& child = parent->GetTransform().GetChild(i)->GetGameObject();
        if (auto* text = child.GetComponent<engine::Text>()) text->color = text_col;
        if (auto* image = child.GetComponent<engine::Image>()) image->color = Image_col;
        if (auto* raw = child.GetComponent<engine::RawImage>()) raw->color = RawImage_col;
    }
}

void ChatPanelController::GoToPrivate() {
    // The click handler goes first because its LeavePlatoon call depends on the tab and list that
    // are still actual.
    OnClickPrivateChat();
    ActualChatType = ActualChatPanel::Private;
    if (UserListController* area = PrivateController.Get()) area->ChangeActualList(ListType::PrivateList);
}

void ChatPanelController::GoToPlatoon() {
    OnClickPlatoonChat();
    ActualChatType = ActualChatPanel::Platoon;
    if (UserListController* area = PlatoonCtrl.Get()) area->ChangeActualList(ListType::PlatoonList);
}

// Reacts to a private message from user_name. With the private list in view, the sender's open
// conversation is marked read and redrawn, while any other row of the sender is marked as waiting.
// On another tab or list only the private indicator plays.
void ChatPanelController::GetPrivateMessage(const std::string& user_name) {
    PrivateUserCollection* conversations = PrivateUserCollection::Instance();
    if (ActualChatType == ActualChatPanel::Private) {
        UserList* list = GetActualListInActualPanel();
        if (!list) return;
        if (list->TypeOfList == ListType::PrivateList) {
            for (UserInfo* row : list->GetUsers()) {
                if (row->UserName() != user_name) continue;
                if (row->IsActual()) {
                    if (conversations) conversations->SetAsRead(user_name);
                    if (UserListController* area = GetActualChatPanel(); area && conversations)
                        area->SetMessageContent(conversations->GetMessages(user_name));
                } else {
                    if (conversations) conversations->SetAsNewMessage(user_name);
                    row->SetPrivateWaiting();
                }
                // The first row with the name settles it, so a second row under the same name
                // would stay untouched.
                break;
            }
            // With the private list in view the indicator is not played, even when no row matches
            // the sender.
            return;
        }
    }
    if (RequestController* requests = RequestController::Instance()) requests->PlayPrivateIndicator();
}

void ChatPanelController::GetPlatoonMessages() {
    PlatoonController* platoon = PlatoonController::Instance();
    UserListController* area = PlatoonCtrl.Get();
    if (!platoon || !area) return;
    // Fills the platoon area whichever tab is actual, so its text is current when the user
    // switches to it.
    area->SetMessageContent(platoon->GetMessages());
}

// ---- the closing swipe

void ChatPanelController::Swipe() {
    // No positions are gathered while the panel is closed, a battle window is open or IsInChatRect
    // is set, which leaves drags there to other handling.
    if (!show_now || BattleWindowShowed || IsInChatRect) return;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase == engine::TouchPhase::Moved) {
            touchPositions.push_back({touch.position.x, touch.position.y, 0});
        } else if (touch.phase == engine::TouchPhase::Ended) {
            // A touch that ended without moving has recorded nothing, so a plain tap never closes
            // the panel.
            if (touchPositions.empty()) return;
            touch_down = touchPositions.front();
            touch_up = touchPositions.back();
            // Cleared before the drag is judged, so the next one starts from its own first
            // position whether or not this one closes the panel.
            touchPositions.clear();
            const float dx = std::fabs(touch_up.x - touch_down.x);
            const float dy = std::fabs(touch_up.y - touch_down.y);
            if (dy > vertical_drag_distance) {
                // The larger axis decides the direction: rightwards or towards smaller y closes.
                // With a threshold of 54, a drag from (300, 600) to (320, 500) has dx 20 and dy
                // 100 and closes the panel; the same drag reversed does not.
                const bool closes = dx > dy ? touch_up.x > touch_down.x : touch_up.y < touch_down.y;
                // Going through PlayAnimation keeps the toggle guard in force, so a swipe right
                // after opening is ignored.
                if (closes) PlayAnimation();
            }
        }
    }
}

} // namespace zv
