/*
 * Exchanges short separator-joined texts with other players' clients to run private chats,
 * platoons, clan membership and brigade wars. Outgoing methods build such a text, in many cases
 * starting with the player's own nick, and give it to ChatManager. Incoming ones split the text,
 * check whom it is for and whether it fits the present state, and only then change the panels and
 * paste a system line. What is pending between a question and its answer is held in
 * PlatoonController, PrivateUserCollection, PendingEraChecks, ClanJoinRequests and
 * AwaitingBrigadeLists, so an answer counts only after its question has been noted there. Several
 * clan and war signals are also judged by the role their sender has in a member list held here.
 */
#include "chat/RequestController.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "chat/PlatoonController.h"
#include "chat/PrivateUserCollection.h"
#include "chat/StaticIdentifiers.h"
#include "backend/BackEndManager.h"
#include "community/BrigadeBattlesController.h"
#include "community/ClanManager.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "community/UserMessages.h"
#include "community/UserRelations.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
struct State {
    engine::Ref<RequestController> instance;
};
State state;
// The comma operator runs the registration while the statics are initialised and leaves true as
// the value. The hook puts an empty state in place, so no stored instance outlives a reset.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

RequestController* RequestController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    RequestController* found = object ? object->GetComponent<RequestController>() : nullptr;
    // Only a hit is stored. While the scene object is absent each call searches again, so the
    // controller is found as soon as it exists.
    if (found) state.instance = found;
    return found;
}

void RequestController::Awake() { state.instance = this; }

void RequestController::OnDestroy() {
    // Clears the stored reference only if it still names this object; a newer instance that has
    // already stored itself stays in place.
    if (state.instance.Get() == this) state.instance = {};
}

namespace {
// Both ends of a signal must use the same separator. Private requests are split at kPrivate and
// platoon signals at kPlatoon, while private messages, clan notices and war entries use kLogin.
const std::string kPlatoon = StaticIdentifiers::PLATOON_SEPARATOR;
const std::string kPrivate = StaticIdentifiers::PRIVATE_SEPARATOR;
const std::string kLogin = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
constexpr const char* kOrange = RequestController::SystemColour;

// Read from the preferences on each call, so a changed nick counts from the next signal on.
// Without a stored nick it is an empty string.
std::string MyNick() { return platform::Preferences::GetString("pnkn", ""); }
ChatManager* Chat() { return ChatManager::Instance(); }
PlatoonController* Platoon() { return PlatoonController::Instance(); }
PrivateUserCollection* Conversations() { return PrivateUserCollection::Instance(); }
// The panel can be missing, for example outside the menu, so callers of this and of ActualList
// have to test for null before using the result.
UserListController* ActualPanel() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    return panel ? panel->GetActualChatPanel() : nullptr;
}
UserList* ActualList() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    return panel ? panel->GetActualListInActualPanel() : nullptr;
}
bool PanelOpen() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    return panel && panel->ShowNow();
}
// The pointer to member picks which of the inbox counters grows, so one function serves private,
// platoon and war news. An open panel counts nothing, because the player already has the chat in
// front of him. The total is set after the increment so that it includes the new item.
void CountUnread(int NotificationController::*counter) {
    if (PanelOpen()) return;
    NotificationController* inbox = NotificationController::Instance();
    if (!inbox) return;
    ++(inbox->*counter);
    inbox->SetNotificationCount();
}

// A received request's pieces, split as they arrive: sender, target and the optional third.
struct Request {
    std::string sender;
    std::string target;
    // Empty when no third piece was asked for, and also when the piece itself is empty.
    std::string third;
    // Set only when enough pieces arrived. ForMe turns down a request without it, so a cut-off
    // signal is never acted on with half of its fields.
    bool complete = false;
};
// Splits "ann", separator, "bob" into sender ann and target bob. With withThird a text of two
// pieces is incomplete and comes back with all fields empty. Pieces beyond those asked for are
// ignored.
Request Read(const std::string& text, const std::string& separator, bool withThird) {
    std::vector<std::string> pieces = StringUtils::Split(text, separator);
    Request r;
    if (pieces.size() < (withThird ? 3u : 2u)) return r;
    r.sender = pieces[0];
    r.target = pieces[1];
    if (withThird) r.third = pieces[2];
    r.complete = true;
    return r;
}
// The request is for me and, where the blacklist applies, from a sender it lets through.
bool ForMe(const Request& r, bool blacklist = true) {
    // The nick is compared exactly, without trimming. The tests run from left to right, so the
    // blacklist is asked only about complete signals addressed to this player; CheckBlacklist is
    // true for a sender who may pass.
    return r.complete && r.target == MyNick() && (!blacklist || UserRelations::CheckBlacklist(r.sender));
}
// A peer may only act on the platoon it is part of; anything else is dropped with a reason.
bool Refused(const char* operation, const std::string& sender, const std::string& why) {
    HVDebug::LogWarning(std::string(operation) + " from '" + sender + "' dropped: " + why);
    // The result is constant, so a caller can log and leave in one expression: IsPlatoonPartner
    // negates it to get its own false.
    return true;
}
bool IsPlatoonPartner(const char* operation, const std::string& sender) {
    PlatoonController* platoon = Platoon();
    // An empty PlatoonFriendName means that there is neither a platoon nor a pending invitation.
    // It is tested on its own because an empty sender would otherwise equal it.
    if (!platoon || platoon->PlatoonFriendName.empty() || platoon->PlatoonFriendName != sender)
        return !Refused(operation, sender, "not the platoon partner or pending invitee");
    return true;
}
} // namespace

// The handlers call this before their checks, so HandedSignals also lists signals that were
// refused afterwards.
void RequestController::Trace(const char* operation, const std::string& text) { HandedSignals.push_back({operation, text}); }

// ---- outgoing

void RequestController::SendPrivateRequest(const std::string& nick) {
    ChatPanelController* panel = ChatPanelController::Instatce();
    // With private chat disabled the method leaves before the request is recorded, so Requests
    // does not list it. A missing panel does not hold the request back.
    if (panel && panel->privateChatDisabled) return;
    Requests.push_back("SendPrivateRequest:" + nick);
    // The order is own nick, then the addressee. Read on the receiving side takes the first piece
    // as sender and the second as target, so swapping them would make the receiver drop the
    // signal.
    if (ChatManager* chat = Chat()) chat->RPC_SendPrivateRequest(MyNick() + kPrivate + nick);
}

void RequestController::AcceptPrivateRequest(const std::string& nick) {
    Requests.push_back("AcceptPrivateRequest:" + nick);
    if (ChatManager* chat = Chat()) chat->RPC_IamActualInPrivateChat(MyNick() + kPrivate + nick);
}

void RequestController::SendPrivateDenied(const std::string& nick) {
    Requests.push_back("SendPrivateDenied:" + nick);
    if (ChatManager* chat = Chat()) chat->RPC_SendPrivateDenied(MyNick() + kPrivate + nick);
}

void RequestController::LeftFromPrivateChat(const std::string& nick) {
    Requests.push_back("LeftFromPrivateChat:" + nick);
    if (ChatManager* chat = Chat()) chat->RPC_IDisconnectFromPrivateChat(MyNick() + kPrivate + nick);
}

void RequestController::SendPlatoonRequest(const std::string& nick) {
    Requests.push_back("SendPlatoonRequest:" + nick);
    if (ChatManager* chat = Chat()) chat->RPC_SendPlatoonRequest(MyNick() + kPlatoon + nick);
}

void RequestController::AcceptPlatoonRequest(const std::string& nick) {
    Requests.push_back("AcceptPlatoonRequest:" + nick);
    if (ChatManager* chat = Chat()) {
        // The acceptance goes out before this client reconnects. The inviter reconnects in turn in
        // UserAcceptedPlatoonRequest, once the acceptance has reached him.
        chat->RPC_IamActualInPlatoonChat(MyNick() + kPlatoon + nick);
        chat->ReconnectToPlatoon();
    }
    // The line is pasted 0.2 seconds later into whatever panel is the current one by then, not
    // into the one that was current when the player accepted.
    StartRoutine(PostPasteSystemMessage(0.2f));
}

