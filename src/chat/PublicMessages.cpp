#include "chat/PublicMessages.h"

#include "backend/BackEndManager.h"
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace zv {

namespace {
struct State {
    engine::Ref<PublicMessages> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

PublicMessages* PublicMessages::Instance() { return state.instance.Get(); }

void PublicMessages::Awake() { state.instance = this; }

void PublicMessages::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void PublicMessages::GetNewMessagesFromBackend() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->RecieveNewPublicMessage(lastMessageId);
}

} // namespace zv
