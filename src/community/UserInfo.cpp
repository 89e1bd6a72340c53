/*
 * Runs one row of a user list: its nick, background colour, selection and the answers to
 * invitations. The flags is_actual, is_waitng_private and is_waiting_platoon are the source of the
 * row's state; SetActualState derives actual_state from them and from the user's presence, and
 * SetStateColor turns that into a colour or a blink. Code that changes a flag therefore calls
 * SetStateColor afterwards. A tap first accepts a pending platoon or private invitation through
 * the chat controllers and then selects the row, while OnDenied refuses one and removes the row
 * from its list.
 */
#include "community/UserInfo.h"

#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/PlatoonController.h"
#include "chat/PrivateUserCollection.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "community/UserRelations.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/presentation/Graphic.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
std::string OwnNick() { return platform::Preferences::GetString("pnkn", ""); }

// Accepts digits only, after trimming: " 12 " gives 12, while "-3", "4a" and blank text give no
// value. The limit of nine digits keeps the result at or below 999,999,999, so the int cannot
// overflow.
std::optional<int> WholeNumber(const std::string& text) {
    const std::string t = StringUtils::Trim(text);
    if (t.empty() || t.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Without a platoon controller the answer is false, and rows then keep their colour instead of
// turning busy or offline.
bool CanChangeState() {
    PlatoonController* platoon = PlatoonController::Instance();
    return platoon && platoon->CanChangeState;
}
} // namespace

// For a clan user the name arrives joined with the role, so SetClanUser must split it before
// SetStateColor compares the nick and looks up presence. Only the label gets the neutralised text;
// user_name stays raw because it is the key for lookups.
void UserInfo::Setup(const std::string& _user_name, UserList* _list_of_users, ListType _list_type, bool isClanUser) {
    list_of_users = _list_of_users;
    list_type = _list_type;
    user_name = _user_name;
    if (engine::Text* label = UserNameText.Get()) label->SetText(StringUtils::NeutralizeMarkup(user_name));
    is_clan_user = isClanUser;
    if (is_clan_user) SetClanUser();
    SetStateColor();
}

// Expects the nick, the separator and then the role: the first part replaces user_name and the
// second is stored as the role. With fewer than two parts the role is empty and no badge is lit.
void UserInfo::SetClanUser() {
    const std::string separator = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
    std::vector<std::string> parts = StringUtils::Split(user_name, separator);
    user_name = parts.empty() ? std::string() : parts[0];
    if (engine::Text* label = UserNameText.Get()) label->SetText(StringUtils::NeutralizeMarkup(user_name));
    const std::string role = parts.size() > 1 ? parts[1] : std::string();
    ClanFunction = role;
    UserFunction = role;
    // An empty optional equals none of the IDs below, so a role that is not a number leaves badge
    // null.
    std::optional<int> id = WholeNumber(role);
    engine::SceneObject* badge = nullptr;
    if (id == StaticIdentifiers::GeneralID) badge = GeneralIndicator.Get();
    if (id == StaticIdentifiers::CommanderID) badge = CommanderIndicator.Get();
    if (id == StaticIdentifiers::RecruiterID) badge = RecruitIndicator.Get();
    if (badge) badge->SetActive(true);
}

bool UserInfo::IsOnline() const {
    ChatManager* chat = ChatManager::Instance();
    return chat && chat->UserIsOnline(user_name);
}

// More than a query: for a friend or clan row that is not online it also updates actual_state and
// the colour through SetAsBusy or SetAsOffline. The result tells whether the nick is in the busy
// list, even when SetAsBusy declined to change the row.
bool UserInfo::IsBusy() {
    if (IsOnline()) return false;
    if (list_type != ListType::FriendList && list_type != ListType::ClanList) return false;
    UserRelations* relations = UserRelations::Instance();
    const std::string busy =
        !relations ? std::string() : list_type == ListType::ClanList ? relations->BusyClanMembers : relations->BusyFriends;
    if (StaticIdentifiers::StringContains(busy, StringUtils::Trim(user_name), UserRelations::separate)) {
        SetAsBusy();
        return true;
    }
    SetAsOffline();
    return false;
}

// Reports presence and ignores selection and waiting, but the IsBusy call can repaint the row on
// the way.
std::string UserInfo::GetRealyStatus() {
    if (IsOnline()) return StaticIdentifiers::ONLINE;
    return IsBusy() ? StaticIdentifiers::BUSY : StaticIdentifiers::OFFLINE;
}

// Priority runs from selected through private waiting and platoon waiting down to presence. A
// selected row with a waiting flag is thus ACTUAL and does not blink.
void UserInfo::SetActualState() {
    // Stops the old blink first; SetStateColor starts a new one if the row is still waiting.
    if (actual_state == StaticIdentifiers::PLATOON_WAITING || actual_state == StaticIdentifiers::PRIVATE_WAITING)
        StopBlink();
    if (is_actual) {
        actual_state = StaticIdentifiers::ACTUAL;
        return;
    }
    if (is_waitng_private)
        actual_state = StaticIdentifiers::PRIVATE_WAITING;
    else if (is_waiting_platoon)
        actual_state = StaticIdentifiers::PLATOON_WAITING;
    else
        actual_state = IsOnline() ? StaticIdentifiers::ONLINE : StaticIdentifiers::OFFLINE;
    // Called for its side effect: it can turn the OFFLINE just set into BUSY. Waiting states
    // survive because SetAsBusy and SetAsOffline both return early on them.
    IsBusy();
}

bool UserInfo::IsOwnClanRow() const {
    return list_type == ListType::ClanList && StringUtils::Trim(user_name) == OwnNick();
}

// Alpha is forced to 1, so the alpha of the configured colours has no effect.
void UserInfo::Show(const engine::Color& colour) {
    if (engine::Image* image = Background.Get()) image->color = engine::Color(colour.r, colour.g, colour.b, 1.0f);
}

engine::Color UserInfo::BackgroundColor() const {
    engine::Image* image = Background.Get();
    return image ? image->color : engine::Color::white();
}

void UserInfo::SetStateColor() {
    // The player's own clan row skips presence altogether: it has just two colours, and
    // actual_state is not recomputed here.
    if (IsOwnClanRow()) {
        Show(is_actual ? Actual : MyUserInClan);
        return;
    }
    SetActualState();
    // Comes after the state update, so the state stays current although a black-list row has one
    // colour, selected or not.
    if (list_type == ListType::BlackList) {
        Show(InBlacklist);
        return;
    }
    const std::string& s = actual_state;
    if (s == StaticIdentifiers::ACTUAL)
        Show(Actual);
    else if (s == StaticIdentifiers::ONLINE)
        Show(Online);
    else if (s == StaticIdentifiers::BUSY || s == StaticIdentifiers::OFFLINE) {
        // While state changes are barred the background keeps its previous colour, though
        // actual_state has already been updated.
        if (CanChangeState()) Show(s == StaticIdentifiers::BUSY ? Busy : Offline);
    } else if (s == StaticIdentifiers::PRIVATE_WAITING)
        PlayPrivateAnimation();
    else if (s == StaticIdentifiers::PLATOON_WAITING)
        PlayPlatoonAnimation();
    else
        Show(Offline);
}

// Yields to stronger states. LEFT blocks it too, whereas SetAsOffline lets a LEFT row become
// OFFLINE.
void UserInfo::SetAsBusy() {
    const std::string& s = actual_state;
    if (s == StaticIdentifiers::ONLINE || s == StaticIdentifiers::ACTUAL || s == StaticIdentifiers::PRIVATE_WAITING ||
        s == StaticIdentifiers::PLATOON_WAITING || s == StaticIdentifiers::LEFT)
        return;
    HVDebug::Log("BUSY: " + user_name + "; ACTUAL STATE: " + actual_state);
    UserRelations* relations = UserRelations::Instance();
    if ((relations && relations->HasLeftApplication(user_name)) || !CanChangeState()) return;
    actual_state = StaticIdentifiers::BUSY;
    Show(Busy);
}

void UserInfo::SetAsOffline() {
    const std::string& s = actual_state;
    if (s == StaticIdentifiers::ONLINE || s == StaticIdentifiers::ACTUAL || s == StaticIdentifiers::PRIVATE_WAITING ||
        s == StaticIdentifiers::PLATOON_WAITING)
        return;
    HVDebug::Log("OFFLINE: " + user_name + "; ACTUAL STATE: " + actual_state);
    if (!CanChangeState()) return;
    actual_state = StaticIdentifiers::OFFLINE;
    Show(Offline);
}

// A selected or waiting row keeps its colour but still gets the LEFT state. No flag backs LEFT, so
// the next SetActualState replaces it.
void UserInfo::SetAsLeft() {
    const std::string& s = actual_state;
    if (s != StaticIdentifiers::ACTUAL && s != StaticIdentifiers::PRIVATE_WAITING && s != StaticIdentifiers::PLATOON_WAITING)
        Show(Offline);
    // Must follow the test above: s is a reference to actual_state and would already read LEFT.
    actual_state = StaticIdentifiers::LEFT;
}

// Ignored outside the private list. The flag matters more than the state set here, because
// SetStateColor derives the state anew; clearing the other flag keeps the two kinds of waiting
// exclusive.
void UserInfo::SetPrivateWaiting() {
    if (actual_state == StaticIdentifiers::PRIVATE_WAITING || list_type != ListType::PrivateList) return;
    is_waitng_private = true;
    is_waiting_platoon = false;
    actual_state = StaticIdentifiers::PRIVATE_WAITING;
    SetStateColor();
}

void UserInfo::SetPlatoonWaiting() {
    if (actual_state == StaticIdentifiers::PLATOON_WAITING) return;
    is_waiting_platoon = true;
    is_waitng_private = false;
    actual_state = StaticIdentifiers::PLATOON_WAITING;
    SetStateColor();
}

void UserInfo::StopPrivateWaiting() {
    if (!is_waitng_private) return;
    // Flags are cleared before repainting, otherwise SetStateColor would find the row still
    // waiting and restart the blink.
    ResetWaiting();
    SetStateColor();
}

void UserInfo::StopPlatoonWaiting() {
    if (!is_waiting_platoon) return;
    ResetWaiting();
    SetStateColor();
}

void UserInfo::ResetWaiting() {
    is_waitng_private = false;
    is_waiting_platoon = false;
}

// Emptying the handle makes repeated calls harmless. Both animations call this before starting, so
// a row has at most one blink routine.
void UserInfo::StopBlink() {
    if (blink_.Valid()) StopRoutine(blink_);
    blink_ = {};
}

void UserInfo::PlayPrivateAnimation() {
    StopBlink();
    Show(PrivateColorOne);
    // The first colour is already on screen, so the routine's first step half a second later shows
    // the second.
    is_firs_color = true;
    blink_ = StartRoutine(SwitchColor(true));
}

void UserInfo::PlayPlatoonAnimation() {
    StopBlink();
    Show(PlatoonColorOne);
    is_firs_color = true;
    blink_ = StartRoutine(SwitchColor(false));
}

// Each colour lasts half a second, a full cycle one second. The flag is tested after the wait, so
// once waiting ends the routine stops without painting over the new colour.
engine::Routine UserInfo::SwitchColor(bool privateBlink) {
    for (;;) {
        co_await engine::WaitSeconds(0.5f);
        if (!(privateBlink ? is_waitng_private : is_waiting_platoon)) break;
        const engine::Color& first = privateBlink ? PrivateColorOne : PlatoonColorOne;
        const engine::Color& second = privateBlink ? PrivateColorTwo : PlatoonColorTwo;
        Show(is_firs_color ? second : first);
        is_firs_color = !is_firs_color;
    }
    // The routine is finishing by itself, so the handle is dropped and StopBlink will not try to
    // stop it.
    blink_ = {};
}

// Selecting a row also ends its waiting. is_actual is set after the call to the list, so the
// selection holds even if that call resets this row.
void UserInfo::SetActualItem() {
    ResetWaiting();
    if (UserList* list = list_of_users.Get()) list->SetActualUser(this);
    is_actual = true;
    actual_state = StaticIdentifiers::ACTUAL;
    SetStateColor();
    ShowButtons();
}

// The flag has to be cleared before SetStateColor, which would otherwise derive ACTUAL again.
void UserInfo::ResetActualItem() {
    ResetWaiting();
    is_actual = false;
    SetStateColor();
    HideButtons();
}

// The first tap answers a pending invitation and selects the row, the second deselects it. A
// platoon row stays selected on further taps.
void UserInfo::OnClick() {
    if (!list_of_users) return;
    if (!is_actual) {
        AcceptPlatoon();
        AcceptPrivateRequestOrMessage();
        SetActualItem();
        return;
    }
    if (list_type == ListType::PlatoonList) return;
    ResetActualItem();
    if (IsOwnClanRow()) Show(MyUserInClan);
}

// Accepts only when the open platoon list holds exactly one row, this nick is the recorded inviter
// and the player is neither in a platoon nor its master. With two rows in the list a tap accepts
// nothing.
void UserInfo::AcceptPlatoon() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    PlatoonController* platoon = PlatoonController::Instance();
    if (!panel || !platoon || panel->ActualListType != ListType::PlatoonList) return;
    UserList* current = panel->GetActualListInActualPanel();
    if (!current) return;
    std::vector<UserInfo*> rows = current->GetUsers();
    if (rows.size() != 1) return;
    if (platoon->PlatoonFriendName.empty() || platoon->PlatoonFriendName != user_name) return;
    if (platoon->IsInPlatoon || platoon->IsMaster) return;
    rows.front()->StopPlatoonWaiting();
    // Once set, the check above turns further taps away, so the acceptance is sent once.
    platoon->IsInPlatoon = true;
    platoon->PlayReadyIndicator();
    if (RequestController* requests = RequestController::Instance()) requests->AcceptPlatoonRequest(user_name);
    HideDeniedButton();
}