void RequestController::SendPlatoonDenied(const std::string& nick) {
    Requests.push_back("SendPlatoonDenied:" + nick);
    if (ChatManager* chat = Chat()) chat->RPC_SendPlatoonDenied(MyNick() + kPlatoon + nick);
}

void RequestController::LeftFromPlatoonChat(const std::string& nick) {
    Requests.push_back("LeftFromPlatoonChat:" + nick);
    if (ChatManager* chat = Chat()) chat->RPC_IDisconnectFromPlatoonChat(MyNick() + kPlatoon + nick);
}

void RequestController::SendNotAcceptPlatoon() {
    PlatoonController* platoon = Platoon();
    // Without a partner name there is nobody to answer and nothing to reset.
    if (!platoon || platoon->PlatoonFriendName.empty()) return;
    // The signal is built before ResetPlatoonInfo because it needs PlatoonFriendName. The reset
    // follows even when there is no chat connection, so the pending invitation ends on this side
    // in any case.
    if (ChatManager* chat = Chat()) chat->RPC_NotAccept(MyNick() + kPlatoon + platoon->PlatoonFriendName);
    platoon->ResetPlatoonInfo();
}

void RequestController::SendIWaitingForPlatoonAccept(const std::string& inviter) {
    // Answers a further inviter while a partner name is held but the platoon is not formed yet.
    // RecievePlatoonRequest chooses between this and SendIAmInPlatoon by IsInPlatoon.
    if (ChatManager* chat = Chat()) chat->RPC_IHavePlatoonRequest(MyNick() + kPlatoon + inviter);
}

void RequestController::SendIAmInPlatoon(const std::string& inviter) {
    if (ChatManager* chat = Chat()) chat->RPC_IBusyForPlatoonRequest(MyNick() + kPlatoon + inviter);
}

void RequestController::SetReady() {
    Requests.push_back("SetReady:");
    PlatoonController* platoon = Platoon();
    // Three pieces: own nick, partner, readiness. UserSendReadyInfo asks for all three, so leaving
    // one out would make the partner's client ignore the signal.
    if (ChatManager* chat = Chat(); chat && platoon)
        chat->RPC_SendReadyInfo(MyNick() + kPlatoon + platoon->PlatoonFriendName + kPlatoon + StaticIdentifiers::I_AM_READY);
}

void RequestController::SetNotReady() {
    Requests.push_back("SetNotReady:");
    PlatoonController* platoon = Platoon();
    if (ChatManager* chat = Chat(); chat && platoon)
        chat->RPC_SendReadyInfo(MyNick() + kPlatoon + platoon->PlatoonFriendName + kPlatoon +
                                StaticIdentifiers::I_AM_NOT_READY);
}

void RequestController::SetNonCorrectVersion(const std::string& inviter) {
    // Tells an inviter that the version in his request differs from this client's. No partner name
    // is stored for him, so this player stays free for other invitations.
    if (ChatManager* chat = Chat()) chat->RPC_SetNonCorrectVersion(MyNick() + kPlatoon + inviter);
}

void RequestController::SendCheckPlatoon(const std::string& nick) {
    const std::string signal = MyNick() + kPlatoon + nick;
    HVDebug::Log("SendCheckPlatoon " + signal);
    if (ChatManager* chat = Chat()) chat->RPC_SendCheckPlatoon(signal);
}

void RequestController::SendMyCheckPlatoon(const std::string& asker) {
    // The third piece is the team friend this client holds. When bob asks and it says "bob", his
    // GetCheckPlatoon finds his own nick there and sets CanAlreadyJoin; with another name or an
    // empty one the flag becomes false.
    if (ChatManager* chat = Chat()) chat->RPC_SendMyCheckPlatoon(MyNick() + kPlatoon + asker + kPlatoon + TeamPlay::TeamFriend());
}

void RequestController::SendPrivateMessage(const std::string& target, const std::string& text) {
    // Joined with kLogin, not with the separator of private requests. RecievePrivateMessage splits
    // at the same one and expects sender, target and text in this order.
    if (ChatManager* chat = Chat()) chat->RPC_SendPrivateMessage(MyNick() + kLogin + target + kLogin + text);
}

void RequestController::SendPlatoonMessage(const std::string& text) {
    Requests.push_back("SendPlatoonMessage:" + text);
    // Carries only the writer's nick and the text; unlike a private message it names no addressee.
    if (ChatManager* chat = Chat()) chat->SendPlatoonMessageToBackend(MyNick() + kPlatoon + text);
}

void RequestController::PasteSystemMessage(const std::string& text, const std::string& colour) {
    UserListController* area = ActualPanel();
    // Without a current panel the line is not kept for later; it goes to the log only.
    if (!area) {
        HVDebug::LogWarning("No chat panel for the system line: " + text);
        return;
    }
    area->AddSystemMessage(text, colour);
}

engine::Routine RequestController::PostPasteSystemMessage(float delay) {
    co_await engine::WaitSeconds(delay);
    PasteSystemMessage("you are now in platoon", kOrange);
}

void RequestController::SendILeftFromApp() {
    ++LeftFromAppSent;
    if (ChatManager* chat = Chat()) chat->RPC_SendILeftFromApp(MyNick());
}

void RequestController::SendRefreshClan(const std::string& members) {
    SentRefreshClan.push_back(members);
    if (ChatManager* chat = Chat()) chat->RPC_SendRefreshClanUsers(members);
    HVDebug::Log("SendRefreshClan", members);
}

void RequestController::SendILeaveFromClan(const std::string& clanName) {
    // The text is stored first and sent from the list, so the record and the signal cannot differ.
    SentILeaveFromClan.push_back(MyNick() + kLogin + clanName);
    if (ChatManager* chat = Chat()) chat->RPC_SendILeaveFromClan(SentILeaveFromClan.back());
    HVDebug::Log("SendILeaveFromClan", clanName);
}

void RequestController::SendExclusionFromClan(const std::string& nick) {
    ClanManager* clan = ClanManager::Instance();
    // The name must be that of the loaded clan, since the receiver compares it with his own clan
    // in GetExclusionFromClan. With no clan manager or a blank name nothing is sent, and the
    // player sees the error line instead.
    const std::string clanName = clan ? StringUtils::Trim(clan->ClanNameString) : std::string();
    if (clanName.empty()) {
        PasteSystemMessage("error, your exclusion has not been sent", kOrange);
        return;
    }
    // The first piece here is the player being excluded, not the sender as in the private and
    // platoon signals. The receiver learns the sender from a separate argument.
    if (ChatManager* chat = Chat()) chat->RPC_SendExclusionFromClan(nick + kLogin + clanName);
    PasteSystemMessage("clan exclusion has been sent", kOrange);
}

// ---- indicators

namespace {
// Writes the mark's state and its playing flag; false without a mark in the scene.
bool SetMark(const engine::Ref<engine::Animator>& indicator, bool& playing, bool play) {
    // Without a mark the playing flag keeps its value. The Play methods use the false result to
    // leave out the timer, as there would be nothing to stop.
    if (!indicator) return false;
    indicator->SetInteger(RequestController::STATE_NAME, play ? RequestController::PLAY : RequestController::STOP);
    playing = play;
    return true;
}
} // namespace

