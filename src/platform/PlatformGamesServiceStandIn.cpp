#include "platform/PlatformGamesServiceStandIn.h"

#include "engine/Engine.h"

namespace zv::platform {

namespace {
struct State {
    bool debugLog = false;
    int activations = 0;
    bool nextSuccess = false;
    std::string nextUserId;
    std::string nextUserName;
    bool authenticated = false;
    std::string userId;
    std::string userName;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

void PlatformGamesServiceStandIn::DebugLogEnabled(bool enabled) { state.debugLog = enabled; }
bool PlatformGamesServiceStandIn::DebugLogEnabled() { return state.debugLog; }
void PlatformGamesServiceStandIn::Activate() { state.activations++; }
bool PlatformGamesServiceStandIn::IsActivated() { return state.activations > 0; }
int PlatformGamesServiceStandIn::ActivationCount() { return state.activations; }

void PlatformGamesServiceStandIn::SetAuthenticationResult(bool success, const std::string& userId,
                                                          const std::string& userName) {
    state.nextSuccess = success;
    state.nextUserId = userId;
    state.nextUserName = userName;
}

void PlatformGamesServiceStandIn::Authenticate(const std::function<void(bool success)>& onDone) {
    state.authenticated = state.nextSuccess;
    state.userId = state.nextSuccess ? state.nextUserId : "";
    state.userName = state.nextSuccess ? state.nextUserName : "";
    if (onDone) onDone(state.authenticated);
}

bool PlatformGamesServiceStandIn::IsAuthenticated() { return state.authenticated; }
std::string PlatformGamesServiceStandIn::LocalUserId() { return state.userId; }
std::string PlatformGamesServiceStandIn::LocalUserName() { return state.userName; }

} // namespace zv::platform
