/*
 * Carries chat, platoon, clan and brigade signals between the members of a realtime room and hands
 * the received ones to the controllers that act on them. A sending method finds its recipient by
 * name among the other members and sends a single text, often a mere doorbell whose content is
 * then fetched from the backend. A received call passes checks of name, argument and size, then
 * its declared sender is compared with the one the server stamped, and its table entry runs. The
 * same component listens to the room service's events, which take it from the connection through
 * the lobby into a room and keep the user list rows current. Awake registers it as listener, and
 * Start sets the version it connects with.
 */
#include "chat/ChatManager.h"

#include <map>

#include "backend/BackEndManager.h"
#include "chat/BanManagerController.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "chat/PlatoonController.h"
#include "chat/PublicMessages.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/ClanManager.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "community/UserRelations.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "menu/MenuManager.h"
#include "menu/WaitingController.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "startup/StartManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ChatManager> instance;
    std::int32_t lastPrivateMessage = 0;
};
State state;
// The comma expression exists to run the registration during static initialization. The hook
// replaces the whole State, so a field added there is reset too.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

const std::string kLogin = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
const std::string kPlatoon = StaticIdentifiers::PLATOON_SEPARATOR;
const std::string kPrivate = StaticIdentifiers::PRIVATE_SEPARATOR;
constexpr const char* kOrange = "#ff8000";

std::string Trim(const std::string& text) { return StringUtils::Trim(text); }

// Field `index` (0-based) of the text at the separator; "" when it has fewer.
std::string Field(const std::string& text, const std::string& separator, std::size_t index) {
    // With "&" as separator, "Ada&hi" gives "Ada" at 0, "hi" at 1 and "" at 2. A text that itself
    // contains the separator is cut: field 1 of "Ada&a&b" is "a".
    std::vector<std::string> parts = StringUtils::Split(text, separator);
    return index < parts.size() ? parts[index] : "";
}

std::string MyNick() { return platform::Preferences::GetString("pnkn", ""); }

// The chat-ban gate: the banned player's gated signals stay at home.
bool MayChat() { return platform::Preferences::GetInt(UserSettings::CanUseChat, 1) == 1; }

// Null stands both for "no client yet" and for "not in a room", so the sending helpers need a
// single test.
platform::RealtimeClient* InRoomClient() {
    platform::RealtimeClient* client = GameNetwork::ClientIfMade();
    return client && client->InRoom() ? client : nullptr;
}