void RequestController::PlayPrivateIndicator() {
    if (SetMark(PrivateIndicator, PrivateIndicatorIsPlaying, true)) StartRoutine(StopPrivateIndicatorWithDelay());
}
void RequestController::StopPrivateIndicator() { SetMark(PrivateIndicator, PrivateIndicatorIsPlaying, false); }
void RequestController::PlayPlatoonIndicator() {
    // The timer started here also declines an invitation left unanswered, so the timed decline
    // depends on a platoon mark being in the scene.
    if (SetMark(PlatoonIndicator, PlatoonIndicatorIsPlaying, true)) StartRoutine(StopPlatoonIndicatorWithDelay());
}
void RequestController::StopPlatoonIndicator() { SetMark(PlatoonIndicator, PlatoonIndicatorIsPlaying, false); }
void RequestController::PlayBrigadeWarIndicator() {
    if (SetMark(BrigadeWarIndicator, BrigadeWarIndicatorIsPlaying, true)) StartRoutine(StopBrigadeWarIndicatorWithDelay());
}
void RequestController::StopBrigadeWarIndicator() { SetMark(BrigadeWarIndicator, BrigadeWarIndicatorIsPlaying, false); }

engine::Routine RequestController::StopPrivateIndicatorWithDelay() {
    co_await engine::WaitSeconds(static_cast<float>(IndicatorWaitingInSeconds));
    // The mark may have been stopped during the wait; then there is nothing left to do.
    if (PrivateIndicatorIsPlaying) StopPrivateIndicator();
}

engine::Routine RequestController::StopPlatoonIndicatorWithDelay() {
    co_await engine::WaitSeconds(static_cast<float>(IndicatorWaitingInSeconds));
    // Stopping the mark before the time is up is what cancels the timed decline: the flag is false
    // by then and the routine ends here.
    if (!PlatoonIndicatorIsPlaying) co_return;
    StopPlatoonIndicator();
    // Only an invitation still pending is declined: an accepted platoon would otherwise end here.
    PlatoonController* platoon = Platoon();
    // The partner name is still set for an invitation that nobody answered, and
    // SendNotAcceptPlatoon uses it as the address before it resets the platoon.
    if (platoon && !platoon->IsInPlatoon) SendNotAcceptPlatoon();
}

engine::Routine RequestController::StopBrigadeWarIndicatorWithDelay() {
    co_await engine::WaitSeconds(static_cast<float>(IndicatorWaitingInSeconds));
    if (BrigadeWarIndicatorIsPlaying) StopBrigadeWarIndicator();
}

// ---- rows and panels

void RequestController::SetAsHasPrivateRequest(const std::string& nick) {
    PrivateUserCollection* conversations = Conversations();
    // Done before the panel test, so a conversation its partner had left is updated even when
    // there is no chat panel.
    if (conversations && conversations->IsLeft(nick)) conversations->SetAcceptAfterLeft(nick);
    UserListController* area = ActualPanel();
    if (!area) return;
    // Reached only with a current panel, and CountUnread skips an open one. The count therefore
    // grows when the panel exists but is not shown.
    CountUnread(&NotificationController::NewPrivateNotification);
    if (area->ThisChatPanel == ActualChatPanel::Private)
        SetPrivateRequestInPrivatePanel(nick);
    else
        SetPrivateRequestOutOfPrivatePanel(nick);
    // Comes after both branches because each of them calls OpenConversation, which may only just
    // have created the conversation that is marked here.
    if (conversations && !conversations->UserMessagesList().empty()) conversations->SetAsNewMessage(nick);
}

namespace {
void OpenConversation(const std::string& nick) {
    PrivateUserCollection* conversations = Conversations();
    // A conversation that already exists is kept with its messages; only an unknown nick gets a
    // new one, limited to MaxMessages.
    if (conversations && !conversations->UserExist(nick))
        conversations->AddUserMessage(UserMessages(nick, StaticIdentifiers::MaxMessages, false, false));
}
} // namespace

void RequestController::SetPrivateRequestInPrivatePanel(const std::string& nick) {
    OpenConversation(nick);
    UserListController* area = ActualPanel();
    UserList* list = ActualList();
    if (!area || !list) return;
    // The private panel can be showing another of its lists. Then the mark points to the request;
    // with the private list in view a refresh is enough to bring up the new row.
    if (list->TypeOfList != ListType::PrivateList)
        PlayPrivateIndicator();
    else
        area->RefreshActualList();
}

void RequestController::SetPrivateRequestOutOfPrivatePanel(const std::string& nick) {
    OpenConversation(nick);
    // The private panel is not the current one, so the mark plays whatever list is in view.
    PlayPrivateIndicator();
    if (UserListController* area = ActualPanel()) area->RefreshActualList();
}

void RequestController::SetAsHasPlatoonRequest(const std::string& nick) {
    UserListController* area = ActualPanel();
    // Both branches below store the inviter in PlatoonFriendName, which from then on makes the
    // invitation pending. Without a current panel neither runs and no invitation becomes pending.
    if (!area) return;
    CountUnread(&NotificationController::NewPlatoonNotification);
    if (area->ThisChatPanel == ActualChatPanel::Platoon)
        SetPlatoonRequestInPlatoonPanel(nick);
    else
        SetPlatoonRequestOutOfPlatoonPanel(nick);
}

void RequestController::SetPlatoonRequestInPlatoonPanel(const std::string& nick) {
    // Stored before the list is shown and refreshed, so both already work with the inviter's name.
    // No mark is played on this path, so no timed decline is started either.
    if (PlatoonController* platoon = Platoon()) platoon->PlatoonFriendName = nick;
    if (UserListController* area = ActualPanel()) {
        area->ShowPlatoonList();
        area->RefreshActualList();
    }
}

void RequestController::SetPlatoonRequestOutOfPlatoonPanel(const std::string& nick) {
    // Must be set before the mark plays: the timer started with it declines the invitation to
    // whoever is named here. RecievePlatoonRequest also reads the name to tell a free player from
    // an engaged one.
    if (PlatoonController* platoon = Platoon()) platoon->PlatoonFriendName = nick;
    PlayPlatoonIndicator();
    if (UserListController* area = ActualPanel()) area->RefreshActualList();
}

void RequestController::SetAsAcceptedPrivateRequest(const std::string& nick) {
    UserList* list = ActualList();
    if (list && list->TypeOfList == ListType::PrivateList) list->SetUserAsAccepted(nick);
}

void RequestController::SetAsAcceptedPlatoonRequest(const std::string& nick) {
    UserListController* area = ActualPanel();
    if (!area) return;
    // Both branches mark the platoon as formed and play the ready indicator. The first also
    // updates the partner's row, which makes sense only while the platoon panel is the current
    // one.
    if (area->ThisChatPanel == ActualChatPanel::Platoon)
        SetAsAcceptedPlatoonRequestInPlatoon(nick);
    else
        SetAsAcceptedPlatoonRequestOutPlatoon(nick);
}

void RequestController::SetAsAcceptedPlatoonRequestInPlatoon(const std::string&) {
    PlatoonController* platoon = Platoon();
    if (!platoon) return;
    // Set before the rows are looked at, so the platoon counts as formed even when another list is
    // in view and the method leaves early.
    platoon->IsInPlatoon = true;
    platoon->PlayReadyIndicator();
    UserList* list = ActualList();
    if (!list || list->TypeOfList != ListType::PlatoonList) return;
    std::vector<UserInfo*> rows = list->GetUsers();
    // The row is changed without comparing nicks, so it has to be the only one. With none or
    // several the rows stay as they are.
    if (rows.size() != 1) return;
    rows.front()->StopPlatoonWaiting();
    rows.front()->SetActualItem();
    rows.front()->HideDeniedButton();
}

void RequestController::SetAsAcceptedPlatoonRequestOutPlatoon(const std::string&) {
    PlatoonController* platoon = Platoon();
    if (!platoon) return;
    platoon->IsInPlatoon = true;
    platoon->PlayReadyIndicator();
}

void RequestController::DeleteLeftUserFromPrivate(const std::string& nick) {
    Trace("DeleteLeftUserFromPrivate", nick);
    if (PrivateUserCollection* conversations = Conversations()) {
        // The conversation is marked rather than removed, whatever the method name suggests.
        conversations->SetAsLeft(nick);
        conversations->SetAsSender(nick);
    }
}

