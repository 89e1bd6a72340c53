// The match end: a result decided here goes to the room, every client ends on the room's result,
// the rewards, the way to the results scene, the quit paths, a lost connection and the rejoin.
#include "match/GameManager.h"

#include <optional>

#include "backend/BackEndManager.h"
#include "bots/MenuAiManager.h"
#include "core/AppManager.h"
#include "core/FpsMeter.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "match/CtfManager.h"
#include "match_hud/NguiMiniMap.h"
#include "match_hud/OtmManager.h"
#include "match_hud/GameGuiManager.h"
#include "menu/WindowManager.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/RoomPropsManager.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"
#include "vehicles/TankLodSpotManager.h"
#include "vehicles/TankOutliner.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
constexpr const char* CommercialCountBattleKey = "reklamaCountBattle";

// The room's value of a result decided on a client of the given side; none for the results the
// room does not share.
std::optional<NetGameResultEnum> RoomValue(GameResultEnum result, bool isTeamA) {
    switch (result) {
    case GameResultEnum::Victory: return isTeamA ? NetGameResultEnum::VictoryA : NetGameResultEnum::VictoryB;
    case GameResultEnum::Defeat: return isTeamA ? NetGameResultEnum::VictoryB : NetGameResultEnum::VictoryA;
    case GameResultEnum::Draw: return NetGameResultEnum::Draw;
    default: return std::nullopt;
    }
}

// What a final room result means for a client of the given side.
GameResultEnum ResultForSide(NetGameResultEnum room, bool isTeamA) {
    if (room == NetGameResultEnum::Draw) return GameResultEnum::Draw;
    return (room == NetGameResultEnum::VictoryA) == isTeamA ? GameResultEnum::Victory : GameResultEnum::Defeat;
}
} // namespace

void GameManager::GameEndedInADraw() {
    if (isGameOver) return;
    PropertiesManager::LastBattleResult(0);
    GameOver(GameResultEnum::Draw);
}

void GameManager::GameEndedInANA() {
    if (isGameOver) return;
    PropertiesManager::LastBattleResult(0);
    GameOver(GameResultEnum::NA);
}

void GameManager::GameOver(GameResultEnum result) {
    if (isGameOver) return;
    // A decision repeats until the room reports its result (the clock's draw every frame): the
    // match counts towards the advert allowance once.
    if (!isCommercialInfoSet) {
        isCommercialInfoSet = true;
        SetCommercialInfo();
    }
    if (result == GameResultEnum::NA || result == GameResultEnum::NetError || result == GameResultEnum::Retreat)
        GameOverFromPropsChange(result);
    VehicleController* mine = GetMyTankController();
    const bool isTeamA = mine ? mine->isTeamA : isMyTankInTeamA;
    const std::optional<NetGameResultEnum> room = RoomValue(result, isTeamA);
    if (!room) {
        engine::Log::Error(std::string("GameManager.GameOver(): GameResult is InGame - ") + ToString(result));
        return;
    }
    // Every final write expects InGame, so once the room holds a result this client's own write
    // would be refused and no change would ever end its match: it ends on the room's result.
    if (lastGameResult != NetGameResultEnum::InGame) {
        GameOverFromPropsChange(ResultForSide(lastGameResult, isTeamA));
        return;
    }
    // Offline there is no room to referee: the result stands as decided.
    if (GameNetwork::IsOfflineGame()) {
        GameOverFromPropsChange(result);
        return;
    }
    if (RoomPropsManager* props = RoomPropsManager::Instance()) {
        isOwnResultWritten = true;
        props->SetGameResultProperties(*room);
    }
}

// A second end (a late change report, a quit during the five seconds, a later own decision) would
// pay the rewards again and replace the result: the match ends once.
void GameManager::GameOverFromPropsChange(GameResultEnum result) {
    if (isGameOver) return;
    engine::Log::Info(std::string("GameOver: ") + ToString(result));
    isGameOver = true;
    GameStats::Instance().GameIsOver(result, GetGameTimeElapsed(), FpsMeter::AvgFps());
    UpdateUserAccountByGameStats();
    DeactivateMyTankMovement();
    DeactivateTankGui(GetMyTankController());
    gameScore.UpdateScore(tankControllerList, false);
    if (GameGuiManager* gui = GameGuiManager::Instance()) {
        CtfManager* ctf = CtfManager::Instance();
        gui->ShowResults(result, ctf ? ctf->CtfGameResult : GameResultEnum::NA);
    }
    // The start took this match's premium battle in the store and the cache together; the end
    // only uploads the count, so a match never takes two.
    if (PropertiesManager::PlatinumBattles() > 0)
        if (BackEndManager* backend = BackEndManager::Instance())
            backend->SavePlatinumBattles(std::to_string(PropertiesManager::PlatinumBattles()));
    CleanOnGameOver();
    if (result != GameResultEnum::NA)
        StartRoutine(DisconnectAndLoadResults());
    else if (GameNetManager::IsReconnecting())
        // A quit during a rejoin comes from the reconnect window, which loads the menu scene itself.
        GameNetwork::DisconnectFromServer();
    else
        LeaveForResults();
}