bool IsWholeNumber(const std::string& text) {
    // Without this test the loop would accept an empty text. There is no length limit, because the
    // id is passed on as text and not converted here.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A peer's text in a log line stays one short line.
std::string Shown(const std::string& text) { return text.size() > 80 ? text.substr(0, 80) + "..." : text; }

// The controllers are looked up at each use and can be absent; the handlers then skip their work
// instead of keeping a stale pointer.
RequestController* Requests() { return RequestController::Instance(); }
void ReloadInbox() {
    if (NotificationController* inbox = NotificationController::Instance()) inbox->GetNotification();
}
BackEndManager* Backend() { return BackEndManager::Instance(); }

// How a received signal is read: the separator before its declared sender (empty: the whole
// text is the sender; none: the text declares no sender), and what it does.
enum class Declares { Nothing, WholeText, FirstField };
// The table fills these fields by position, so their order matters. Deliver calls act without a
// null test, so an entry must supply it.
struct Handler {
    Declares declares = Declares::Nothing;
    std::string separator;
    bool logs = false;
    void (*act)(ChatManager&, const ChatSignal&) = nullptr;
};

// Hands the trimmed or untrimmed text to a request-logic operation when the request logic exists.
template <void (RequestController::*Op)(const std::string&), bool Trimmed>
void ToRequests(ChatManager&, const ChatSignal& s) {
    // The operation is a template argument because act is a plain function pointer and can't carry
    // captured state. Each pair of operation and trimming becomes a function of its own.
    if (RequestController* r = Requests()) (r->*Op)(Trimmed ? Trim(s.text) : s.text);
}
// The clan operations also weigh who the room server says sent the signal.
template <void (RequestController::*Op)(const std::string&, const std::string&), bool Inbox>
void ToRequestsFrom(ChatManager&, const ChatSignal& s) {
    // The text goes on untrimmed beside the stamped sender, and the operation does the weighing.
    if (RequestController* r = Requests()) (r->*Op)(s.text, s.sender);
    if (Inbox) ReloadInbox();
}
// For operations that need the text alone. The inbox is reloaded after the operation, and also
// when there is no request logic.
template <void (RequestController::*Op)(const std::string&)>
void ToRequestsThenInbox(ChatManager&, const ChatSignal& s) {
    if (RequestController* r = Requests()) (r->*Op)(s.text);
    ReloadInbox();
}

// A stored signal carries only the id of a body the sender stored; the body of that kind is
// fetched by the id and the stamped sender.
void FetchStored(const ChatSignal& s, const char* kind) {
    // " 4711 " is trimmed and fetched as "4711"; "47a" is dropped with a log line. The kind has to
    // be the same string under which the sender stored the body.
    const std::string id = Trim(s.text);
    if (!IsWholeNumber(id)) {
        HVDebug::LogError("Chat signal \"" + s.name + "\" dropped: the stored id is no whole number", Shown(s.text));
        return;
    }
    if (BackEndManager* b = Backend()) b->GetRpcMessageToBackend(id, kind, s.sender);
}

// The keys are the names on the wire and must match, letter for letter, the strings the RPC_
// methods send, odd spellings included; a name changed on one side is dropped as unknown on the
// other. A signal's name can differ from its method's: RPC_SendPlatoonRequest sends
// "SendPlatoonInvite". The table is built once, on first use.
const std::map<std::string, Handler>& Handlers() {
    using R = RequestController;
    static const std::map<std::string, Handler> table = {
        // Public and private chat.
        {"SendAllChatMessage", {Declares::Nothing, "", true, [](ChatManager&, const ChatSignal&) {
             // A pure doorbell: the received text is ignored and the messages are fetched from the
             // backend.
             if (PublicMessages* messages = PublicMessages::Instance()) messages->GetNewMessagesFromBackend();
         }}},
        {"SendPrivateRequest", {Declares::FirstField, kPrivate, true, [](ChatManager&, const ChatSignal& s) {
             // The text has served its purpose in the sender check; the invitation itself is
             // fetched by the stamped sender.
             if (BackEndManager* b = Backend()) b->GetCustomNotifications(s.sender, StaticIdentifiers::NotificationPrivateInvite);
         }}},
        {"IamActualInPrivateChat", {Declares::FirstField, kPrivate, true, &ToRequests<&R::UserAcceptedPrivateRequest, true>}},
        {"IDisconnectFromPrivateChat", {Declares::FirstField, kPrivate, true, &ToRequests<&R::UserLeftFromPrivateChat, true>}},
        {"SendPrivateDenied", {Declares::FirstField, kPrivate, true, &ToRequests<&R::AcceptPrivateDenied, false>}},
        {"SendPrivateMessage", {Declares::FirstField, kLogin, true, [](ChatManager&, const ChatSignal& s) {
             // The stored last message id goes along with the sender, so lastPrivateMessage has to
             // be kept current by whoever takes in the messages.
             if (BackEndManager* b = Backend()) b->RecievePrivateMessage(ChatManager::lastPrivateMessage(), s.sender);
         }}},
        // The platoon.
        {"SendPlatoonInvite", {Declares::FirstField, kPlatoon, true, [](ChatManager&, const ChatSignal& s) {
             if (BackEndManager* b = Backend()) b->GetCustomNotifications(s.sender, StaticIdentifiers::NotificationPlatoonInvite);
         }}},
        {"IHavePlatoonRequest", {Declares::FirstField, kPlatoon, true, &ToRequests<&R::UserWaitingForPlatoonAccept, true>}},
        {"IBusyForPlatoonRequest", {Declares::FirstField, kPlatoon, true, &ToRequests<&R::UserIsBusyForPlatoon, true>}},
        {"NotAcceptPlatoon", {Declares::FirstField, kPlatoon, true, &ToRequests<&R::UserNotAcceptPlatoon, true>}},
        {"SetNonCorrectVersion", {Declares::FirstField, kPlatoon, true, &ToRequests<&R::RecieveNonCorrectVersion, true>}},
        {"IamActualInPlatoonChat", {Declares::FirstField, kPlatoon, true, &ToRequests<&R::UserAcceptedPlatoonRequest, true>}},
        {"IDisconnectFromPlatoonChat", {Declares::FirstField, kPlatoon, true, &ToRequests<&R::UserLeftFromPlatoonChat, true>}},
        {"SendPlatoonDenied", {Declares::FirstField, kPlatoon, true, &ToRequests<&R::AcceptPlatoonDenied, false>}},
        {"CheckPlatoon", {Declares::FirstField, kPlatoon, true, &ToRequests<&R::AcceptCheckPlatoon, false>}},
        {"MyCheckPlatoon", {Declares::FirstField, kPlatoon, true, &ToRequests<&R::GetCheckPlatoon, false>}},
        {"SendReadyInfo", {Declares::FirstField, kPlatoon, true, &ToRequests<&R::UserSendReadyInfo, true>}},
        {"SendPlatoonMessage", {Declares::Nothing, "", true, [](ChatManager&, const ChatSignal& s) {
             PlatoonController* platoon = PlatoonController::Instance();
             // This signal declares no sender, so the comparison with the platoon partner takes
             // the place of that check. The test for an empty sender is needed because a cleared
             // PlatoonFriendName would otherwise equal it.
             const bool fromPartner = platoon && !Trim(s.sender).empty() && Trim(platoon->PlatoonFriendName) == Trim(s.sender);
             if (Trim(s.text).empty() || !fromPartner) return;
             if (BackEndManager* b = Backend()) b->GetPlatoonChatMessage(s.sender);
         }}},
        {"SendChatMessageForPlatoon", {Declares::FirstField, "&", true, [](ChatManager& chat, const ChatSignal& s) {
             // Unlike the doorbells, this signal carries the line itself, as "name&message", and
             // the whole text is decoded here.
             HVDebug::Log("Platoon chat message:" + s.text);
             chat.DecodeMessage(s.text);
         }}},
        // Clans.
        {"SendClanChatMessage", {Declares::FirstField, kLogin, true, [](ChatManager&, const ChatSignal& s) {
             if (RequestController* r = Requests()) r->GetClanChatDoorbell(s.sender);
         }}},
        {"SendClanInvitation", {Declares::Nothing, "", false, [](ChatManager&, const ChatSignal&) {
             if (RequestController* r = Requests()) r->GetClanInvitation();
             ReloadInbox();
         }}},
        {"SendClanRequest", {Declares::Nothing, "", false, [](ChatManager&, const ChatSignal&) {
             if (RequestController* r = Requests()) r->GetClanRequest();
             ReloadInbox();
         }}},
        {"SendExclusionFromClan", {Declares::Nothing, "", false, &ToRequestsFrom<&R::GetExclusionFromClan, true>}},
        {"SendNotAcceptClanInvitation", {Declares::FirstField, kLogin, false, &ToRequestsThenInbox<&R::GetNotAcceptClanInvitation>}},
        {"AcceptClanInvitation", {Declares::FirstField, kLogin, false, &ToRequestsFrom<&R::GetAcceptClanInvitation, true>}},
        {"SendILeaveFromClan", {Declares::FirstField, kLogin, false, &ToRequestsThenInbox<&R::GetUserLeaveFromClan>}},
        {"ClanAcceptUserRequest", {Declares::Nothing, "", false, [](ChatManager& chat, const ChatSignal& s) {
             // Handled half a second later in a routine, so the request logic is looked up when
             // the wait is over and not now.
             chat.StartRoutine(chat.PostGetClanAccepteUserRequest(s.text, s.sender));
         }}},
        {"ClanNotAcceptUserRequest", {Declares::Nothing, "", false, [](ChatManager&, const ChatSignal&) {
             if (RequestController* r = Requests()) r->GetClanNotAcceptUserRequest();
             ReloadInbox();
         }}},
        {"ClanInvitationDone", {Declares::Nothing, "", false, &ToRequestsFrom<&R::GetClanInvitationDone, false>}},
        {"SendRefreshClanUsers", {Declares::Nothing, "", false, &ToRequestsFrom<&R::RefreshClanUsers, false>}},
        {"SendDismissClan", {Declares::Nothing, "", false, [](ChatManager&, const ChatSignal& s) {
             // RPC_SendDismissClan sends an empty text, so the stamped sender is all there is to
             // judge by.
             if (RequestController* r = Requests()) r->GetDismissClan(s.sender);
         }}},
        // Brigade wars.
        {"SendIamReadyForBrigade", {Declares::WholeText, "", false, [](ChatManager& chat, const ChatSignal& s) {
             // The whole text has already been matched with the stamped sender, so the list goes
             // back to the member who asked.
             chat.SendBackBrigadeList(Trim(s.text));
         }}},
        {"SendRefreshBrigadeWar", {Declares::Nothing, "", false, &ToRequestsFrom<&R::RefreshBrigadeWarList, false>}},
        {"SendInvidationToBrigadeBattle", {Declares::Nothing, "", false, [](ChatManager&, const ChatSignal& s) {
             FetchStored(s, "AddUserToWar");
         }}},
        {"DeleteuserFromBrigadeBattle", {Declares::Nothing, "", false, [](ChatManager&, const ChatSignal& s) {
             FetchStored(s, "DeleteUserFromWar");
         }}},
        {"SendBrigadebattleMessage", {Declares::FirstField, kLogin, false, [](ChatManager&, const ChatSignal&) {
             // The clan manager fetches the messages, but without request logic the signal is
             // ignored as well.
             ClanManager* clan = ClanManager::Instance();
             if (Requests() && clan) clan->GetNewClanWarMessages();
         }}},
        {"SendCheckErasInBrigadeWars", {Declares::Nothing, "", false, &ToRequestsFrom<&R::GetCheckErasForBrigadeWar, false>}},
        {"SendAnswerErasInBrigadeWars", {Declares::Nothing, "", false, &ToRequestsFrom<&R::GetAnswerErasForBrigadeWar, false>}},
        {"SendCheckYourWar", {Declares::Nothing, "", false, [](ChatManager&, const ChatSignal&) {
             if (RequestController* r = Requests()) r->GetCheckWars();
             ReloadInbox();
         }}},
        // The application and the moderator tool.
        {"SendILeftFromApp", {Declares::WholeText, "", true, &ToRequests<&R::MyFriendHasLeftFromApp, false>}},
        {"SendNewVulgarWord", {Declares::Nothing, "", false, [](ChatManager&, const ChatSignal& s) {
             // The moderator flag comes from the received call and not from the text, so the tool
             // gets both and can weigh one against the other.
             if (BanManagerController* tool = BanManagerController::Instance()) tool->SendNewVulgarWord(s.text, s.senderIsModerator);
         }}},
    };
    return table;
}

std::string From(const ChatSignal& signal) {
    return "from member " + std::to_string(signal.senderNumber) + " '" + Shown(signal.sender) + "'";
}

// The signal's handler; none, after a log line, for a name the game does not know.
const Handler* HandlerOf(const ChatSignal& signal) {
    auto it = Handlers().find(signal.name);
    if (it != Handlers().end()) return &it->second;
    HVDebug::LogWarning("Chat signal dropped: unknown name \"" + Shown(signal.name) + "\" " + From(signal));
    return nullptr;
}

// The common end of both receiving paths. An entry that declares Nothing skips the comparison, so
// its handler has to use signal.sender itself where the origin matters, as the platoon message
// does.
void Deliver(ChatManager& chat, const Handler& handler, const ChatSignal& signal) {
    if (handler.declares != Declares::Nothing) {
        const std::string declared =
            handler.declares == Declares::WholeText ? signal.text : Field(signal.text, handler.separator, 0);
        // Byte for byte: "Ada " is another player than "Ada".
        if (declared != signal.sender) {
            HVDebug::LogWarning("Chat signal \"" + signal.name + "\" dropped: declares sender '" + Shown(declared) +
                                "' but the server stamped '" + Shown(signal.sender) + "'");
            return;
        }
    }
    // RPCUsed counts just the signals whose entry logs and whose sender check passed, so it is no
    // total of received calls. The line shows the count before this signal.
    if (handler.logs) HVDebug::Log("RPC used count: " + std::to_string(chat.RPCUsed++) + "; Message: " + signal.text);
    handler.act(chat, signal);
}
} // namespace

