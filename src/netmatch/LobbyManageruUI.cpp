#include "netmatch/LobbyManageruUI.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "netmatch/GameNetwork.h"

namespace zv {

namespace {
struct State {
    engine::Ref<LobbyManageruUI> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

LobbyManageruUI* LobbyManageruUI::Instance() { return state.instance.Get(); }

void LobbyManageruUI::Awake() { state.instance = this; }

void LobbyManageruUI::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void LobbyManageruUI::ConnectToBadPingServer() {
    engine::Log::Info("ConnectToBadPingServer");
    playerCount = -1;
    if (platform::RealtimeClient* client = GameNetwork::ClientIfMade()) client->Disconnect();
    isBadPing = true;
    // The lobby's connect flow picks the request up once it is disconnected.
    isReconnectRequested = true;
}

} // namespace zv