void RequestController::DeleteLeftUserFromPlatoon(const std::string& nick) {
    PlatoonController* platoon = Platoon();
    UserListController* area = ActualPanel();
    UserList* list = ActualList();
    // Works only with a partner name, a current panel and a list of exactly one row. Otherwise
    // nothing changes, so a list holding several players is not emptied by a partner's signal.
    if (!platoon || platoon->PlatoonFriendName.empty() || !area || !list || list->GetUsers().size() != 1) return;
    platoon->ResetPlatoonInfo();
    list->RemoveUser(nick, false);
    list->ClearUsers();
    area->Setup();
    area->SetMessageContent("");
}

// Passes the readiness on as it was received; the upper-case form made in UserSendReadyInfo is for
// display only.
void RequestController::SetReadyInfo(const std::string& nick, const std::string& readiness) {
    if (PlatoonController* platoon = Platoon()) platoon->SetPlatoonReady(nick, readiness);
}

// ---- incoming

void RequestController::RecievePrivateRequest(const std::string& text) {
    PrivateRequests.push_back(text);
    if (text.empty()) return;
    const Request r = Read(text, kPrivate, false);
    if (!ForMe(r)) return;
    PrivateUserCollection* conversations = Conversations();
    // Three outcomes: a sender without a conversation is shown as a new invitation, one whose
    // conversation is already accepted is answered with an acceptance without asking the player
    // again, and one still waiting for a decision causes nothing, so repeated requests do not
    // repeat the line.
    if (!conversations || !conversations->UserExist(r.sender)) {
        SetAsHasPrivateRequest(r.sender);
        PasteSystemMessage("player " + r.sender + " invited you to private chat", kOrange);
    } else if (conversations->IsAccepted(r.sender)) {
        AcceptPrivateRequest(r.sender);
    }
}

void RequestController::RecievePrivateMessage(const std::string& text) {
    PrivateMessages.push_back(text);
    HVDebug::Log("RecievePrivateMessage: " + text);
    if (text.empty()) return;
    const Request r = Read(text, kLogin, true);
    if (!ForMe(r)) return;
    PrivateUserCollection* conversations = Conversations();
    if (!conversations) return;
    // A message from an unknown sender is first treated as a request, so that a conversation is
    // opened for it. The text is rebuilt with kPrivate because the request handler splits there,
    // and r.target equals this player's nick after ForMe, so the rebuilt request passes the same
    // check.
    if (!conversations->UserExist(r.sender)) RecievePrivateRequest(r.sender + kPrivate + r.target);
    CountUnread(&NotificationController::NewPrivateNotification);
    conversations->AddMessage(r.sender, r.third, false);
    // The panel is told last, when the message is already in the conversation.
    if (ChatPanelController* panel = ChatPanelController::Instatce()) panel->GetPrivateMessage(r.sender);
}

void RequestController::RecievePlatoonRequest(const std::string& text) {
    PlatoonRequests.push_back(text);
    HVDebug::Log("RecievePlatoonRequest:" + text);
    if (text.empty()) return;
    // The third piece is the inviter's version; a request that arrives without one is incomplete
    // and is dropped by ForMe.
    const Request r = Read(text, kPlatoon, true);
    if (!ForMe(r)) return;
    PlatoonController* platoon = Platoon();
    if (!platoon) return;
    // With no partner name the invitation is considered. With "bob" stored and IsInPlatoon true
    // the inviter gets SendIAmInPlatoon; with "bob" stored and IsInPlatoon false he gets
    // SendIWaitingForPlatoonAccept. In both of these cases the stored partner is left alone.
    if (platoon->PlatoonFriendName.empty()) {
        // The version is compared only for a free player, as an engaged one turns the inviter down
        // anyway. It has to match exactly, and a mismatch leaves PlatoonFriendName empty.
        if (r.third != AppConstant::VersionCommCenter) {
            SetNonCorrectVersion(r.sender);
            return;
        }
        SetAsHasPlatoonRequest(r.sender);
        PasteSystemMessage("player " + r.sender + " invited you to platoon", kOrange);
    } else if (platoon->IsInPlatoon) {
        SendIAmInPlatoon(r.sender);
    } else {
        SendIWaitingForPlatoonAccept(r.sender);
    }
}

void RequestController::UserAcceptedPrivateRequest(const std::string& text) {
    Trace("UserAcceptedPrivateRequest", text);
    const Request r = Read(text, kPrivate, false);
    if (text.empty() || !ForMe(r)) return;
    PrivateUserCollection* conversations = Conversations();
    const UserMessages* conversation = conversations ? conversations->Find(r.sender) : nullptr;
    // An acceptance counts only for a conversation in which this player is the sender and which is
    // not accepted yet. One that nobody asked for, or one that comes after the conversation is
    // accepted, is logged and dropped.
    if (!conversation || !conversation->ISender() || conversation->Accepted()) {
        Refused("UserAcceptedPrivateRequest", r.sender, "no private request of this player waits for it");
        return;
    }
    SetAsAcceptedPrivateRequest(r.sender);
    PasteSystemMessage("player " + r.sender + " accepted your request to private chat", kOrange);
}

void RequestController::AcceptPrivateDenied(const std::string& text) {
    Trace("AcceptPrivateDenied", text);
    const Request r = Read(text, kPrivate, false);
    if (text.empty() || !ForMe(r)) return;
    PrivateUserCollection* conversations = Conversations();
    // There must be a conversation to mark as left. A denial from somebody without one would
    // otherwise still print its line.
    if (!conversations || !conversations->UserExist(r.sender)) {
        Refused("AcceptPrivateDenied", r.sender, "no conversation with this player");
        return;
    }
    DeleteLeftUserFromPrivate(r.sender);
    PasteSystemMessage("denied", kOrange);
}

void RequestController::UserLeftFromPrivateChat(const std::string& text) {
    Trace("UserLeftFromPrivateChat", text);
    const Request r = Read(text, kPrivate, false);
    if (text.empty() || !ForMe(r)) return;
    PrivateUserCollection* conversations = Conversations();
    if (!conversations || !conversations->UserExist(r.sender)) {
        Refused("UserLeftFromPrivateChat", r.sender, "no conversation with this player");
        return;
    }
    DeleteLeftUserFromPrivate(r.sender);
    PasteSystemMessage("player " + r.sender + " has left this private chat", kOrange);
}

void RequestController::UserAcceptedPlatoonRequest(const std::string& text) {
    Trace("UserAcceptedPlatoonRequest", text);
    const Request r = Read(text, kPlatoon, false);
    if (text.empty() || !ForMe(r)) return;
    PlatoonController* platoon = Platoon();
    // All four conditions describe one state: this client invited, the platoon is not formed, and
    // the answer comes from the very player invited. Without the name test any player who sent an
    // acceptance could be taken for the partner; once IsInPlatoon is true a repeated acceptance is
    // dropped here.
    if (!platoon || !platoon->IsMaster || platoon->IsInPlatoon || platoon->PlatoonFriendName != r.sender) {
        Refused("UserAcceptedPlatoonRequest", r.sender, "not the player this client invited and waits for");
        return;
    }
    SetAsAcceptedPlatoonRequest(r.sender);
    PasteSystemMessage("player " + r.sender + " accepted your request to platoon", kOrange);
    // Comes after the platoon has been marked as formed; it is the inviter's half of the reconnect
    // that AcceptPlatoonRequest does on the other side.
    if (ChatManager* chat = Chat()) chat->ReconnectToPlatoon();
}

namespace {
// The partner's answers that end the platoon or the pending request, each with its line.
void EndPlatoonFrom(RequestController& requests, const char* operation, const std::string& text, bool blacklist,
                    const std::function<std::string(const std::string&)>& line) {
    const Request r = Read(text, kPlatoon, false);
    if (text.empty() || !ForMe(r, blacklist)) return;
    // This test has to stand before the removal: DeleteLeftUserFromPlatoon resets the platoon
    // without comparing the nick with the partner, so a stranger's signal would end it.
    if (!IsPlatoonPartner(operation, r.sender)) return;
    requests.DeleteLeftUserFromPlatoon(r.sender);
    // The wording is made only now, from a sender that has passed the checks, so a dropped signal
    // prints nothing.
    RequestController::PasteSystemMessage(line(r.sender), kOrange);
}
} // namespace

