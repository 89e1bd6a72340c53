#include "netmatch/GameNetwork.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace zv {

namespace {
struct State {
    bool IsOfflineGame = true;
    bool isConnected = false;
    platform::RealtimeAuthValues authValues;
    std::string playerName;
    std::unique_ptr<platform::RealtimeClient> client;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

void GameNetwork::LoadLevel(const std::string& sceneName) { engine::SceneManager::LoadScene(sceneName); }
bool GameNetwork::IsOfflineGame() { return state.IsOfflineGame; }
void GameNetwork::IsOfflineGame(bool value) { state.IsOfflineGame = value; }
bool GameNetwork::IsConnected() { return state.isConnected; }
void GameNetwork::IsConnected(bool value) { state.isConnected = value; }

void GameNetwork::SetCustomAuthValues(const platform::RealtimeAuthValues& values) { state.authValues = values; }
const platform::RealtimeAuthValues& GameNetwork::CustomAuthValues() { return state.authValues; }
void GameNetwork::PlayerName(const std::string& name) { state.playerName = name; }
const std::string& GameNetwork::PlayerName() { return state.playerName; }

platform::RealtimeClient& GameNetwork::Client() {
    if (!state.client) {
        state.client = std::make_unique<platform::RealtimeClient>();
        ApplyIdentityTo(*state.client);
    }
    return *state.client;
}

platform::RealtimeClient* GameNetwork::ClientIfMade() { return state.client.get(); }

void GameNetwork::ApplyIdentityTo(platform::RealtimeClient& client) {
    if (!state.authValues.empty()) client.SetAuthValues(state.authValues);
    if (!state.playerName.empty()) client.SetPlayerName(state.playerName);
}

} // namespace zv
