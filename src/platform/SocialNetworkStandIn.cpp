#include "platform/SocialNetworkStandIn.h"

#include "engine/Engine.h"

namespace zv::platform {

namespace {
struct State {
    bool initialized = false;
    int activations = 0;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

bool SocialNetworkStandIn::IsInitialized() { return state.initialized; }

void SocialNetworkStandIn::Init(std::function<void()> onInitComplete) {
    state.initialized = true;
    if (onInitComplete) onInitComplete();
}

void SocialNetworkStandIn::ActivateApp() { state.activations++; }
int SocialNetworkStandIn::ActivationCount() { return state.activations; }

} // namespace zv::platform