ChatManager* ChatManager::Instance() {
    if (state.instance) return state.instance.Get();
    // Reached when nothing is cached, for example before Awake has run. The result can be null,
    // and a failed search is not remembered, so the next call searches again.
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    ChatManager* found = object ? object->GetComponent<ChatManager>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void ChatManager::Awake() {
    state.instance = this;
    GameNetwork::AddListener(this);
    // Remembers the registration, so that OnDestroy removes the listener just when Awake has added
    // it.
    listening_ = true;
}

void ChatManager::Start() {
    GameNetwork::Client().SetPlayerName(PropertiesManager::PlayerName());
    // The connection uses this version, so Start has to run before ConnectToChatRoom.
    ActualCommVersion = AppConstant::VersionCommCenter;
}

void ChatManager::OnDestroy() {
    if (listening_) GameNetwork::RemoveListener(this);
    listening_ = false;
    if (state.instance.Get() == this) state.instance = {};
}

// Without the ban tool this is false, and then connecting, the lobby step and the joined-room step
// do nothing.
bool ChatManager::IsGame() const {
    BanManagerController* tool = BanManagerController::Instance();
    return tool && tool->IsGame;
}

// Brings the component back to plain chatting: joins the shared room if needed, then forgets
// platoon, private room and era state. The flags are cleared after the connection is requested.
void ChatManager::Setup() {
    platform::RealtimeClient& client = GameNetwork::Client();
    if (client.IsConnected()) client.SetPlayerName(PropertiesManager::PlayerName());
    // The room name is compared only inside a room, so a player in another room, such as a battle,
    // is sent back to the chat room.
    if (!client.InRoom() || client.RoomName() != allChatRoomName) ConnectToChatRoom();
    PlatoonPlayPressed = IsPlatoonActual = getingRoomForTeamPlay = false;
    IsJoiningToPrivateRoom = IsCreatingPrivateRoom = isSendingPrivateRoomName = false;
    myMatchMaking = maxMatchMaking = GameNetwork::ResolveMatchMakingId(PropertiesManager::SelectedTankId());
    // Replaces the full profile name set above with the bare one, the form that members are looked
    // up by in the room.
    if (client.IsConnected()) client.SetPlayerName(CorrectPlayerName(PropertiesManager::PlayerName()));
    HVDebug::Log(std::string("Team play master: ") + (TeamPlay::IsTeamPlayMaster() ? "True" : "False"));
    playmate.clear();
    waitingForEra_ = false;
    answeredMaster_.clear();
}

void ChatManager::ConnectToChatRoom() {
    if (!IsGame()) return;
    // Just starts the connection; the way goes on in OnJoinedLobby, which picks the room.
    GameNetwork::ConnectToServerAndJoinLobby(platform::RealtimeRegion::Europe, ActualCommVersion);
}

std::string ChatManager::CorrectPlayerName(const std::string& name) {
    // With "|" in place of the delimiter, "7|Ada|3" gives "Ada", while a plain "Ada" has one field
    // and comes back unchanged.
    std::vector<std::string> fields = StringUtils::Split(name, PlayerNameDelimiter);
    return fields.size() >= 2 ? fields[1] : name;
}

void ChatManager::OnClickBackButton() {
    // Cleared before disconnecting, so that the next lobby join does not try the platoon step
    // again.
    IsPlatoonActual = false;
    GameNetwork::DisconnectFromServer();
}

// Holds the other members and not the player, and is empty outside a room. The lookups by name and
// the ringing build on it, so they find nobody when there is no room.
std::vector<platform::RealtimeMember> ChatManager::GetUserList() const {
    platform::RealtimeClient* client = InRoomClient();
    return client ? client->OtherMembers() : std::vector<platform::RealtimeMember>{};
}

bool ChatManager::UserIsOnline(const std::string& user_name) const {
    // Both sides are trimmed here, unlike in GetTargetPlayer, so this answers a display question
    // and does not prove that the name can be rung.
    const std::string wanted = Trim(user_name);
    for (const platform::RealtimeMember& member : GetUserList())
        if (Trim(member.name) == wanted) return true;
    return false;
}

std::optional<platform::RealtimeMember> ChatManager::GetTargetPlayer(const std::string& user_name) const {
    // Compared byte for byte, so trimming is the caller's choice. Of two members with the same
    // name the first one is taken.
    for (const platform::RealtimeMember& member : GetUserList())
        if (member.name == user_name) return member;
    return std::nullopt;
}

// Moves a player's row between the online and the other group of the list now shown, and tells the
// user about a departure. Without a panel, a list or a matching row nothing happens, not even a
// system message.
void ChatManager::RefreshStatus(const std::string& nick, const std::string& userState) {
    ChatPanelController* panel = ChatPanelController::Instatce();
    // A name that still contains the delimiter is a full profile name and no nick, so no row can
    // be meant by it.
    if (nick.empty() || !panel || nick.find(PlayerNameDelimiter) != std::string::npos) return;
    UserList* list = panel->GetActualListInActualPanel();
    if (!list) return;
    UserInfo* row = nullptr;
    for (UserInfo* candidate : list->GetUsers())
        if (candidate->UserName() == nick) {
            row = candidate;
            break;
        }
    if (!row) return;
    HVDebug::Log("REFRESH: " + nick);
    row->RefreshState();
    const bool clanList = list->TypeOfList == ListType::ClanList;
    // An arrival ends here; the rest of the method deals with a player who has gone.
    if (userState == StaticIdentifiers::ONLINE) {
        HVDebug::Log("ONLINE IS: " + nick);
        list->AddToOnline(nick, clanList);
        return;
    }
    UserRelations* relations = UserRelations::Instance();
    std::string shown = relations && relations->HasLeftApplication(nick) ? StaticIdentifiers::OFFLINE : userState;
    // The cast to unsigned char is required: toupper is undefined for a negative char, which bytes
    // above 127 can be.
    for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string line = "player " + nick + " is now " + shown;
    PlatoonController* platoon = PlatoonController::Instance();
    std::vector<UserInfo*> rows = list->GetUsers();
    if (list->TypeOfList == ListType::PlatoonList && rows.size() == 1) {
        if (platoon && rows.front()->UserName() == nick && platoon->PlatoonFriendName == nick && platoon->CanChangeState) {
            // Builds the same text a received "IDisconnectFromPlatoonChat" carries, the leaver
            // first and the recipient second, so a partner who vanishes is handled like one who
            // says goodbye.
            if (RequestController* r = Requests()) r->UserLeftFromPlatoonChat(nick + kPlatoon + MyNick());
            RequestController::PasteSystemMessage(line, kOrange);
        }
    } else {
        if (platoon) {
            platoon->PlatoonFriendName.clear();
            platoon->IsInPlatoon = false;
        }
        RequestController::PasteSystemMessage(line, kOrange);
    }
    list->AddToOther(nick, clanList);
    if (list->TypeOfList == ListType::PrivateList) {
        if (RequestController* r = Requests()) r->DeleteLeftUserFromPrivate(nick);
        RequestController::PasteSystemMessage("player " + nick + " has left this private chat", kOrange);
    }
    if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) wars->DeleteUserFromBattle(nick);
}