void RequestController::AcceptPlatoonDenied(const std::string& text) {
    Trace("AcceptPlatoonDenied", text);
    // The blacklist is switched off for a denial. If the invited player is on it, his answer must
    // still get through, or the request would stay pending with his name in it.
    EndPlatoonFrom(*this, "AcceptPlatoonDenied", text, false, [](const std::string&) { return std::string("denied"); });
}

void RequestController::UserLeftFromPlatoonChat(const std::string& text) {
    Trace("UserLeftFromPlatoonChat", text);
    EndPlatoonFrom(*this, "UserLeftFromPlatoonChat", text, true,
                   [](const std::string& s) { return "player " + s + " has left this platoon"; });
}

void RequestController::UserNotAcceptPlatoon(const std::string& text) {
    Trace("UserNotAcceptPlatoon", text);
    EndPlatoonFrom(*this, "UserNotAcceptPlatoon", text, true,
                   [](const std::string& s) { return "player " + s + " not accepted your request to platoon"; });
}

void RequestController::UserIsBusyForPlatoon(const std::string& text) {
    Trace("UserIsBusyForPlatoon", text);
    EndPlatoonFrom(*this, "UserIsBusyForPlatoon", text, true,
                   [](const std::string& s) { return "player " + s + " is already invited"; });
}

void RequestController::UserWaitingForPlatoonAccept(const std::string& text) {
    Trace("UserWaitingForPlatoonAccept", text);
    EndPlatoonFrom(*this, "UserWaitingForPlatoonAccept", text, true,
                   [](const std::string& s) { return "player " + s + " joined another platoon"; });
}

void RequestController::RecieveNonCorrectVersion(const std::string& text) {
    Trace("RecieveNonCorrectVersion", text);
    EndPlatoonFrom(*this, "RecieveNonCorrectVersion", text, true,
                   [](const std::string&) { return std::string("player had different version or era"); });
}

void RequestController::UserSendReadyInfo(const std::string& text) {
    Trace("UserSendReadyInfo", text);
    const Request r = Read(text, kPlatoon, true);
    if (text.empty() || !ForMe(r)) return;
    PlatoonController* platoon = Platoon();
    // Readiness counts only in a formed platoon. A pending invitee has the right name too, but
    // IsInPlatoon is still false for him.
    if (!platoon || !platoon->IsInPlatoon || platoon->PlatoonFriendName != r.sender) {
        Refused("UserSendReadyInfo", r.sender, "not the partner of the platoon");
        return;
    }
    std::string shown = r.third;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which plain char can hold for bytes outside ASCII.
    for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    PasteSystemMessage("player " + r.sender + " is " + shown, kOrange);
    // Gets the text as received, not the upper-case copy, so the readiness identifier reaches
    // PlatoonController unchanged.
    SetReadyInfo(r.sender, r.third);
}

void RequestController::AcceptCheckPlatoon(const std::string& text) {
    Trace("AcceptCheckPlatoon", text);
    const Request r = Read(text, kPlatoon, false);
    if (text.empty() || !ForMe(r)) return;
    SendMyCheckPlatoon(r.sender);
}

void RequestController::GetCheckPlatoon(const std::string& text) {
    Trace("GetCheckPlatoon", text);
    const Request r = Read(text, kPlatoon, true);
    if (text.empty() || !ForMe(r)) return;
    PlatoonController* platoon = Platoon();
    // An answer is awaited only while IsSynchro is false and a team friend is set, and only from
    // that friend. The test for an empty friend keeps an empty sender from matching.
    if (!platoon || platoon->IsSynchro || TeamPlay::TeamFriend().empty() || r.sender != TeamPlay::TeamFriend()) {
        Refused("GetCheckPlatoon", r.sender, "no platoon check to this player waits for an answer");
        return;
    }
    platoon->CanAlreadyJoin = MyNick() == StringUtils::Trim(r.third);
    // Closes the check: a second answer finds IsSynchro true and is refused, so it cannot change
    // CanAlreadyJoin.
    platoon->IsSynchro = true;
}

void RequestController::MyFriendHasLeftFromApp(const std::string& text) {
    Trace("MyFriendHasLeftFromApp", text);
    // The whole text is the nick of the player who left. There is no target piece, so ForMe cannot
    // be used and the blacklist is asked directly.
    const std::string nick = StringUtils::Trim(text);
    if (nick.empty() || !UserRelations::CheckBlacklist(nick)) return;
    // A nick is added once, however often the signal comes. Without UserRelations only the
    // bookkeeping is skipped; the rows below are still marked.
    if (UserRelations* relations = UserRelations::Instance(); relations && !relations->HasLeftApplication(nick))
        relations->leftUsers.push_back(nick);
    ChatPanelController* panel = ChatPanelController::Instatce();
    UserList* list = panel ? panel->GetActualListInActualPanel() : nullptr;
    // Rows are marked only while the friend list is in view. For the other lists the entry in
    // leftUsers is all that remains of the signal.
    if (!list || list->TypeOfList != ListType::FriendList) return;
    for (UserInfo* row : list->GetUsers())
        if (StringUtils::Trim(row->UserName()) == nick) row->SetAsLeft();
}
void RequestController::AcceptUserClanRequest(const std::string& nick) {
    AcceptedClanRequests.push_back(nick);
    ClanManager* clan = ClanManager::Instance();
    if (!clan) return;
    const std::string clanName = clan->ClanNameString;
    // The backend is asked to add the member before the applicant is told, because his client sets
    // up its clan when the acceptance arrives.
    if (BackEndManager* backend = BackEndManager::Instance())
        backend->AddUserToClan(clanName + StaticIdentifiers::CLAN_SEPARATOR + nick);
    if (ChatManager* chat = Chat()) {
        chat->RPC_ClanAcceptUserRequest(nick + kLogin + clanName);
        // A second signal, apart from the answer to the applicant: it reports the request as dealt
        // with, and GetClanInvitationDone closes an open clan window on it.
        chat->RPC_ClanInvitationDone(nick + kLogin + StaticIdentifiers::ClanInvAccepted);
    }
}
void RequestController::RejectUserClanRequest(const std::string& nick) {
    RejectedClanRequests.push_back(nick);
    ClanManager* clan = ClanManager::Instance();
    if (!clan) return;
    if (ChatManager* chat = Chat()) {
        // A rejection changes nothing in the clan, so there is no backend call here; the applicant
        // is told and the request is reported as dealt with.
        chat->RPC_ClanNotAcceptUserRequest(nick + kLogin + clan->ClanNameString);
        chat->RPC_ClanInvitationDone(nick + kLogin + StaticIdentifiers::ClanInvNOTAccepted);
    }
}

void RequestController::AcceptClanInvitation(const std::string& clanName) {
    Requests.push_back("AcceptClanInvitation:" + clanName);
    // The backend gets the trimmed name while the signal carries it as given. The receiver trims
    // both pieces in ReadClanNotice, so spaces around the name make no difference there.
    const std::string clan = StringUtils::Trim(clanName);
    if (BackEndManager* backend = BackEndManager::Instance())
        backend->AddUserToClan(clan + StaticIdentifiers::CLAN_SEPARATOR + MyNick());
    if (ChatManager* chat = Chat()) chat->RPC_AcceptClanInvitation(MyNick() + kLogin + clanName);
    if (ClanManager* clans = ClanManager::Instance())
        clans->SendNotificationAllClanUsersWithPrivileges(StaticIdentifiers::NotificationNotAcceptClanInvitation,
                                                          "Player " + MyNick() + " accepted the invitation to join",
                                                          clanName);
}

