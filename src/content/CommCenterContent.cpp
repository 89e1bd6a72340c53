/*
 * Builds the communication panel: its tabs, chat panes, user lists, message lines and private chat
 * indicator. BuildCommCenter registers the row template, creates the root with its controllers,
 * then runs BuildArea once per entry of kAreas; BuildArea in turn runs BuildList once per entry of
 * kLists. The tables hold pointers to members, so one piece of code can fill different controller
 * fields and bind different actions. Each area's controller and pane are stored in the
 * ChatPanelController, where PlaceTabs, CommCenterPane and the clan and brigade battle content
 * look them up. Those later steps therefore have to run after the areas exist.
 */
#include "content/CommCenterContent.h"

#include <memory>
#include <string>
#include <vector>

#include "chat/ChatPanelController.h"
#include "chat/PrivateUserCollection.h"
#include "chat/RequestController.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "content/BrigadeBattlesContent.h"
#include "content/ClanTabContent.h"
#include "content/PlatoonRequestContent.h"
#include "content/MenuWidgetBuilding.h"
#include "content/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/EventSystem.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/ScrollRect.h"
#include "engine/presentation/Selectable.h"

namespace zv::content {

using namespace zv::engine;

namespace {
constexpr float kRowHeight = 60.0f;
constexpr float kListHeight = 600.0f;
constexpr float kPanelWidth = 1000.0f;
constexpr float kPanelHeight = 800.0f;
constexpr float kTabWidth = 160.0f;
// The middle of a pane's bottom edge. Offsets count upwards from it: the message line at 50 with a
// height of 80 spans 10 to 90.
const Vector2 kPaneBottom{0.5f, 0};
// Over the side bars, like the menu's other views.
constexpr int kPanelSortingOrder = 10;

// Describes one chat tab: the object names of its pane and button, the caption, and the lists its
// controller starts with and goes back to. ListType::None stands where a tab has no such list.
struct Area {
    ActualChatPanel tab;
    const char* pane;
    const char* button;
    const char* label;
    ListType defaultList;
    ListType prevList;
};
// The pane and tab names the menu's own chat switches look for.
const Area kAreas[] = {
    {ActualChatPanel::Public, "PublicChat", "TabPublic", "PUBLIC", ListType::FriendList, ListType::None},
    {ActualChatPanel::Private, "PrivateChat", "TabPrivate", "PRIVATE", ListType::PrivateList, ListType::FriendList},
    {ActualChatPanel::Platoon, "PlatoonChat", "TabPlatoon", "PLATOON", ListType::FriendList, ListType::None},
    {ActualChatPanel::Clan, "ClanChat", "TabClan", "CLAN", ListType::ClanList, ListType::None},
    {ActualChatPanel::Notification, "NotificationChat", "TabNotification", "INBOX", ListType::None, ListType::None},
    {ActualChatPanel::BrigadeBattle, "BrigadeBattleChat", "TabBrigadeBattle", "BRIGADE WAR", ListType::ClanList,
     ListType::None},
};

// Tells BuildList which two controller fields to fill for a list: widget receives the UserList
// component, area the object its rows are printed into.
struct ListSlot {
    ListType type;
    const char* name;
    Ref<UserList> UserListController::*widget;
    Ref<SceneObject> UserListController::*area;
};
// Each of the six areas gets all six lists, so a full build creates 36. They start hidden.
const ListSlot kLists[] = {
    {ListType::Finder, "UserListFinder", &UserListController::UserListFinder, &UserListController::SearcherRect},
    {ListType::FriendList, "UserListFriendlist", &UserListController::UserListFriendlist, &UserListController::FriendListRect},
    {ListType::BlackList, "UserListBlacklist", &UserListController::UserListBlacklist, &UserListController::BlackListRect},
    {ListType::PrivateList, "UserListPrivate", &UserListController::UserListPrivate, &UserListController::PrivateListRect},
    {ListType::PlatoonList, "UserListPlatoon", &UserListController::UserListPlatoon, &UserListController::PlatoonRect},
    {ListType::ClanList, "UserListClan", &UserListController::UserListClan, &UserListController::ClanRect},
};

// The buttons a list offers on its selected row.
struct ListButton {
    const char* name;
    const char* label;
    void (UserList::*action)();
};
// The buttons offered by one type of list. AddListButtons looks an entry up by type, so a type
// without an entry would simply get no buttons.
struct ListButtons {
    ListType type;
    std::vector<ListButton> buttons;
};
// Definitions shared by several lists. They stand before kListButtons because that table copies
// them while it is initialised.
const ListButton kAddFriend{"ButtonAddFriend", "ADD FRIEND", &UserList::AddFriend};
const ListButton kAddToBlacklist{"ButtonAddToBlacklist", "BLACKLIST", &UserList::AddToBlacklist};
const ListButton kPrivateRequest{"ButtonPrivateRequest", "PRIVATE", &UserList::SendPrivateRequest};
const ListButton kPlatoonRequest{"ButtonPlatoonRequest", "PLATOON", &UserList::SendPlatoonRequest};
const ListButtons kListButtons[] = {
    {ListType::Finder, {kAddFriend, kAddToBlacklist, kPrivateRequest, kPlatoonRequest}},
    {ListType::FriendList,
     {{"ButtonRemoveFriend", "REMOVE", &UserList::RemoveFromFriendList}, kAddToBlacklist, kPrivateRequest, kPlatoonRequest}},
    {ListType::BlackList, {{"ButtonRemoveFromBlacklist", "REMOVE", &UserList::RemoveFromBlacklist}, kAddFriend}},
    {ListType::PrivateList, {{"ButtonLeavePrivate", "LEAVE", &UserList::LeaveFromPrivate}, kAddFriend, kPlatoonRequest}},
    // The platoon list always shows its buttons: leaving and the ready switch need no selection.
    {ListType::PlatoonList,
     {{"ButtonLeavePlatoon", "LEAVE", &UserList::LeaveFromPlatoon}, {"ButtonReady", "READY", &UserList::SetPlatoonReady}}},
    {ListType::ClanList, {kPrivateRequest, kPlatoonRequest}},
};

// Reuses a RectTransform that is already there and adds one only when it is missing, so it can be
// called on any object without creating a second.
RectTransform& Rect(SceneObject& object, float width, float height) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = &object.AddComponent<RectTransform>();
    rect->SizeDelta({width, height});
    return *rect;
}

SceneObject& Badge(SceneObject& row, const char* name) {
    SceneObject& badge = Child(row, name);
    badge.AddComponent<Image>();
    badge.SetActive(false);
    return badge;
}

// Registered as the builder for UserListRowPath. It fills a UserInfo with the row's own parts; the
// indicators and the deny button start hidden and are kept as references so that they can be shown
// later.
void BuildRow(SceneObject& row) {
    Rect(row, 400, kRowHeight);
    auto& background = row.AddComponent<Image>();
    auto& info = row.AddComponent<UserInfo>();
    // The listener refers to the UserInfo on the same row object as the button, so a tap reports
    // the row it landed on.
    row.AddComponent<Button>().onClick.AddListener([&info] { info.OnClick(); });
    info.Background = &background;
    SceneObject& nick = Child(row, "UserName");
    auto& label = nick.AddComponent<Text>();
    info.UserNameText = &label;
    info.GeneralIndicator = &Badge(row, "GeneralIndicator");
    info.RecruitIndicator = &Badge(row, "RecruitIndicator");
    info.CommanderIndicator = &Badge(row, "CommanderIndicator");
    info.BrigadeBattleIdentificator = &Badge(row, "BrigadeBattleIdentificator");
    SceneObject& deny = Child(row, "DeniedButton");
    deny.AddComponent<Button>().onClick.AddListener([&info] { info.OnDenied(); });
    deny.SetActive(false);
    info.DeniedButton = &deny;
    info.Online = Color(0.20f, 0.70f, 0.25f, 0.8f);
    info.Offline = Color(0.35f, 0.35f, 0.35f, 0.8f);
    info.Actual = Color(0.95f, 0.75f, 0.15f, 0.8f);
    info.Busy = Color(0.75f, 0.45f, 0.10f, 0.8f);
    info.InBlacklist = Color(0.60f, 0.10f, 0.10f, 0.8f);
    info.MyUserInClan = Color(0.15f, 0.45f, 0.80f, 0.8f);
    info.PrivateColorOne = Color(0.55f, 0.20f, 0.75f, 0.8f);
    info.PrivateColorTwo = Color(0.85f, 0.60f, 0.95f, 0.8f);
    info.PlatoonColorOne = Color(0.10f, 0.55f, 0.60f, 0.8f);
    info.PlatoonColorTwo = Color(0.55f, 0.90f, 0.95f, 0.8f);
}

// Creates the button with its caption but no click action; the caller adds that.
SceneObject& LabelledButton(SceneObject& parent, const char* name, const char* label, Vector3 at) {
    SceneObject& object = Child(parent, name, at);
    Rect(object, 120, 50);
    object.AddComponent<Image>();
    Child(object, "Text").AddComponent<Text>().SetText(label);
    object.AddComponent<Button>();
    return object;
}

// Selects the buttons by list.TypeOfList, so that field has to be set before this call.
void AddListButtons(SceneObject& panel, UserList& list) {
    for (const ListButtons& entry : kListButtons) {
        if (entry.type != list.TypeOfList) continue;
        // Buttons are 120 wide and 127 apart, leaving a gap of 7. Four of them sit at -190, -63,
        // 64 and 191.
        float x = -190;
        for (const ListButton& b : entry.buttons) {
            // A copy of the method pointer, so the listener does not depend on the loop variable.
            // With the list captured by reference, the click runs the method on the list that owns
            // the button.
            auto action = b.action;
            LabelledButton(panel, b.name, b.label, {x, -kListHeight / 2 + 30, 0})
                .GetComponent<Button>()
                ->onClick.AddListener([&list, action] { (list.*action)(); });
            x += 127;
        }
    }
}

// Has to run before the row template is loaded. The check makes repeated calls harmless.
void RegisterRow() {
    if (!Resources::Has(UserListRowPath)) Resources::Register(UserListRowPath, BuildRow);
}

UserList& BuildList(SceneObject& area, UserListController& controller, const ListSlot& slot, ActualChatPanel tab,
                    SceneObject& rowTemplate) {
    SceneObject& object = Child(area, slot.name);
    Rect(object, 400, kListHeight);
    SceneObject& printer = Child(object, "UserListPrinter");
    Rect(printer, 400, kListHeight);
    SceneObject& buttons = Child(object, "ButtonsPanel");
    SceneObject& defaults = Child(object, "DefaultButtons");
    auto& list = object.AddComponent<UserList>();
    // The type, tab, template and containers are set first because the steps below work on them:
    // AddListButtons reads the type, and Prepare runs on a list whose fields are filled.
    list.TypeOfList = slot.type;
    list.CurrentChatPanel = tab;
    list.UserTemplate = &rowTemplate;
    list.UserListPrinter = &printer;
    list.ButtonsPanel = &buttons;
    list.DefaultButtons = &defaults;
    // The war tab's clan list carries the roster's buttons, which the brigade battles content adds.
    if (!(tab == ActualChatPanel::BrigadeBattle && slot.type == ListType::ClanList)) AddListButtons(buttons, list);
    list.Prepare();
    // Hidden only after Prepare has run. Which list a tab shows first is left to its controller,
    // through DefaultList.
    object.SetActive(false);
    controller.*slot.widget = &list;
    // The area field gets the printer, the object that holds the rows, and not the list object
    // around it.
    controller.*slot.area = &printer;
    return list;
}

// The panel's tab operations leave the Public, Private and Notification tabs' activation to the
// button, so each tab button runs both.
void PressTab(ChatPanelController& panel, UserListController& area, ActualChatPanel tab) {
    // The order within a case matters: the click operation runs first, then the tab is made the
    // actual one. The private tab also tells its area about the tap, after both.
    switch (tab) {
    case ActualChatPanel::Public:
        panel.OnClickPublicChat();
        panel.SetPublicAsActual();
        break;
    case ActualChatPanel::Private:
        panel.OnClickPrivateChat();
        panel.SetPrivateAsActual();
        area.OnTapPrivateTab();
        break;
    case ActualChatPanel::Platoon: panel.OnClickPlatoonTab(); break;
    case ActualChatPanel::Clan: panel.OnClickClanChat(); break;
    case ActualChatPanel::Notification:
        panel.OnClickNotification();
        panel.SetNotificationAsActual();
        break;
    case ActualChatPanel::BrigadeBattle: panel.OnClickBrigadeBattle(); break;
    }
}

// The clan tab sends through the clan pane's own button and the inbox answers through its rows.
void (UserListController::*SendAction(ActualChatPanel tab))() {
    // The declaration above is a function that takes a tab and returns a pointer to a
    // UserListController method without parameters. Clan and Notification fall to the default and
    // give null, which makes BuildArea leave out the send button.
    switch (tab) {
    case ActualChatPanel::Public: return &UserListController::SendPublicMessage;
    case ActualChatPanel::Private: return &UserListController::SendPrivateMessage;
    case ActualChatPanel::Platoon: return &UserListController::SendPlatoonMessage;
    case ActualChatPanel::BrigadeBattle: return &UserListController::SendBrigadeBattleMessage;
    default: return nullptr;
    }
}

// Builds one tab button and its pane, then links both into the panel. The pane carries the
// UserListController that the listeners below call, so the two share a lifetime. The tab button is
// a child of the root and not of the pane, so it stays reachable while the pane is hidden.
UserListController& BuildArea(SceneObject& root, ChatPanelController& panel, const Area& a, SceneObject& rowTemplate) {
    SceneObject& tab = Child(root, a.button);
    Rect(tab, kTabWidth, 60);
    tab.AddComponent<Button>();
    tab.SetTag("TabTextChat");
    SceneObject& tabText = Child(tab, "Text");
    tabText.AddComponent<Text>().SetText(a.label);
    Child(tab, "Image").AddComponent<Image>();
    tab.AddComponent<Text>().SetText(a.label);

    SceneObject& pane = Child(root, a.pane);
    PlaceRect(pane, {0.5f, 0.5f}, {0, 0}, {kPanelWidth, kPanelHeight});
    // Only the public pane starts active; the others wait for their tab to be pressed.
    pane.SetActive(a.tab == ActualChatPanel::Public);
    auto& area = pane.AddComponent<UserListController>();
    area.Tab = &tab;
    area.Pane = &pane;
    area.ThisChatPanel = a.tab;
    area.DefaultList = a.defaultList;
    area.PrevList = a.prevList;
    // The lists left of the messages, so that a finger on a row reaches the row.
    SceneObject& scroll = Child(pane, "ScrollView");
    // The centre at -280 with a width of 400 spans -480 to -80. The messages, centred at 220 and
    // 540 wide, span -50 to 490, so the two columns stay 30 apart inside the 1000 wide pane.
    PlaceRect(scroll, {0.5f, 0.5f}, {-280, -20}, {400, kListHeight});
    scroll.AddComponent<ScrollRect>();
    area.ScrollView = &scroll;
    for (const ListSlot& slot : kLists) BuildList(scroll, area, slot, a.tab, rowTemplate);
    // The nick search below the tabs, above the lists.
    SceneObject& browser = Child(pane, "Browser");
    // The Image is what a tap hits, and that tap gives the input field the keyboard.
    browser.AddComponent<Image>().raycastTarget = true;
    // The pane's top edge is at 400, so an offset of -110 puts the field's centre at 290 and its
    // top at 315. The tabs, 60 high at 360, end at 330, just above it.
    PlaceRect(browser, {0.5f, 1.0f}, {-300, -110}, {300, 50});
    browser.AddComponent<InputField>();
    area.Browser = &browser;
    // The message line and its send button along the pane's bottom edge, where a finger reaches them.
    SceneObject& input = Child(pane, "InputMessage");
    input.AddComponent<Image>().raycastTarget = true;
    // Spans -490 to 270 across. The send button, centred at 390 and 200 wide, takes 290 to 490,
    // which leaves 20 between them.
    PlaceRect(input, kPaneBottom, {-110, 50}, {760, 80});
    input.AddComponent<InputField>();
    area.InputMessage = &input;
    // The condition both declares the pointer and tests it, so tabs that send in another way get
    // no button here. The listener below captures the pointer by value, as it ends with this
    // block.
    if (void (UserListController::*send)() = SendAction(a.tab)) {
        Tappable(pane, "ButtonSend", kPaneBottom, {390, 50}, {200, 80}).onClick.AddListener([&area, send] { (area.*send)(); });
    }
    Tappable(pane, "ButtonFind", {0.5f, 1.0f}, {-90, -110}, {140, 50}).onClick.AddListener([&area] { area.FindUser(); });
    SceneObject& messages = Child(pane, "MessageContent");
    // Right of the user lists, above the message line.
    PlaceRect(messages, {0.5f, 0.5f}, {220, 40}, {540, 580});
    messages.AddComponent<Text>();
    area.MessageContent = &messages;
    // A finger over the messages scrolls them; the panel must not read that as a closing swipe.
    auto& touches = messages.AddComponent<EventTrigger>();
    // Enter and exit have to stay a pair: if the exit were dropped, the panel would go on treating
    // the finger as being over the messages.
    touches.pointerEnter.AddListener([&panel](const PointerEventData&) { panel.SetRectInChat(true); });
    touches.pointerExit.AddListener([&panel](const PointerEventData&) { panel.SetRectInChat(false); });
    SceneObject& back = Child(pane, "btnBack");
    back.AddComponent<Button>().onClick.AddListener([&area] { area.SetPrevList(); });
    // Hidden at first, though its click action is already in place.
    back.SetActive(false);
    area.btnBack = &back;
    // The tab value is copied into the listener; panel and area are held by reference and live in
    // the same object tree as the button.
    tab.GetComponent<Button>()->onClick.AddListener([&panel, &area, which = a.tab] { PressTab(panel, area, which); });

    // Stores the area where the rest of the panel expects it. A new tab needs a case here, or the
    // panel will not know its controller and pane.
    switch (a.tab) {
    case ActualChatPanel::Public: panel.PublicController = &area; panel.PublicPane = &pane; panel.PublicTab = &tab; break;
    case ActualChatPanel::Private: panel.PrivateController = &area; panel.PrivatePane = &pane; panel.PrivateTab = &tab; break;
    case ActualChatPanel::Platoon: panel.PlatoonCtrl = &area; panel.PlatoonPane = &pane; panel.platoonTab = &tab; break;
    case ActualChatPanel::Clan: panel.ClanController = &area; panel.ClanPane = &pane; panel.clanTab = &tab; break;
    // No tab field is set here, so PlaceTabs takes the inbox's tab button from the area's
    // controller instead.
    case ActualChatPanel::Notification: panel.NotificationCtrl = &area; panel.NotificationPane = &pane; break;
    case ActualChatPanel::BrigadeBattle:
        panel.BrigadeBattleCtrl = &area;
        panel.BrigadeBattlePane = &pane;
        panel.warTab = &tab;
        break;
    }
    return area;
}

// One row along the top edge, the inbox's tab among them.
void PlaceTabs(ChatPanelController& panel) {
    SceneObject* inboxTab = panel.NotificationCtrl ? panel.NotificationCtrl->Tab.Get() : nullptr;
    SceneObject* tabs[] = {panel.PublicTab.Get(), panel.PrivateTab.Get(), panel.platoonTab.Get(), panel.clanTab.Get(),
                           inboxTab, panel.warTab.Get()};
    // Starts at -500 + 80 + 5 = -415 and moves by 165, so six tabs sit at -415, -250, -85, 80, 245
    // and 410. The last ends at 490, inside the panel's right edge at 500.
    float x = -kPanelWidth / 2 + kTabWidth / 2 + 5;
    for (SceneObject* tab : tabs) {
        // A missing tab leaves no gap, because x moves on only after a tab has been placed.
        if (!tab) continue;
        tab->GetTransform().SetLocalPosition({x, 360, 0});
        x += kTabWidth + 5;
    }
}
} // namespace