void ChatManager::RefreshActualList() {
    // The list is left alone while team play is open.
    if (TeamPlay::IsOpenTeamPlay()) return;
    ChatPanelController* panel = ChatPanelController::Instatce();
    if (UserListController* list = panel ? panel->GetActualChatPanel() : nullptr) list->RefreshActualList();
}

// The id lives in the file's state and not in the component: it outlives a destroyed component and
// goes back to 0 with the engine reset.
std::int32_t ChatManager::lastPrivateMessage() { return state.lastPrivateMessage; }
void ChatManager::lastPrivateMessage(std::int32_t id) { state.lastPrivateMessage = id; }

// ---- sending

bool ChatManager::Ring(const std::string& method, int memberNumber, const std::string& text) {
    // Sends exactly one text, the form OnRemoteCall insists on. Member number 0 is passed for
    // signals without a single recipient. The result is false outside a room.
    platform::RealtimeClient* client = InRoomClient();
    return client && client->Rpc(0, method, {platform::RealtimeValue(text)}, memberNumber);
}

void ChatManager::RingByName(const std::string& method, const std::string& memberName, const std::string& text) {
    // A name that is not in the room is skipped without a log line; ringing an absent player is a
    // normal case.
    if (std::optional<platform::RealtimeMember> member = GetTargetPlayer(memberName)) Ring(method, member->number, text);
}

