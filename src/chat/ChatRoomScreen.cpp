#include "chat/ChatRoomScreen.h"

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ChatRoomScreen> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

ChatRoomScreen* ChatRoomScreen::Instance() {
    if (state.instance) return state.instance.Get();
    if (auto* obj = engine::FindObject("TeamPlay")) state.instance = obj->GetComponent<ChatRoomScreen>();
    return state.instance.Get();
}

void ChatRoomScreen::Awake() { state.instance = this; }

void ChatRoomScreen::OnDestroy() {
    if (state.instance.Get() == this) state.instance.Reset();
}

} // namespace zv