void RequestController::SendNotAcceptClanInvitation(const std::string& clanName) {
    Requests.push_back("SendNotAcceptClanInvitation:" + clanName);
    if (ChatManager* chat = Chat()) chat->RPC_SendNotAcceptClanInvitation(MyNick() + kLogin + clanName);
    if (ClanManager* clans = ClanManager::Instance())
        clans->SendNotificationAllClanUsersWithPrivileges(StaticIdentifiers::NotificationNotAcceptClanInvitation,
                                                          "Player " + MyNick() + " did not accept the invitation to join",
                                                          clanName);
}

void RequestController::SendClanMessage(const std::string& text) {
    if (ChatManager* chat = Chat()) chat->SendClanMessage(MyNick() + kLogin + text);
}
namespace {
// Looks the nick up, trimmed, among the members of the loaded clan and asks that member's role.
// Without a clan, without a match or with an empty nick the answer is false, so war signals are
// refused until the member list is loaded.
bool IsWarLeader(const std::string& nick) {
    ClanManager* clan = ClanManager::Instance();
    const ClanUser* member = nullptr;
    if (clan)
        for (const ClanUser& user : clan->Users)
            if (StringUtils::Trim(user.UserNick()) == StringUtils::Trim(nick)) member = &user;
    return member && !StringUtils::Trim(nick).empty() && member->CanIAddOrRemoveFromBattle();
}
bool WarRefused(const char* what, const std::string& sender, const std::string& why) {
    HVDebug::LogWarning(std::string("Brigade war ") + what + " from '" + StringUtils::Trim(sender) + "' refused: " + why);
    return true;
}
// These names travel in the era answer, so changing one changes what other clients receive. An era
// without a case of its own is sent as "none".
std::string EraName(EnumEra era) {
    switch (era) {
    case EnumEra::ww2: return "ww2";
    case EnumEra::modernEra: return "modernEra";
    default: return "none";
    }
}
} // namespace

void RequestController::UserAddedToBrigadeBattle(const std::string& text, const std::string& fromUser) {
    RosterAdditions.push_back(text);
    // The sender's role is tested before the text is read, so somebody without the right cannot
    // change anything, however the text looks.
    if (!IsWarLeader(fromUser)) {
        WarRefused("roster", fromUser, "not the General or a Commander of the loaded clan");
        return;
    }
    const std::vector<std::string> pieces = StringUtils::Split(text, StaticIdentifiers::CLAN_FINDER_SEPARATOR);
    // The text is a nick, the separator and then the roster. Without a roster there is nothing to
    // take, and the signal ends here silently.
    if (pieces.size() < 2 || StringUtils::Trim(pieces[1]).empty()) return;
    // A refused roster put nobody on the team, the named player neither.
    if (!TakeRoster(pieces[1])) return;
    // The roster has been taken by every client that gets this far; only the player named as added
    // goes on to enter the battle and fetch the war messages.
    if (StringUtils::Trim(pieces[0]) != StringUtils::Trim(MyNick())) return;
    if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) wars->IAmInBattle();
    if (ClanManager* clan = ClanManager::Instance()) clan->GetNewClanWarMessages();
}

void RequestController::AddUserToBrigadeBattle(const std::string& nick, const std::string& roster) {
    // The nick comes first and the roster second, the order in which UserAddedToBrigadeBattle
    // reads them.
    if (ChatManager* chat = Chat()) chat->SendRPC_AddedUserToBrigadeBattle(nick + StaticIdentifiers::CLAN_FINDER_SEPARATOR + roster);
}

void RequestController::DeleteUserFromBrigadeBattle(const std::string& roster) {
    if (ChatManager* chat = Chat()) chat->SendRPC_DeleteUserFromBrigadeBattle(roster);
}

void RequestController::UserDeletedFromBrigadeBattle(const std::string& text, const std::string& fromUser) {
    RosterDeletions.push_back(text);
    if (!IsWarLeader(fromUser)) {
        WarRefused("roster", fromUser, "not the General or a Commander of the loaded clan");
        return;
    }
    // The whole text is the roster here, with no nick in front. Nothing depends on whether it was
    // accepted, so the result is not used.
    TakeRoster(text);
}

void RequestController::GetCheckWars() {
    HandedSignals.push_back({"GetCheckWars", ""});
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetClanWar();
    // A closed panel keeps the news as a count; an open one marks the tab unless it shows the wars.
    if (!PanelOpen()) {
        // CountUnread tests the panel again itself, so the count grows only because the panel is
        // closed at this point.
        CountUnread(&NotificationController::NewBrigadeWarNotification);
        return;
    }
    ChatPanelController* panel = ChatPanelController::Instatce();
    // The panel needs no null test: PanelOpen was true, and that requires an instance. The mark
    // plays only when a tab other than the war tab is current.
    if (panel->GetActualChatPanel() && panel->ActualChatType != ActualChatPanel::BrigadeBattle) PlayBrigadeWarIndicator();
}

void RequestController::SendDeclareBattle(const std::string& clanName, const std::string& clanTag) {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->AddClanWar(clanName, clanTag);
}

void RequestController::SendIAmReadyToBrigade() {
    // Raised before the signal goes out, so a roster that comes straight back already finds it
    // set. TakeRoster lowers it again.
    AwaitingBrigadeLists = true;
    if (ChatManager* chat = Chat()) chat->RPC_SendIAmReadyForBrigade(MyNick());
}

void RequestController::RefreshBrigadeWarList(const std::string& text, const std::string& sender) {
    Trace("RefreshBrigadeWarList", text);
    const std::string first = StringUtils::Trim(StringUtils::Split(text, kLogin).front());
    // The roster starts with its holder's nick. While an answer is awaited, one headed "ann" and
    // sent by ann passes for any member; the same roster sent by bob passes only if bob is a war
    // leader.
    const bool answersReadiness = AwaitingBrigadeLists && !first.empty() && first == StringUtils::Trim(sender);
    if (!answersReadiness && !IsWarLeader(sender)) {
        WarRefused("roster", sender, "neither an answer to this client's readiness nor from the General or a Commander");
        return;
    }
    TakeRoster(text);
}

bool RequestController::TakeRoster(const std::string& roster) {
    BrigadeBattlesController* wars = BrigadeBattlesController::Instatce();
    if (!wars) return false;
    // RosterRefusal gives the reason against a roster, and an empty one means it is acceptable. It
    // is asked before RefreshBattleUsers, so the verdict belongs to the state in which the roster
    // arrived.
    const bool sound = wars->RosterRefusal(StringUtils::Trim(roster)).empty();
    wars->RefreshBattleUsers(roster);
    // The readiness asks for one roster: the first one taken after it, from its holder or from a
    // leader's change, answers it. Left open, it would let any member heading a roster of his own
    // replace every copy at any time.
    if (sound) AwaitingBrigadeLists = false;
    return sound;
}

void RequestController::SendCheckErasForBrigadeWar(const std::string& entry) {
    // The entry is kept as its exact text, because the answer has to bring it back unchanged.
    // Asking twice stores it twice, and each accepted answer takes one copy away.
    PendingEraChecks.push_back(entry);
    if (ChatManager* chat = Chat()) chat->RPC_SendCheckEraInBrigadeWars(entry);
}

void RequestController::GetCheckErasForBrigadeWar(const std::string& text, const std::string& sender) {
    Trace("GetCheckErasForBrigadeWar", text);
    const std::string nick = StringUtils::Trim(StringUtils::Split(text, kLogin).front());
    if (nick.empty()) return;
    // The leader test comes before the comparison of nicks, so a check from somebody without the
    // right is logged even when it names another player.
    if (!IsWarLeader(sender)) {
        WarRefused("era check", sender, "not the General or a Commander of the loaded clan");
        return;
    }
    if (nick != StringUtils::Trim(MyNick())) return;
    // The whole entry is handed on, not just the nick, because the asker looks for the complete
    // text in PendingEraChecks.
    SendAnswerErasForBrigadeWar(text);
}