// Picks the recipient out of the message but sends the message whole. The field number is 1-based:
// for "Ada", separator, "Bob" and field 2, Field reads index 1 and "Bob" is rung, while Bob's side
// finds the declared sender "Ada" in the first field.
void ChatManager::RingField(const std::string& method, const std::string& message, const std::string& separator,
                            int field, bool gated, bool trimmed) {
    if (gated && !MayChat()) return;
    std::string name = Field(message, separator, static_cast<std::size_t>(field - 1));
    if (trimmed) name = Trim(name);
    // An empty field would otherwise match a member whose name is empty.
    if (name.empty()) return;
    RingByName(method, name, message);
}

// Clan members outside the room are passed over by RingByName, and so is the player, who is not
// among the other members.
void ChatManager::RingClanMembers(const std::string& method, const std::string& text) {
    ClanManager* clan = ClanManager::Instance();
    if (!clan) return;
    // A copy: a member listed twice is rung twice, as the list says.
    const std::vector<ClanUser> users = clan->Users;
    for (const ClanUser& user : users) RingByName(method, Trim(user.UserNick()), text);
}

void ChatManager::RPC_SendAllChatMessage(const std::string& message) { Ring("SendAllChatMessage", 0, message); }
// In the private and platoon signals that go through RingField, field 1 is the sender and field 2
// the recipient. The first true applies the chat ban; the false after it leaves the name untrimmed
// for the exact lookup.
void ChatManager::RPC_SendPrivateRequest(const std::string& m) { RingField("SendPrivateRequest", m, kPrivate, 2, true, false); }
void ChatManager::RPC_IamActualInPrivateChat(const std::string& m) {
    RingField("IamActualInPrivateChat", m, kPrivate, 2, true, false);
}
void ChatManager::RPC_IDisconnectFromPrivateChat(const std::string& m) {
    RingField("IDisconnectFromPrivateChat", m, kPrivate, 2, true, false);
}
void ChatManager::RPC_SendPrivateDenied(const std::string& m) { RingField("SendPrivateDenied", m, kPrivate, 2, true, false); }
// Sent without the ban gate, unlike the private requests, and split at the login separator.
void ChatManager::RPC_SendPrivateMessage(const std::string& m) { RingField("SendPrivateMessage", m, kLogin, 2, false, false); }
void ChatManager::RPC_SendPlatoonRequest(const std::string& m) {
    if (!MayChat()) return;
    // The version is added as a last field, so sender and recipient keep their places: "Ada",
    // "Bob" becomes "Ada", "Bob", version.
    RingByName("SendPlatoonInvite", Field(m, kPlatoon, 1), m + kPlatoon + AppConstant::VersionCommCenter);
}
void ChatManager::RPC_IHavePlatoonRequest(const std::string& m) { RingField("IHavePlatoonRequest", m, kPlatoon, 2, true, false); }
void ChatManager::RPC_IBusyForPlatoonRequest(const std::string& m) {
    RingField("IBusyForPlatoonRequest", m, kPlatoon, 2, true, false);
}
void ChatManager::RPC_NotAccept(const std::string& m) { RingField("NotAcceptPlatoon", m, kPlatoon, 2, true, false); }
// Not gated, so a banned player's game can still answer that the versions differ.
void ChatManager::RPC_SetNonCorrectVersion(const std::string& m) {
    RingField("SetNonCorrectVersion", m, kPlatoon, 2, false, false);
}
void ChatManager::RPC_IamActualInPlatoonChat(const std::string& m) {
    RingField("IamActualInPlatoonChat", m, kPlatoon, 2, true, false);
}
void ChatManager::RPC_IDisconnectFromPlatoonChat(const std::string& m) {
    RingField("IDisconnectFromPlatoonChat", m, kPlatoon, 2, true, false);
}
void ChatManager::RPC_SendPlatoonDenied(const std::string& m) { RingField("SendPlatoonDenied", m, kPlatoon, 2, true, false); }
void ChatManager::RPC_SendCheckPlatoon(const std::string& m) { RingField("CheckPlatoon", m, kPlatoon, 2, true, false); }
void ChatManager::RPC_SendMyCheckPlatoon(const std::string& m) {
    if (!MayChat()) return;
    RingByName("MyCheckPlatoon", Field(m, kPlatoon, 1), m);
}

