#include "match_hud/ChatBoardManager.h"

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ChatBoardManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

ChatBoardManager* ChatBoardManager::Instance() { return state.instance.Get(); }

void ChatBoardManager::AddLocalInfoMessage(const std::string& message, const std::string& color, bool with_audio) {
    if (!IsActiveAndEnabled()) return;
    lines.push_back({message, color, with_audio});
}

void ChatBoardManager::Awake() { state.instance = this; }

void ChatBoardManager::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

} // namespace zv