void UserInfo::AcceptPrivateRequestOrMessage() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    PrivateUserCollection* conversations = PrivateUserCollection::Instance();
    if (!panel || !conversations || panel->ActualListType != ListType::PrivateList) return;
    RequestController* requests = RequestController::Instance();
    // The acceptance can remove records, so each pass looks the nick up afresh.
    if (UserMessages* record = conversations->Find(user_name)) {
        // Records the player started are left out: one's own invitation is for the partner to
        // accept.
        if (!record->Accepted() && !record->ISender()) {
            record->SetAsAccepted();
            if (requests) requests->AcceptPrivateRequest(user_name);
            HideDeniedButton();
        }
    }
    if (UserMessages* record = conversations->Find(user_name)) {
        // A partner who had left is taken back: the mark is cleared and the acceptance is sent for
        // the conversation.
        if (record->Left() && !record->ISender()) {
            record->Left(false);
            if (requests) requests->AcceptPrivateRequest(user_name);
            HideDeniedButton();
        }
    }
    if (conversations->Find(user_name)) {
        conversations->SetAsRead(user_name);
        if (UserListController* area = panel->GetActualChatPanel())
            area->SetMessageContent(conversations->GetMessages(user_name));
    }
}

void UserInfo::OnDenied() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    UserList* current = panel ? panel->GetActualListInActualPanel() : nullptr;
    UserListController* area = panel ? panel->GetActualChatPanel() : nullptr;
    RequestController* requests = RequestController::Instance();
    // A copy, because RemoveUser may drop this row while the calls after it still need the nick.
    const std::string nick = user_name;
    if (list_type == ListType::PlatoonList) {
        if (!nick.empty()) {
            if (requests) requests->SendPlatoonDenied(nick);
            if (current) current->RemoveUser(nick, false);
            if (PlatoonController* platoon = PlatoonController::Instance()) platoon->ResetPlatoonInfo();
            if (current) current->ClearUsers();
            if (area) {
                area->Setup();
                area->SetMessageContent("");
            }
        }
        // Runs even when the nick is empty and nothing was denied, so the player can still leave
        // the platoon list.
        if (area) area->ShowBackButton();
        return;
    }
    if (list_type == ListType::PrivateList && !nick.empty()) {
        if (requests) requests->SendPrivateDenied(nick);
        if (current) current->RemoveUser(nick, false);
        PrivateUserCollection* conversations = PrivateUserCollection::Instance();
        if (conversations) conversations->RemoveUserMessage(nick);
        // Tested after the removal, so denying the last conversation leads to the friend list; a
        // missing collection counts as empty.
        if (area && (!conversations || conversations->UserMessagesList().empty())) area->ShowFriendlist();
    }
}