void ChatManager::RPC_SendReadyInfo(const std::string& m) {
    PlatoonController* platoon = PlatoonController::Instance();
    if (!MayChat() || !platoon) return;
    // The recipient is the platoon partner and is not read from the message. The message must
    // still begin with the player's own name, or the receiver drops it.
    RingByName("SendReadyInfo", platoon->PlatoonFriendName, m);
}

void ChatManager::RPC_SendPlatoonMessage(const std::string& message, const std::string& member) {
    if (message.empty() || member.empty()) return;
    RingByName("SendPlatoonMessage", member, message);
}

void ChatManager::RPC_SendChatMessage(const std::string& message) {
    PlatoonController* platoon = PlatoonController::Instance();
    platform::RealtimeClient* client = InRoomClient();
    if (!MayChat() || !platoon || !platoon->TargetPlayer || !client) return;
    // TargetPlayer is a remembered member who may have left since, so the number is looked up
    // again before sending.
    if (!client->FindMember(platoon->TargetPlayer->number)) return;
    // For Ada writing "hi" the text is "Ada&hi". The name comes from the client so that it equals
    // the sender the server stamps.
    Ring("SendChatMessageForPlatoon", platoon->TargetPlayer->number, client->PlayerName() + "&" + message);
}

// The message has to begin with the sender's name and the login separator, since receivers compare
// that field with the stamped sender.
void ChatManager::RPC_SendClanMessage(const std::string& m) { RingClanMembers("SendClanChatMessage", m); }
// Here field 1 names the recipient and not the sender, which is why the table lets this signal
// declare Nothing. The same holds for the other clan signals that ring field 1.
void ChatManager::RPC_SendClanInvitation(const std::string& m) {
    RingField("SendClanInvitation", m, kLogin, 1, false, false);
}
void ChatManager::RPC_SendExclusionFromClan(const std::string& m) {
    RingField("SendExclusionFromClan", m, kLogin, 1, false, true);
}
// The answers to a clan go out with number 0 and begin with the sender's name; the receivers work
// out from the text whether it concerns them.
void ChatManager::RPC_SendNotAcceptClanInvitation(const std::string& m) { Ring("SendNotAcceptClanInvitation", 0, m); }
void ChatManager::RPC_AcceptClanInvitation(const std::string& m) { Ring("AcceptClanInvitation", 0, m); }
void ChatManager::RPC_SendILeaveFromClan(const std::string& m) { Ring("SendILeaveFromClan", 0, m); }
void ChatManager::RPC_ClanAcceptUserRequest(const std::string& m) {
    RingField("ClanAcceptUserRequest", m, kLogin, 1, false, true);
}
void ChatManager::RPC_ClanNotAcceptUserRequest(const std::string& m) {
    RingField("ClanNotAcceptUserRequest", m, kLogin, 1, false, true);
}
void ChatManager::RPC_ClanInvitationDone(const std::string& m) { RingClanMembers("ClanInvitationDone", m); }
void ChatManager::RPC_SendRefreshClanUsers(const std::string& m) { RingClanMembers("SendRefreshClanUsers", m); }
// The empty text still counts as one text argument, so it passes the receiver's argument check.
void ChatManager::RPC_SendDismissClan() { RingClanMembers("SendDismissClan", ""); }
// The message must be the player's name and nothing else, because the receiver compares the whole
// text with the stamped sender.
void ChatManager::RPC_SendIAmReadyForBrigade(const std::string& m) { RingClanMembers("SendIamReadyForBrigade", m); }

void ChatManager::RPC_SendBrigadeWarInfoToOther(const std::string& message, const std::string& nick) {
    if (Trim(nick).empty() || message.empty()) return;
    RingByName("SendRefreshBrigadeWar", Trim(nick), message);
}

// Only the id travels. The body has to be stored first, and the receivers fetch it by this id,
// which must consist of digits.
void ChatManager::RPC_AddedUserToBrigadeBattle(const std::string& randomId) {
    RingClanMembers("SendInvidationToBrigadeBattle", randomId);
}
void ChatManager::RPC_DeleteUserFromBrigadeBattle(const std::string& randomId) {
    RingClanMembers("DeleteuserFromBrigadeBattle", randomId);
}

void ChatManager::RPC_SendBrigadeBattleMessage(const std::string& message) {
    ClanManager* clan = ClanManager::Instance();
    BrigadeBattlesController* wars = BrigadeBattlesController::Instatce();
    if (!clan || !wars) return;
    const std::string me = Trim(MyNick());
    const std::vector<ClanUser> users = clan->Users;
    for (const ClanUser& user : users) {
        const std::string nick = Trim(user.UserNick());
        // Leaves out the player and the clan members who are not in the brigade battle, so the
        // line reaches the participants alone.
        if (nick == me || !wars->UserContainsInBrigadeBattle(nick, user.UserFunction())) continue;
        RingByName("SendBrigadebattleMessage", nick, message);
    }
}

void ChatManager::RPC_SendCheckEraInBrigadeWars(const std::string& m) {
    RingField("SendCheckErasInBrigadeWars", m, kLogin, 1, false, true);
}

void ChatManager::RPC_SendAnswerEraInBrigadeWars(const std::string& message) {
    ClanManager* clan = ClanManager::Instance();
    if (!clan) return;
    // The general is rung first, then the commanders; a nick found in both places is rung twice.
    RingByName("SendAnswerErasInBrigadeWars", Trim(clan->GeneralNick), message);
    const std::vector<std::string> commanders = clan->CommanderNicks;
    for (const std::string& nick : commanders) RingByName("SendAnswerErasInBrigadeWars", Trim(nick), message);
}

