// The match end as the start and the network reach it. The results, rewards and the way to the
// results scene complete these.
#include "match/GameManager.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "match_hud/GameGuiManager.h"
#include "netmatch/GameNetwork.h"
#include "vehicles/VehicleController.h"

namespace zv {

void GameManager::GameEndedInADraw() {
    if (isGameOver) return;
    ++drawCount;
    GameOver(GameResultEnum::Draw);
}

void GameManager::GameEndedInANA() {
    if (isGameOver) return;
    ++naCount;
    GameOver(GameResultEnum::NA);
}

void GameManager::GameOver(GameResultEnum result) {
    if (isGameOver) return;
    engine::Log::Info(std::string("GameOver: ") + ToString(result));
    isGameOver = true;
    DeactivateMyTankControll();
    CleanOnGameOver();
}

void GameManager::HandleDisconnection() {
    ++disconnectionCount;
    engine::Log::Warning("HandleDisconnection");
    CleanOnGameOver();
    isGameOver = true;
}

// The match is handled as a lost connection.
void GameManager::HandleFatalError() {
    ++fatalErrorCount;
    engine::Log::Error("HandleFatalError");
    GameNetwork::DisconnectFromServer();
    HandleDisconnection();
}

void GameManager::NetIsLostTryToReconnect() {
    ++reconnectCount;
    engine::Log::Info("NetIsLostTryToReconnect");
}

void GameManager::RemoveAllJoinedTanks() {
    ClearTankPools();
    myTankController = {};
    numberOfJoinedTanks = 0;
}

} // namespace zv