// Finds the panel by its object name on each call and picks the pane through the member pointer.
// The fallback object is returned when the panel object, its component or the pane is missing, so
// the caller gets a usable reference in each case.
SceneObject& CommCenterPane(Ref<SceneObject> ChatPanelController::*pane, SceneObject& without) {
    SceneObject* root = FindObject(ChatPanelController::ThisObjectName);
    ChatPanelController* panel = root ? root->GetComponent<ChatPanelController>() : nullptr;
    return panel && panel->*pane ? *(panel->*pane) : without;
}

// The order of the steps below is part of the contract: row registration, root and panel
// component, areas, tab placement, then the content that builds on the areas.
SceneObject& BuildCommCenter() {
    RegisterRow();
    SceneObject& root = SceneObject::Create(ChatPanelController::ThisObjectName);
    Rect(root, kPanelWidth, kPanelHeight);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SortingOrder(kPanelSortingOrder);
    canvas.RefreshLayout();
    root.AddComponent<RequestController>();

    auto animatorStates = std::make_shared<AnimatorController>();
    // The layer comes first because both states are added to it by index 0. The state names are
    // the panel's own constants, which keeps the animator and the panel's code in agreement.
    animatorStates->AddLayer("Base Layer");
    animatorStates->AddState(0, ChatPanelController::ClosedState);
    animatorStates->AddState(0, ChatPanelController::OpenState);
    root.AddComponent<Animator>().Controller(animatorStates);
    auto& panel = root.AddComponent<ChatPanelController>();
    panel.ActiveImageColor = Color(1, 1, 1, 1);
    panel.DeactiveImageColor = Color(0.5f, 0.5f, 0.5f, 1);
    panel.ActiveTextColor = Color(1, 0.8f, 0.2f, 1);
    panel.DeactivateTextColor = Color(0.7f, 0.7f, 0.7f, 1);
    panel.ActivateRawImageColor = Color(1, 1, 1, 1);
    panel.DeactivateRawImageColor = Color(0.4f, 0.4f, 0.4f, 1);

    // One loaded template serves the lists of all areas. The lists receive its address, while this
    // reference covers the time of building.
    Ref<SceneObject> rowTemplate = Resources::Load(UserListRowPath);
    for (const Area& a : kAreas) BuildArea(root, panel, a, *rowTemplate);
    // Reads the tab buttons that the loop above stored, so it cannot run earlier.
    PlaceTabs(panel);

    // The indicator's marker plays by the integer "State"; both start hidden.
    SceneObject& indicatorButton = Child(root, "PrivateIndicatorButton");
    indicatorButton.AddComponent<Button>();
    SceneObject& marker = Child(indicatorButton, "PrivateIndicator");
    auto markerStates = std::make_shared<AnimatorController>();
    // The parameter's name comes from PrivateUserCollection, so the marker's animator has exactly
    // the integer that class names.
    markerStates->AddParameter(PrivateUserCollection::STATE_NAME, AnimatorControllerParameterType::Int);
    markerStates->AddLayer("Base Layer");
    markerStates->AddState(0, "Idle");
    marker.AddComponent<Animator>().Controller(markerStates);
    auto& conversations = root.AddComponent<PrivateUserCollection>();
    conversations.PrivateIndicatorButton = &indicatorButton;
    conversations.PrivateIndicator = &marker;
    // Called once both indicator objects are linked and before they are deactivated below.
    conversations.StopInternPrivateIndicator();
    indicatorButton.SetActive(false);
    marker.SetActive(false);
    AddRequestIndicators(root);
    // Looks up the panel's clan pane, so the clan area has to be built by now. Otherwise its
    // controls would be placed directly on the root.
    AddClanTab(root);
    // Needs the war tab's clan list, whose empty buttons panel receives the roster buttons. Before
    // the areas exist, those buttons would be left out without any error.
    AddBrigadeBattlesTab(root);
    Ref<ChatPanelController> shown(&panel);
    // The condition owns a copy of the Ref and tests it before use, so an empty reference means
    // the panel takes no touches, the same as when it is not shown.
    TouchableWhile(root, [shown] { return shown && shown->ShowNow(); });
    return root;
}

} // namespace zv::content
