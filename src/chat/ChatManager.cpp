#include "chat/ChatManager.h"

#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "core/StartManager.h"
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ChatManager> instance;
    std::int32_t lastPrivateMessage = 0;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void ShowNews() {
    if (StartManager* start = StartManager::Instance()) start->ShowNewsPanel();
}
} // namespace

ChatManager* ChatManager::Instance() { return state.instance.Get(); }

void ChatManager::Awake() { state.instance = this; }

void ChatManager::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void ChatManager::Setup() { ++setupCount; }

bool ChatManager::UserIsOnline(const std::string& nick) const {
    const std::string wanted = Trimmed(nick);
    if (wanted.empty()) return false;
    for (const std::string& member : PresenceUsers)
        if (Trimmed(member) == wanted) return true;
    return false;
}

std::int32_t ChatManager::lastPrivateMessage() { return state.lastPrivateMessage; }
void ChatManager::lastPrivateMessage(std::int32_t id) { state.lastPrivateMessage = id; }

std::optional<std::string> ChatManager::GetTargetPlayer(const std::string& nick) const {
    const std::string wanted = Trimmed(nick);
    if (wanted.empty()) return std::nullopt;
    for (const std::string& member : PresenceUsers)
        if (Trimmed(member) == wanted) return member;
    return std::nullopt;
}

void ChatManager::RPC_SendAllChatMessage(const std::string& text) { SentCalls.push_back({"SendAllChatMessage", "", text}); }
void ChatManager::RPC_SendPrivateMessage(const std::string& text) { SentCalls.push_back({"SendPrivateMessage", "", text}); }
void ChatManager::RPC_SendPlatoonMessage(const std::string& text, const std::string& member) {
    if (text.empty() || member.empty()) return;
    SentCalls.push_back({"SendPlatoonMessage", member, text});
}
void ChatManager::RPC_SendClanMessage(const std::string& text) { SentCalls.push_back({"SendClanChatMessage", "", text}); }
void ChatManager::RPC_SendBrigadeBattleMessage(const std::string& text) {
    SentCalls.push_back({"SendBrigadebattleMessage", "", text});
}
void ChatManager::RPC_SendClanInvitation(const std::string& text) { SentCalls.push_back({"SendClanInvitation", "", text}); }
void ChatManager::RPC_AddedUserToBrigadeBattle(const std::string& randomId) {
    SentCalls.push_back({"SendInvidationToBrigadeBattle", "", randomId});
}
void ChatManager::RPC_DeleteUserFromBrigadeBattle(const std::string& randomId) {
    SentCalls.push_back({"DeleteuserFromBrigadeBattle", "", randomId});
}

void ChatManager::RPC_SelectFunction(const std::string& method, const std::string& nick, const std::string& text) {
    std::optional<std::string> member = GetTargetPlayer(nick);
    if (!member) {
        HVDebug::Log("RPC_SelectFunction: nobody in the room called", Trimmed(nick));
        return;
    }
    SendToMember(method, *member, text);
}

void ChatManager::SendToMember(const std::string& method, const std::string& member, const std::string& text) {
    SentCalls.push_back({method, member, text});
}

void ChatManager::OnJoinedRoom() {
    if (AppManager::IsLoginComplete()) return;
    AppManager::IsLoginComplete(true);
    AppManager::FirstConnection(true);
    ShowNews();
}

void ChatManager::RunNewsStepBeforeFirstJoin() {
    if (!AppManager::FirstConnection()) ShowNews();
}

void ChatManager::OnCreateRoomFailed() { RunNewsStepBeforeFirstJoin(); }
void ChatManager::OnConnectionFail() { RunNewsStepBeforeFirstJoin(); }
void ChatManager::OnFailedToConnect() { RunNewsStepBeforeFirstJoin(); }

} // namespace zv
