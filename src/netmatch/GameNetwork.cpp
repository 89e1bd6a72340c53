#include "netmatch/GameNetwork.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace zv {

namespace {
struct State {
    bool IsOfflineGame = true;
    bool isConnected = false;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

void GameNetwork::LoadLevel(const std::string& sceneName) { engine::SceneManager::LoadScene(sceneName); }
bool GameNetwork::IsOfflineGame() { return state.IsOfflineGame; }
void GameNetwork::IsOfflineGame(bool value) { state.IsOfflineGame = value; }
bool GameNetwork::IsConnected() { return state.isConnected; }
void GameNetwork::IsConnected(bool value) { state.isConnected = value; }

} // namespace zv
