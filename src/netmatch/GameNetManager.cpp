#include "netmatch/GameNetManager.h"

#include "bots/MenuAiManager.h"
#include "engine/Engine.h"
#include "match/GameManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    int disconnectedPlayers = 0;
    bool isReconnecting = false;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

bool GameNetManager::IsReconnecting() { return state.isReconnecting; }
void GameNetManager::IsReconnecting(bool value) { state.isReconnecting = value; }

int GameNetManager::DisconnectedPlayers() { return state.disconnectedPlayers; }
void GameNetManager::DisconnectedPlayers(int value) { state.disconnectedPlayers = value; }

bool GameNetManager::IsAnyHumanPlayerInGame() {
    if (!MenuAiManager::IsActiveAI()) return true;
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    int joined = 0;
    int bots = 0;
    for (auto& vehicle : gm->GetAllTankControllers()) {
        if (!vehicle) continue;
        ++joined;
        if (vehicle->IsAI()) ++bots;
    }
    return joined > bots + state.disconnectedPlayers;
}

} // namespace zv