void ChatManager::RPC_SendILeftFromApp(const std::string& m) { Ring("SendILeftFromApp", 0, m); }

// The method name is sent as given, so it has to be a key of the receiver's table; otherwise the
// receiver drops the signal with a log line.
void ChatManager::RPC_SelectFunction(const std::string& method_name, const std::string& user_nick,
                                     const std::string& message) {
    RingByName(method_name, Trim(user_nick), message);
}

void ChatManager::RPC_SendClanRequest(const std::string& message) {
    ClanManager* clan = ClanManager::Instance();
    NotificationController* inbox = NotificationController::Instance();
    if (!clan || !inbox) return;
    // The first field names the applicant and is set between the two fixed texts. Nothing is rung
    // here: the notification goes through the inbox controller to those clan members who may see
    // it.
    const std::string me = Field(message, kLogin, 0);
    const std::vector<ClanUser> users = clan->Users;
    for (const ClanUser& user : users)
        if (user.CanISeeNotification())
            inbox->SendNotification(Trim(user.UserNick()), StaticIdentifiers::NotificationSendClanRequest,
                                    std::string(StaticIdentifiers::USER_MESSAGE1) + me + StaticIdentifiers::USER_MESSAGE2);
}

// ---- lines stored before ringing

void ChatManager::SendPlatoonMessageToBackend(const std::string& message) {
    PlatoonController* platoon = PlatoonController::Instance();
    std::optional<platform::RealtimeMember> partner = platoon ? GetTargetPlayer(platoon->PlatoonFriendName) : std::nullopt;
    // The partner must be in the room. A partner found also proves that platoon is not null, which
    // the next line relies on.
    if (!partner || message.empty()) return;
    // Field 0 is the author and field 1 the line. It is shown locally before it goes to the
    // backend.
    platoon->AddMessage(ChatMessage{Field(message, kPlatoon, 0), Field(message, kPlatoon, 1)});
    if (BackEndManager* b = Backend()) b->SendPlatoonChatMessage(Field(message, kPlatoon, 1), partner->name);
}

void ChatManager::SendClanMessage(const std::string& message) {
    const std::string text = Field(message, kLogin, 1);
    if (ClanManager* clan = ClanManager::Instance(); clan && !Trim(text).empty())
        clan->AddClanMessage(ChatMessage{Field(message, kLogin, 0), text});
    if (BackEndManager* b = Backend()) b->SendClanChatMessage(text);
}

void ChatManager::SendClanWarMessage(const std::string& message) {
    // The backend gets the line without the name before the separator.
    if (BackEndManager* b = Backend()) b->SendClanWarChatMessage(Field(message, kLogin, 1));
}

void ChatManager::SendRPC_AddedUserToBrigadeBattle(const std::string& message) {
    ClanManager* clan = ClanManager::Instance();
    // With nobody on the clan list there is no one to ring, so nothing is stored either. The kind
    // below must stay equal to the one in the receiving table.
    if (!clan || clan->Users.empty()) return;
    if (BackEndManager* b = Backend()) b->SetRpcMessageToBackend(message, "AddUserToWar");
}

void ChatManager::SendRPC_DeleteUserFromBrigadeBattle(const std::string& message) {
    ClanManager* clan = ClanManager::Instance();
    if (!clan || clan->Users.empty()) return;
    if (BackEndManager* b = Backend()) b->SetRpcMessageToBackend(message, "DeleteUserFromWar");
}

// Answers a clan member's "SendIamReadyForBrigade" with the current war players. An empty war
// list, or a player who may not send it, gives no answer.
void ChatManager::SendBackBrigadeList(const std::string& message) {
    BrigadeBattlesController* wars = BrigadeBattlesController::Instatce();
    ClanManager* clan = ClanManager::Instance();
    const std::string nick = Trim(message);
    if (!wars || !clan || wars->WarPlayers.empty() || nick.empty()) return;
    if (!wars->CanISendListToOtherUser()) return;
    // Only a nick on the clan list is answered. The loop ends with the first match, so a member
    // listed twice gets one copy.
    for (const ClanUser& user : clan->Users)
        if (Trim(user.UserNick()) == nick) {
            RPC_SendBrigadeWarInfoToOther(Trim(wars->WarPlayers), nick);
            return;
        }
}

// ---- the room service's events

void ChatManager::OnConnectedToMaster() {
    GameNetwork::Client().SetPlayerName(PropertiesManager::PlayerName());
    HVDebug::Log("Chat: connected to the master server");
}

void ChatManager::OnJoinedLobby() {
    if (!IsGame()) return;
    HVDebug::Log("Chat: joined the lobby");
    // The order decides the room: a brigade war comes first, then a platoon whose lobby step takes
    // over, and otherwise the shared chat room.
    if (TeamPlay::IsBrigadeWar()) {
        const std::string room = Trim(TeamPlay::BrigadeNetRoomName());
        HVDebug::Log("CONNECTIONG TO " + room);
        GameNetwork::JoinOrCreateRoomForBrigadeWar(room, false, GameNetwork::MaxGamePlayers, maxMatchMaking,
                                                   TeamPlay::MapID());
        return;
    }
    // When the step returns false the player still ends up in the chat room instead of staying in
    // the lobby.
    if (IsPlatoonActual && TeamPlayLobbyStep()) return;
    GameNetwork::Client().JoinOrCreateRoom(allChatRoomName, platform::RealtimeRoomOptions{});
}