void RequestController::SendAnswerErasForBrigadeWar(const std::string& text) {
    // The received entry goes back untouched with the era name behind CLAN_USER_SEPARATOR.
    // GetAnswerErasForBrigadeWar cuts at that separator and uses the front as its key.
    if (ChatManager* chat = Chat())
        chat->RPC_SendAnswerEraInBrigadeWars(text + StaticIdentifiers::CLAN_USER_SEPARATOR + EraName(AppManager::era()));
}

void RequestController::RecieveClanMessage(const std::string& line) {
    if (line.empty()) return;
    ClanManager* clan = ClanManager::Instance();
    if (!clan) return;
    const std::vector<std::string> pieces = StringUtils::Split(line, kLogin);
    // The first piece is the writer and the second the text. A line with no separator is one piece
    // and becomes a message with an empty text.
    clan->AddClanMessage(ChatMessage(pieces[0], pieces.size() > 1 ? pieces[1] : std::string()));
}

void RequestController::GetBrigadeBattlesMessage(const std::string& text) {
    if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) wars->AddMessage(text);
}

void RequestController::GetAnswerErasForBrigadeWar(const std::string& text, const std::string& sender) {
    Trace("GetAnswerErasForBrigadeWar", text);
    const std::vector<std::string> pieces = StringUtils::Split(text, StaticIdentifiers::CLAN_USER_SEPARATOR);
    if (pieces.size() < 2) return;
    const std::string& entry = pieces[0];
    const std::string player = StringUtils::Trim(StringUtils::Split(entry, kLogin).front());
    // The complete entry is the key, so a changed or invented one is not found and cannot be
    // passed on as an answer.
    auto pending = std::find(PendingEraChecks.begin(), PendingEraChecks.end(), entry);
    if (pending == PendingEraChecks.end()) {
        WarRefused("era answer", sender, "no era check of this client waits for it");
        return;
    }
    // The answer must come from the very player the entry names. The pending entry stays after
    // this refusal, so the right player can still answer it.
    if (player.empty() || player != StringUtils::Trim(sender)) {
        WarRefused("era answer", sender, "not the player of the entry it answers");
        return;
    }
    // Removed on acceptance, so repeating the answer is refused unless the same check was asked
    // twice. The name entry refers to the split text, not to the erased element, and stays valid
    // for the call below.
    PendingEraChecks.erase(pending);
    AcceptedEraAnswers.push_back(text);
    if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) wars->AcceptEraAnswer(entry, pieces[1]);
}

void RequestController::SendDismissClan() {
    ++DismissClanSent;
    HVDebug::Log("SendDismissClan");
    // The notification needs the clan's name and so runs while the clan is still held; the live
    // signal to the members follows it.
    if (ClanManager* clan = ClanManager::Instance())
        clan->SendNotificationAllClanUsersWithoutPrivileges(StaticIdentifiers::NotificationLeaveFromClan,
                                                            "Your Brigade has been disbanded",
                                                            StringUtils::Trim(clan->ClanNameString));
    if (ChatManager* chat = ChatManager::Instance()) chat->RPC_SendDismissClan();
}

} // namespace zv

namespace zv {

// ---- clans

namespace {
ClanManager* Clan() { return ClanManager::Instance(); }

// A clan notice: nick, then clan name; missing pieces read as empty.
struct ClanNotice {
    std::string nick;
    std::string clan;
};
// Unlike Read it does not ask for a number of pieces: "bob" alone gives the nick bob and an empty
// clan. The callers therefore test the fields they need for being empty.
ClanNotice ReadClanNotice(const std::string& text) {
    const std::vector<std::string> pieces = StringUtils::Split(text, kLogin);
    ClanNotice n;
    if (!pieces.empty()) n.nick = StringUtils::Trim(pieces[0]);
    if (pieces.size() > 1) n.clan = StringUtils::Trim(pieces[1]);
    return n;
}
bool IsMyClan(const ClanManager& clan, const std::string& name) {
    const std::string mine = StringUtils::Trim(clan.ClanNameString);
    // Without a clan the own name is empty. The first test keeps it from matching a notice whose
    // clan is empty too.
    return !mine.empty() && mine == StringUtils::Trim(name);
}
const ClanUser* MemberNamed(const std::vector<ClanUser>& users, const std::string& nick) {
    const std::string wanted = StringUtils::Trim(nick);
    // An empty nick finds nobody, even if the list holds a member with an empty nick. The pointer
    // returned leads into the given list and is valid only while that list is unchanged.
    if (wanted.empty()) return nullptr;
    for (const ClanUser& user : users)
        if (StringUtils::Trim(user.UserNick()) == wanted) return &user;
    return nullptr;
}
bool IsGeneralOf(const std::vector<ClanUser>& users, const std::string& nick) {
    const ClanUser* member = MemberNamed(users, nick);
    return member && member->UserFunction() == StaticIdentifiers::GeneralID;
}
bool ClanRefused(const char* signal, const std::string& sender, const std::string& why) {
    HVDebug::LogWarning(std::string("Clan signal \"") + signal + "\" from '" + StringUtils::Trim(sender) +
                        "' refused: " + why);
    return true;
}
void AllowClanListFetches() {
    if (BackEndManager* backend = BackEndManager::Instance()) {
        backend->CanGetClanListClans = true;
        backend->CanGetClanListWar = true;
    }
}
} // namespace

// Returns the reason why a received member list may not replace the loaded one, or nothing when it
// may. Both lists become maps from nick to role, and their differences are judged by the role the
// sender has in the loaded list, not in the one he sent; otherwise he could give himself the
// right. With Ann as General and Rob as Recruiter loaded, a list from Rob that adds Cid as a
// Soldier passes, while one that also drops Ann is refused.
std::optional<std::string> RequestController::RefusedClanListChange(const std::vector<ClanUser>& loaded,
                                                                    const std::vector<ClanUser>& received,
                                                                    const std::string& sender) {
    const ClanUser* from = MemberNamed(loaded, sender);
    if (!from) return "the sender is no member of the loaded clan";
    std::map<std::string, int> before, after;
    for (const ClanUser& user : loaded) before[StringUtils::Trim(user.UserNick())] = user.UserFunction();
    for (const ClanUser& user : received) {
        const std::string nick = StringUtils::Trim(user.UserNick());
        const int role = user.UserFunction();
        if (nick.empty()) return std::string("a member without a nick");
        // Relies on SoldierID being the lowest and RecruiterID the highest role number. A role
        // added outside this range would be refused here.
        if (role < StaticIdentifiers::SoldierID || role > StaticIdentifiers::RecruiterID)
            return "an unknown role " + std::to_string(role);
        // emplace leaves an existing key alone and reports it, so a nick listed twice is caught
        // instead of the later role silently replacing the earlier one.
        if (!after.emplace(nick, role).second) return "the member " + nick + " is listed twice";
    }
    std::vector<std::string> added, removed, changed;
    for (const auto& [nick, role] : after) {
        auto it = before.find(nick);
        if (it == before.end())
            added.push_back(nick);
        else if (it->second != role)
            changed.push_back(nick);
    }
    for (const auto& [nick, role] : before)
        if (!after.contains(nick)) removed.push_back(nick);
    // A list equal to the loaded one changes nothing and is accepted from any member, whatever his
    // role.
    if (added.empty() && removed.empty() && changed.empty()) return std::nullopt;
    const std::string me = StringUtils::Trim(from->UserNick());
    // Anyone may take himself off the list: that is leaving the clan.
    if (added.empty() && changed.empty() && removed == std::vector<std::string>{me}) return std::nullopt;
    switch (from->UserFunction()) {
    case StaticIdentifiers::GeneralID: {
        int generals = 0;
        // Each comparison adds 0 or 1, which counts the Generals of the new list. Handing the post
        // over passes when Ann becomes a Soldier and Bob the General in one list, as the count is
        // 1; naming Bob while Ann keeps the post gives 2 and is refused.
        for (const auto& [nick, role] : after) generals += role == StaticIdentifiers::GeneralID;
        if (generals != 1) return "the list would leave the clan " + std::to_string(generals) + " Generals";
        return std::nullopt;
    }
    case StaticIdentifiers::RecruiterID:
        // A Recruiter's list must keep each loaded member with the same role; only new names may
        // differ.
        if (!removed.empty() || !changed.empty()) return std::string("a Recruiter may only add Soldiers");
        // The names in added were taken from after, so the lookup with brackets finds each of them
        // and inserts nothing.
        for (const std::string& nick : added)
            if (after[nick] != StaticIdentifiers::SoldierID) return std::string("a Recruiter may only add Soldiers");
        return std::nullopt;
    default:
        return std::string("this member's role may not change the member list");
    }
}

void RequestController::RefreshClanUsers(const std::string& text, const std::string& sender) {
    Trace("RefreshClanUsers", text);
    // Whatever is done with the list, the next visit of the tab fetches the clan anew.
    AllowClanListFetches();
    ClanManager* clan = Clan();
    if (!clan) return;
    // Compared with clan->Users as it stands, so the test has to come before PasteUsers takes over
    // the new list.
    if (std::optional<std::string> why = RefusedClanListChange(clan->Users, ClanUser::ParseList(text), sender)) {
        ClanRefused("SendRefreshClanUsers", sender, *why);
        return;
    }
    ChatPanelController* panel = ChatPanelController::Instatce();
    engine::SceneObject* pane = clan->ClanPane.Get();
    // The list is pasted only into a clan pane that is really visible. On the war tab the battle
    // controller refreshes its own users instead, and on other tabs nothing is redrawn, as the
    // flags raised above allow a new fetch later.
    if (panel && panel->ActualChatType == ActualChatPanel::Clan && pane && pane->ActiveInHierarchy())
        clan->PasteUsers(text);
    else if (panel && panel->ActualChatType == ActualChatPanel::BrigadeBattle)
        if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) wars->PasteUsers();
}

