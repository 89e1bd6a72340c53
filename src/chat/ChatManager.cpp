#include "chat/ChatManager.h"

#include "core/AppManager.h"
#include "core/StartManager.h"
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ChatManager> instance;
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