void GameManager::UpdateUserAccountByGameStats() {
    GameStats::IsMyPlayerStatsValid(true);
    UserManager::AddGameResults(GameStats::Instance().GetMyPlayerStats());
}

engine::Routine GameManager::DisconnectAndLoadResults() {
    co_await engine::WaitSeconds(timeDelayToDisconnectAndLoadResults);
    LeaveForResults();
}

void GameManager::LeaveForResults() {
    if (isLeavingForResults) return;
    isLeavingForResults = true;
    GameNetwork::DisconnectFromServer();
    AppManager::LoadGameResultsScene();
}

void GameManager::QuitAiGame() { StartRoutine(DisconnectAndLoadResults()); }

void GameManager::UserQuitTheGame() {
    if (GameQuited) return;
    GameQuited = true;
    // After the end the result and the rewards stand: the quit only leaves.
    if (isGameOver) {
        LeaveForResults();
        return;
    }
    GameOverFromPropsChange(GameResultEnum::NA);
}

void GameManager::UserQuitTheGameDelayed() {
    if (isQuitRequested) return;
    isQuitRequested = true;
    StartRoutine(UserQuitTheGameFromSec(timeDelayToQuitTheGame));
}

engine::Routine GameManager::UserQuitTheGameFromSec(float seconds) {
    co_await engine::WaitSeconds(seconds);
    UserQuitTheGame();
}

void GameManager::HandleDisconnection() {
    if (isGameOver) return;
    engine::Log::Warning("HandleDisconnection");
    isGameOver = true;
    GameStats::Instance().GameIsOver(GameResultEnum::NetError, GetGameTimeElapsed(), FpsMeter::AvgFps());
    DeactivateMyTankMovement();
    DeactivateTankGui(GetMyTankController());
    CleanOnGameOver();
    if (!isGameStarted)
        WindowManager::ShowWindowOnDiconnect();
    else if (MenuAiManager::IsActiveAI())
        LeaveForResults();
    else
        WindowManager::ShowWindowOnDiconnectGoToGameResults();
}

void GameManager::HandleFatalError() {
    engine::Log::Error("HandleFatalError");
    PauseGame();
    GameNetwork::DisconnectFromServer();
    HandleDisconnection();
}

void GameManager::PauseGame() { AppManager::ForbidUpdates(); }

void GameManager::NetIsLostTryToReconnect() {
    engine::Log::Info("NetIsLostTryToReconnect");
    if (GameNetManager::IsReconnecting()) {
        ReconnectToSec(1);
        return;
    }
    WindowManager::ShowWindowGameReconnect();
    if (GameNetManager* net = GameNetManager::Instance()) net->ReconnectGame();
}

// One try waits at a time, so a rejoin that keeps failing tries once a second, never in a loop.
void GameManager::ReconnectToSec(float seconds) {
    if (isReconnectPending) return;
    isReconnectPending = true;
    StartRoutine(ReconnectFromSec(seconds));
}

engine::Routine GameManager::ReconnectFromSec(float seconds) {
    co_await engine::WaitSeconds(seconds);
    isReconnectPending = false;
    if (isGameOver || GameQuited) co_return;
    if (GameNetManager* net = GameNetManager::Instance()) net->ReconnectGame();
}

void GameManager::DeactivateTankGui(VehicleController* tankController) {
    if (GameGuiManager* gui = GameGuiManager::Instance()) {
        gui->DeactivateGunSights();
        gui->DeactivateZoomingGui();
    }
    // The outline is drawn by a vehicle's gun sight; a call without a vehicle has none to take off.
    if (tankController)
        if (TankOutliner* outliner = tankController->GetTankOutliner()) outliner->DeactivateTankOutline();
}

void GameManager::RemoveAllJoinedTanks() {
    numberOfJoinedTanks = 0;
    ClearTankPools();
    myTankController = {};
    if (TankLodSpotManager* culling = TankLodSpotManager::Instance()) culling->RefreshTankList();
    if (otmManager) otmManager->RefreshTankList();
    if (NguiMiniMap* map = NguiMiniMap::Instance()) map->RefreshTankList();
}

void GameManager::SetCommercialInfo() {
    const int every = platform::Preferences::GetInt(CommercialCountBattleKey, 0);
    if (every < 1 || UserSettings::CanShowComm() != 0) return;
    const int count = UserSettings::ApplicationAfterBattle() + 1;
    UserSettings::ChangeProfile([&] {
        if (count % every == 0 || count > every) {
            UserSettings::CanShowComm(1);
            UserSettings::ApplicationAfterBattle(0);
        } else {
            UserSettings::ApplicationAfterBattle(count);
        }
    });
}

} // namespace zv
