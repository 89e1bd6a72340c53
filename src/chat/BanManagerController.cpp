/*
 * Runs the moderator's session: login, presence room, message loading, bans and the exchange of
 * vulgar words. Login stores the credentials and connects; the network then drives the rest
 * through callbacks, with OnJoinedLobby entering the room and OnJoinedRoom loading the messages.
 * After that, remote calls bring new words and requests to fetch further messages. With IsGame
 * set, Login only stores the credentials and closes its window, and these callbacks return at
 * once.
 */
#include "chat/BanManagerController.h"

#include "backend/BackEndManager.h"
#include "chat/ChatManager.h"
#include "chat/PublicMessages.h"
#include "chat/VulgarWordList.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "netmatch/GameNetwork.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/Encryptor.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BanManagerController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// A field that is not set reads as empty, which lets callers treat a missing field and a blank one
// alike.
std::string TextOf(const engine::Ref<engine::InputField>& field) { return field ? StringUtils::Trim(field->GetText()) : ""; }

// The one text of a chat signal; none for anything else.
const std::string* OneText(const platform::RemoteCall& call) {
    // The pointer leads into the call's own arguments, so it must not be kept beyond the handling
    // of that call.
    return call.viewId == 0 && call.args.size() == 1 ? call.args[0].AsStringPtr() : nullptr;
}
} // namespace

// Only a successful search is cached; after a failed one the next call looks again, so the object
// may appear later.
BanManagerController* BanManagerController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    BanManagerController* found = object ? object->GetComponent<BanManagerController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void BanManagerController::Awake() {
    state.instance = this;
    GameNetwork::AddListener(this);
    // Remembers the registration, so that OnDestroy removes the listener only if Awake added it.
    listening_ = true;
}

void BanManagerController::OnDestroy() {
    if (listening_) GameNetwork::RemoveListener(this);
    listening_ = false;
    if (state.instance.Get() == this) state.instance = {};
}

void BanManagerController::Login() {
    const std::string nick = TextOf(Nick);
    const std::string password = TextOf(Pass);
    if (nick.empty() || password.empty()) return;
    platform::Preferences::SetString(ModeratorNickKey, nick);
    DaoManagerEncrypted().WriteString(ModeratorPasswordKey, password);
    // Pass needs no check here: a password that is not empty can only have come from a field that
    // is set.
    Pass->SetText("");
    if (!IsGame) {
        // The room server knows its moderators by these values, never by a name.
        GameNetwork::SetCustomAuthValues({{"user1", nick}, {"crc1", Encryptor(password).Encrypt(nick)}});
        // Name and authentication values are set before connecting, so that the connection is
        // opened with them.
        GameNetwork::Client().SetPlayerName(nick);
        ConnectToCommCenter();
    }
    if (LoginWindow) LoginWindow->SetActive(false);
}

void BanManagerController::ConnectToCommCenter() {
    // Only starts the process; the work continues in OnJoinedLobby once the lobby is reached.
    GameNetwork::ConnectToServerAndJoinLobby(platform::RealtimeRegion::Europe, ActualVersion);
}

void BanManagerController::BanUser() {
    if (TextOf(BanUserID).empty()) return;
    BanOnServer();
}

void BanManagerController::BanOnServer() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->SaveUserBanned(TextOf(BanUserID), TextOf(Reason));
}

// Unlike the overload without arguments, this works by nick and files a cheater report; the other
// one sends the typed user id and reason as a ban.
void BanManagerController::BanUser(const std::string& nick) {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->AddChatCheater(nick);
}

void BanManagerController::RPC_SendNewVulgarWord(const std::string& word) {
    // Asks for an existing client only, as a word cannot be sent without a joined room anyway.
    platform::RealtimeClient* client = GameNetwork::ClientIfMade();
    if (!client || !client->InRoom()) {
        HVDebug::LogWarning("New vulgar word not sent: not in the presence room");
        return;
    }
    // View 0 with exactly one text is the shape OneText accepts on the receiving side; a change to
    // either must be made in both.
    client->Rpc(0, "SendNewVulgarWord", {platform::RealtimeValue(word)}, 0);
}

// Receiving end of RPC_SendNewVulgarWord. The success line is logged only when a word list exists
// and AddVulgarWord returns true.
void BanManagerController::SendNewVulgarWord(const std::string& word, bool fromModerator) {
    if (!fromModerator) {
        HVDebug::LogWarning("New vulgar word refused: the sender is no moderator");
        return;
    }
    VulgarWordList* words = VulgarWordList::Instance();
    if (words && words->AddVulgarWord(word)) HVDebug::Log("New vulgar word from a moderator");
}

void BanManagerController::ShowLabel(engine::Text* label, const std::string& message) {
    if (!label) return;
    label->SetText(message);
    label->GetGameObject().SetActive(true);
}

void BanManagerController::SetOKLabel(const std::string& message) {
    ShowLabel(LabelOK.Get(), message);
    StartRoutine(PostHideLabel());
}

void BanManagerController::SetErrorLabel(const std::string& message) {
    ShowLabel(LabelError.Get(), message);
    StartRoutine(PostHideLabel());
}

// Serves both setters, so it hides both labels whichever was shown. The references are tested
// after the wait because the labels may be gone by then.
engine::Routine BanManagerController::PostHideLabel() {
    co_await engine::WaitSeconds(LabelSeconds);
    if (LabelOK) LabelOK->GetGameObject().SetActive(false);
    if (LabelError) LabelError->GetGameObject().SetActive(false);
}

void BanManagerController::OnJoinedLobby() {
    if (IsGame) return;
    // Creates the room if this is its first member, so the tool does not depend on players being
    // present.
    GameNetwork::Client().JoinOrCreateRoom(ChatManager::allChatRoomName, platform::RealtimeRoomOptions{});
}

void BanManagerController::OnJoinedRoom() {
    if (IsGame) return;
    platform::RealtimeClient& client = GameNetwork::Client();
    HVDebug::Log("OnJoinedRoom: " + client.RoomName() + " (" + std::to_string(client.RoomMemberCount()) + " members)");
    if (PublicMessages* messages = PublicMessages::Instance()) messages->GetMessagesFromBackend();
}

// In the game's menu the chat connection takes these signals; the tool takes them only in its own scene.
void BanManagerController::OnRemoteCall(const platform::RemoteCall& call) {
    if (IsGame) return;
    const std::string* text = OneText(call);
    if (!text) return;
    if (call.name == "SendNewVulgarWord") {
        // The moderator mark comes from the call itself and not from its arguments, so the message
        // text has no influence on it.
        SendNewVulgarWord(*text, call.senderIsModerator);
    } else if (call.name == "SendAllChatMessage") {
        // The text received is not used: the signal only prompts a fetch, and the messages come
        // from the backend.
        if (PublicMessages* messages = PublicMessages::Instance()) messages->GetNewMessagesFromBackend();
    }
}

} // namespace zv