void ChatManager::OnJoinedRoom() {
    if (!IsGame()) return;
    platform::RealtimeClient& client = GameNetwork::Client();
    HVDebug::Log("Chat: joined room '" + client.RoomName() + "' (" + std::to_string(client.RoomMemberCount()) +
                 " members), version " + ActualCommVersion);
    for (const platform::RealtimeMember& member : client.OtherMembers())
        HVDebug::Log("Chat: member '" + Shown(member.name) + "' is here");
    MenuManager* menu = MenuManager::Instance();
    // Runs once per login: the flag set here keeps the news panel from opening again on later
    // joins. With the account panel open the step is left for a later join.
    if (menu && !menu->IsPanelShowNow("AccountPanel") && !AppManager::IsLoginComplete()) {
        AppManager::IsLoginComplete(true);
        if (StartManager* start = StartManager::Instance()) start->ShowNewsPanel();
    }
    // From here on FailedBeforeFirstJoin only logs, so a later loss of connection does not bring
    // up the news panel.
    AppManager::FirstConnection(true);
    SetupOnJoinedRoom();
    if (WaitingController* waiting = WaitingController::Instance()) waiting->DeactivateWaiting();
}

void ChatManager::OnLeftRoom() { HVDebug::Log("Chat: left the room"); }

// Before the first successful join a failure opens the news panel, so that the player gets on
// without the chat; afterwards it is only logged.
void ChatManager::FailedBeforeFirstJoin(const std::string& what) {
    HVDebug::LogError("Chat: " + what + "; first connection", AppManager::FirstConnection() ? "True" : "False");
    if (AppManager::FirstConnection()) return;
    if (StartManager* start = StartManager::Instance()) start->ShowNewsPanel();
}

void ChatManager::OnCreateRoomFailed(int code, const std::string& message) {
    FailedBeforeFirstJoin("creating the room failed (" + std::to_string(code) + "): " + message);
    // Creating is already the fallback for a failed join, so there is no further attempt and the
    // client disconnects.
    OnClickBackButton();
}

void ChatManager::OnJoinRoomFailed(int code, const std::string& message) {
    HVDebug::Log("Chat: joining the room failed (" + std::to_string(code) + "): " + message);
    // A platoon join that team play handles itself must not fall through to the shared chat room.
    if (IsPlatoonActual && TeamPlayJoinFailed()) return;
    GameNetwork::Client().CreateRoom(allChatRoomName, platform::RealtimeRoomOptions{});
}

void ChatManager::OnJoinRandomFailed(int code, const std::string& message) {
    HVDebug::Log("Chat: joining a random room failed (" + std::to_string(code) + "): " + message);
    // Outside a platoon a failed random join needs no fallback and is only logged.
    if (IsPlatoonActual) TeamPlayJoinFailed();
}

void ChatManager::OnConnectionLost(platform::DisconnectCause cause) {
    FailedBeforeFirstJoin(std::string("the connection failed: ") + platform::ToString(cause));
}

void ChatManager::OnConnectFailed(platform::DisconnectCause cause) {
    FailedBeforeFirstJoin(std::string("connecting failed: ") + platform::ToString(cause));
}

void ChatManager::OnDisconnected() { HVDebug::Log("Chat: disconnected"); }

void ChatManager::OnMemberJoined(const platform::RealtimeMember& member) {
    HVDebug::Log("Chat: member '" + Shown(member.name) + "' arrived");
    RefreshStatus(Trim(member.name), StaticIdentifiers::ONLINE);
}

void ChatManager::OnMemberLeft(const platform::RealtimeMember& member, bool) {
    HVDebug::Log("Chat: member '" + Shown(member.name) + "' left");
    // Leaving the room does not mean leaving the game, so BUSY is passed; RefreshStatus turns it
    // into OFFLINE when the relations know that the player has left the application.
    RefreshStatus(Trim(member.name), StaticIdentifiers::BUSY);
}

// ---- receiving

void ChatManager::OnRemoteCall(const platform::RemoteCall& call) {
    // Chat signals belong to no network object.
    if (call.viewId != 0) return;
    // Built with an empty text at first, so that the name can be looked up and the log lines can
    // name the sender before the argument is read.
    ChatSignal signal{call.name, "", call.senderName, call.senderNumber, call.senderIsModerator};
    const Handler* handler = HandlerOf(signal);
    if (!handler) return;
    // The count is tested first, because args[0] exists only if there is one. AsStringPtr is null
    // for a value that is not a text.
    if (call.args.size() != 1 || !call.args[0].AsStringPtr()) {
        HVDebug::LogWarning("Chat signal \"" + call.name + "\" dropped: not one text argument (" +
                            std::to_string(call.args.size()) + " arguments) " + From(signal));
        return;
    }
    signal.text = *call.args[0].AsStringPtr();
    // Read at each call, so a changed setting applies to the next signal. With a bound of 100, a
    // text of 100 bytes passes and one of 101 is dropped.
    const int bound = engine::Settings::GetInt(MaxSignalBytesSetting);
    // The cast keeps the comparison signed; compared as unsigned, a negative bound would turn into
    // a huge one.
    if (static_cast<long long>(signal.text.size()) > bound) {
        HVDebug::LogWarning("Chat signal \"" + call.name + "\" dropped: " + std::to_string(signal.text.size()) +
                            " bytes, more than " + std::to_string(bound) + " " + From(signal));
        return;
    }
    Deliver(*this, *handler, signal);
}

// The texts are taken by value because the routine resumes after the signal it came from is gone;
// references would dangle after the wait.
engine::Routine ChatManager::PostGetClanAccepteUserRequest(std::string message, std::string sender) {
    co_await engine::WaitSeconds(0.5f);
    if (RequestController* r = Requests()) r->GetClanAcceptUserRequest(message, sender);
}

// Takes a signal that is already filled in, so there is no argument or size test here; the name
// lookup and the sender check still apply.
void ChatManager::Receive(const ChatSignal& signal) {
    if (const Handler* handler = HandlerOf(signal)) Deliver(*this, *handler, signal);
}

} // namespace zv