void RequestController::GetExclusionFromClan(const std::string& text, const std::string& sender) {
    Trace("GetExclusionFromClan", text);
    const ClanNotice n = ReadClanNotice(text);
    ClanManager* clan = Clan();
    if (n.nick.empty() || n.clan.empty() || !clan) return;
    // The clan is compared first, because the sender's role can be judged only against the members
    // of the loaded clan.
    if (!IsMyClan(*clan, n.clan)) {
        ClanRefused("SendExclusionFromClan", sender, "the clan named is not the loaded clan");
        return;
    }
    if (!IsGeneralOf(clan->Users, sender)) {
        ClanRefused("SendExclusionFromClan", sender, "not the General of the loaded clan");
        return;
    }
    clan->LeftFromClan();
}

void RequestController::GetDismissClan(const std::string& sender) {
    Trace("GetDismissClan", "");
    ClanManager* clan = Clan();
    if (!clan) return;
    // The role is looked up in the loaded member list, so the test must come before the clan is
    // left.
    if (!IsGeneralOf(clan->Users, sender)) {
        ClanRefused("SendDismissClan", sender, "not the General of the loaded clan");
        return;
    }
    clan->HasClan(false);
    clan->LeftFromClan();
}

void RequestController::GetNotAcceptClanInvitation(const std::string& text) {
    Trace("GetNotAcceptClanInvitation", text);
    const ClanNotice n = ReadClanNotice(text);
    HVDebug::Log("CLAN: " + n.clan + "NICK: " + n.nick);
    ClanManager* clan = Clan();
    // A notice about another clan ends here silently, without the warning that
    // GetAcceptClanInvitation logs in the same case.
    if (n.nick.empty() || n.clan.empty() || !clan || !IsMyClan(*clan, n.clan)) return;
    clan->ShowNotAcceptClanInvitation(n.nick);
    HVDebug::Log("NOT ACCEPTED");
}

void RequestController::GetAcceptClanInvitation(const std::string& text, const std::string& sender) {
    Trace("GetAcceptClanInvitation", text);
    const ClanNotice n = ReadClanNotice(text);
    ClanManager* clan = Clan();
    if (n.nick.empty() || n.clan.empty() || !clan) return;
    if (!IsMyClan(*clan, n.clan)) {
        ClanRefused("AcceptClanInvitation", sender, "the clan named is not the loaded clan");
        return;
    }
    // Only the player who sent it can have joined: the declared nick is a claim, the stamp is not.
    const std::string joined = StringUtils::Trim(sender);
    // The list may already hold the new member, for example after a refresh; the lookup keeps him
    // from being added twice.
    if (!MemberNamed(clan->Users, joined)) clan->AddLocalUser(joined);
    clan->ShowAcceptClanInvitation(joined);
}

void RequestController::GetUserLeaveFromClan(const std::string& text) {
    Trace("GetUserLeaveFromClan", text);
    const ClanNotice n = ReadClanNotice(text);
    ClanManager* clan = Clan();
    // Needs both the nick and the name of the loaded clan; anything else is ignored without a log
    // line.
    if (n.nick.empty() || n.clan.empty() || !clan || !IsMyClan(*clan, n.clan)) return;
    clan->ShowUserLeaveFromClan(n.nick);
}

void RequestController::SendClanRequest(const std::string& clanName) {
    Trace("SendClanRequest", clanName);
    ClanManager* clan = Clan();
    const std::string name = StringUtils::Trim(clanName);
    if (!clan || name.empty()) return;
    // Keeps a copy of the members as loaded at this moment, and the answer is judged by it later.
    // Users must therefore hold the members of the clan being asked when this runs. Asking the
    // same clan again replaces the older copy.
    ClanJoinRequests[name] = clan->Users;
    if (ChatManager* chat = Chat()) chat->RPC_SendClanRequest(MyNick() + kLogin + name);
}

void RequestController::GetClanAcceptUserRequest(const std::string& text, const std::string& sender) {
    Trace("GetClanAcceptUserRequest", text);
    const ClanNotice n = ReadClanNotice(text);
    ClanManager* clan = Clan();
    if (n.nick.empty() || n.clan.empty() || !clan || n.nick != StringUtils::Trim(MyNick())) return;
    auto asked = ClanJoinRequests.find(n.clan);
    // The request is looked up by the trimmed clan name, the same form under which SendClanRequest
    // stored it.
    if (asked == ClanJoinRequests.end()) {
        ClanRefused("ClanAcceptUserRequest", sender, "this client did not ask to join the clan " + n.clan);
        return;
    }
    const ClanUser* from = MemberNamed(asked->second, sender);
    // The sender's right is taken from the copy stored with the request, because the applicant is
    // not yet in that clan and the loaded list may have changed since.
    if (!from || !from->CanISeeNotification()) {
        ClanRefused("ClanAcceptUserRequest", sender, "not a General or Recruiter of the clan " + n.clan);
        return;
    }
    // Erased only now, because from points into the stored list. Once it is gone a second
    // acceptance for the same request is refused.
    ClanJoinRequests.erase(asked);
    clan->HasClan(true);
    AllowClanListFetches();
    // Called last, so that it finds the clan marked as present and the list fetches allowed.
    clan->Setup();
}

void RequestController::GetClanInvitationDone(const std::string& text, const std::string& sender) {
    Trace("GetClanInvitationDone", text);
    ClanManager* clan = Clan();
    if (!clan || !MemberNamed(clan->Users, sender)) {
        ClanRefused("ClanInvitationDone", sender, "no member of the loaded clan");
        return;
    }
    WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
    // Closes the system window only while it shows clan information; another message the player is
    // reading stays open.
    if (window && window->ClanInfo) window->HideThis();
}

void RequestController::GetClanChatDoorbell(const std::string& sender) {
    ClanManager* clan = Clan();
    if (!clan) return;
    if (!MemberNamed(clan->Users, sender)) {
        ClanRefused("SendClanChatMessage", sender, "no member of the loaded clan");
        return;
    }
    // The signal brings no text, only the news that there is some; the messages themselves are
    // fetched, and only for a sender in the loaded clan.
    clan->GetNewClanMessages();
}

} // namespace zv