void UserInfo::ShowButtons() {
    if (UserList* list = list_of_users.Get()) list->ShowButtons();
}

void UserInfo::HideButtons() {
    if (UserList* list = list_of_users.Get()) list->HideButtons();
}

// Goes by the type of the owning list, not the row's own list_type; without a list the button is
// hidden.
void UserInfo::SetButtonDenied() {
    engine::SceneObject* button = DeniedButton.Get();
    UserList* list = list_of_users.Get();
    if (!button) return;
    const bool shown = list && (list->TypeOfList == ListType::PrivateList || list->TypeOfList == ListType::PlatoonList);
    button->SetActive(shown);
}

void UserInfo::HideDeniedButton() {
    if (engine::SceneObject* button = DeniedButton.Get()) button->SetActive(false);
}

void UserInfo::SetAccepted() {
    accepted = true;
    HideDeniedButton();
}

// Applies only in the brigade battle panel and matches nick and role together, so SetClanUser must
// have filled UserFunction first. A failed check changes nothing: an earlier badge stays until
// DeactivateInBattle.
void UserInfo::ActivateInBattle() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    UserListController* area = panel ? panel->GetActualChatPanel() : nullptr;
    if (!area || area->ThisChatPanel != ActualChatPanel::BrigadeBattle) return;
    BrigadeBattlesController* wars = BrigadeBattlesController::Instatce();
    if (!wars || !wars->UserContainsInBrigadeBattle(user_name, UserFunction)) return;
    if (engine::SceneObject* badge = BrigadeBattleIdentificator.Get()) badge->SetActive(true);
    InBrigadeWar = true;
    HVDebug::Log(user_name + " ACTIVATED IN BRIGADE WAR");
}

void UserInfo::DeactivateInBattle() {
    if (engine::SceneObject* badge = BrigadeBattleIdentificator.Get()) badge->SetActive(false);
    InBrigadeWar = false;
}

} // namespace zv
