/*
 * Carries a match on this client from the loaded scene through the wait for players to the battle
 * and its time limit. Awake prepares the shared services, Start chooses the offline or the online
 * path, and each vehicle reports through OnTankJoinedTheGame. Online, a start time is proposed to
 * the room and Update starts the battle when it comes, with timed routines as a fallback; all
 * these paths meet in StartTheGame, which takes effect once. The flags isReady,
 * isWaitingForPlayers, isGameStarted and isGameOver decide what each step may do.
 */
#include "match/GameManager.h"

#include "backend/BackEndManager.h"
#include "bots/AIManager.h"
#include "bots/MenuAiManager.h"
#include "core/AppManager.h"
#include "core/FpsMeter.h"
#include "core/GameAudioManager.h"
#include "core/GameLayerUtils.h"
#include "netmatch/GameLoader.h"
#include "core/HVDebug.h"
#include "core/ObjectFactory.h"
#include "core/QualityManager.h"
#include "core/StringUtils.h"
#include "core/SystemUtils.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/physics/Physics.h"
#include "garage/BoosterManagerUUI.h"
#include "match/GameConfig.h"
#include "match/CtfManager.h"
#include "match/PillarManager.h"
#include "match/TreeManager.h"
#include "match_hud/OtmManager.h"
#include "match_hud/ChatBoardManager.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/TeamPlay.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "vehicles/TankManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/Joy.h"
#include "match_hud/JoyManager.h"
#include "match_hud/NguiMiniMap.h"
#include "match_hud/PanelGameChat.h"
#include "match_hud/PlayerCamera.h"
#include "match_hud/Shooting.h"
#include "menu/WindowManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/LobbyManageruUI.h"
#include "netmatch/RoomPropsManager.h"
#include "match_hud/HealthBar.h"
#include "vehicles/TankLodSpotManager.h"
#include "vehicles/TankSettings.h"
#include "vehicles/VehicleController.h"
#include "weapons/BallisticsManager.h"
#include "weapons/FallingObstacleManager.h"
#include "weapons/PoolManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<GameManager> instance;
};
State state;
// An engine reset puts back an empty State, so no reference to an old manager survives it.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Every joined vehicle has its statistics record, and the enemies' hit points are summed again.
void RegisterJoined(const std::vector<engine::Ref<VehicleController>>& tankControllerList) {
    // RefreshPlayers takes plain pointers, so references whose vehicle is gone are left out first.
    std::vector<VehicleController*> joined;
    for (auto& vehicle : tankControllerList)
        if (vehicle) joined.push_back(vehicle.Get());
    GameStats::Instance().RefreshPlayers(joined);
}
} // namespace

// Null when the scene has no such object or component, so callers must check. A manager found by
// name is kept, and later calls skip the search and the warning.
GameManager* GameManager::Instance() {
    if (state.instance) return state.instance.Get();
    engine::Log::Warning("GameManager.instance is null! Either bad GameManager.Instance call or GameManager is not in the scene.");
    engine::SceneObject* object = engine::FindObject("GameManager");
    if (!object) {
        engine::Log::Warning("Not find GameManager object");
        return nullptr;
    }
    GameManager* found = object->GetComponent<GameManager>();
    if (found) state.instance = found;
    return found;
}

// Every pool exists before the first shot, and the first hit of the match is never a random
// ricochet.
void GameManager::Awake() {
    // Set first, so that anything called below that asks for Instance() gets this manager instead
    // of searching the scene.
    state.instance = this;
    lastMyTankPosition = engine::Vector3::zero();
    lastMyTankRotation = engine::Quaternion::identity();
    PoolManager::Instance().SetUp();
    GameStats::Instance().Reset();
    GameStats::IsMyPlayerInTeamPlay(TeamPlay::IsMyPlayerInTeamPlay());
    GameLoader::Instance().OnSceneLoaded();
    if (GameConfig::IsTutorial()) {
        ObjectFactory::Instance().CreateRootGameObjectByPath(tutorialTemplatePath);
    } else {
        const float loading = GameLoader::Instance().GetLoadingDuration();
        if (loading > 0 && !GameNetwork::IsOfflineGame()) GameStats::GameLoadingDuration(loading);
    }
    numberOfJoinedTanks = 0;
    isWaitingForPlayers = true;
    isEnabledMyTankControll = false;
    SystemUtils::LockCursor();
    isGameOver = false;
    ClearTankPools();
    if (!playerCamera) playerCamera = engine::FindObjectOfType<PlayerCamera>();
    GameAudioManager::Instance().Setup(playerCamera.Get());
    engine::Physics::IgnoreLayerCollision(GameLayerUtils::GetWheelColliderLayer(),
                                          GameLayerUtils::GetIgnoreWheelColliderLayer());
    otmManager = GetComponent<OtmManager>();
    isOnePlayerGame = GameNetwork::IsOfflineGame() || GameNetwork::RoomPlayerCount() == 1;
    BallisticsManager::Setup();
    // The map was loaded beside the lobby, whose own time limit would otherwise take the player
    // back to the menu in the middle of the match.
    LobbyManageruUI::Destroy();
}

// Reads the reference directly, so asking before a match scene exists gives false without the
// search and the warnings of Instance().
bool GameManager::IsReady() { return state.instance && state.instance->isReady; }

float GameManager::StartGameCountDownDelay() {
    return AppManager::IsBetaTesting() ? _timeDelayToStartNetGameAfterLastTankIsJoined
                                       : timeDelayToStartNetGameAfterLastTankIsJoined;
}

// A moment on the server's clock, not the local one, so that all clients can count down to the
// same instant: at server time 500 with a delay of 10 it is 510.
double GameManager::GetGameStartTime() { return GameNetwork::GetTime() + StartGameCountDownDelay(); }

// Offline the battle has already started when this method returns; online it only begins the wait,
// and Update or a fallback routine starts the battle later. isReady is set last, because Update
// does nothing until then.
void GameManager::Start() {
    lastGameResult = NetGameResultEnum::InGame;
    if (GameNetwork::IsOfflineGame()) {
        StartOfflineGame();
    } else {
        WaitForPlayers();
        if (GameGuiManager* gui = GameGuiManager::Instance()) gui->ShowPanelTeamList();
        // A bot host has two last resorts: a forced start 25 seconds after the length of the
        // count-down, and 10 seconds later an end of the match if it still has not started.
        if (MenuAiManager::IsActiveAI()) {
            StartRoutine(BotHostStartFallback());
            StartRoutine(BotHostExitFallback());
        }
    }
    ApplyUserSettings();
    isReady = true;
}

void GameManager::WaitForPlayers() {
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->ShowWaitingForPlayers();
    StartRoutine(WaitingFallback());
}

// A vehicle that never joins would keep the master from proposing: after a while any phone
// proposes the start itself.
engine::Routine GameManager::WaitingFallback() {
    co_await engine::WaitSeconds(maxTimeToWaitForOtherPlayers);
    GameNetManager* net = GameNetManager::Instance();
    if (!isGameStarted && isWaitingForPlayers && !(net && net->IsGameStartCountDownActivated()) &&
        engine::Application::IsMobilePlatform())
        StartNetGameInFewSecs();
}

// Waits one second longer than the count-down, so that Update normally starts the battle first, at
// the agreed time. It covers the case in which no agreed time arrived; a start already made is
// left alone.
engine::Routine GameManager::StartFallback() {
    co_await engine::WaitSeconds(StartGameCountDownDelay() + 1);
    if (!isGameStarted) StartTheGame();
}

engine::Routine GameManager::BotHostStartFallback() {
    co_await engine::WaitSeconds(StartGameCountDownDelay() + 25);
    if (!isGameStarted) StartTheGame();
}

engine::Routine GameManager::BotHostExitFallback() {
    co_await engine::WaitSeconds(StartGameCountDownDelay() + 35);
    if (!isGameStarted) GameEndedInANA();
}

void GameManager::OnTankJoinedTheGame(VehicleController* vehicle) {
    if (!vehicle) {
        engine::Log::Error("tankController == null");
        return;
    }
    // A repeated report of the same vehicle must stop here: counted twice, it could reach the
    // room's player number too early and start the match with someone missing.
    for (auto& joined : tankControllerList)
        if (joined.Get() == vehicle) return;
    // A nickname is the player's own text, so its markup is neutralised before it goes between the
    // bold tags; otherwise it could restyle the line.
    if (ChatBoardManager* board = ChatBoardManager::Instance())
        board->AddLocalInfoMessage("<b>" + StringUtils::NeutralizeMarkup(vehicle->NickName()) + "</b>  " +
                                       TankManager::Instance().ResolveNameById(vehicle->TankId()) + " joined",
                                   vehicle->IsEnemy() ? GameConfig::enemyColorString : GameConfig::myteamColorString,
                                   false);
    ++numberOfJoinedTanks;
    HVDebug::Log("OnTankJoinedTheGame #", numberOfJoinedTanks);
    // A bot host's bots are not the local player's vehicle (isMine), yet this program drives them.
    const char* role = vehicle->IsAI() ? "an own bot" : vehicle->isMine ? "the own vehicle" : "a remote copy";
    engine::Log::Info("Match: vehicle of player " + std::to_string(vehicle->PlayerId()) + " joined as " + role + " (" +
                      std::to_string(numberOfJoinedTanks) + " joined)");
    AddTankToPools(vehicle);
    // Only once the own vehicle has told its team does "enemy" mean anything.
    if (myTankController && myTankController.Get() != vehicle) vehicle->SetAssistetTrigger();
    RegisterJoined(tankControllerList);
    if (MenuAiManager::IsActiveAI())
        if (AIManager* bots = AIManager::Instance()) bots->RefreshTankList(tankControllerList);
    if (TankLodSpotManager* culling = TankLodSpotManager::Instance()) culling->RefreshTankList();
    if (otmManager) otmManager->RefreshTankList();
    if (NguiMiniMap* map = NguiMiniMap::Instance()) map->RefreshTankList();
    // A vehicle that joins after the start only updates the score; the start must not be proposed
    // again.
    if (isGameStarted) {
        gameScore.UpdateScore(tankControllerList, false);
        return;
    }
    // Only the room's master proposes, once as many vehicles have joined as the room has players:
    // in a room of 6 the fifth leaves it waiting and the sixth starts the count-down. While a
    // count-down runs, a further vehicle changes nothing.
    GameNetManager* net = GameNetManager::Instance();
    if (isWaitingForPlayers && net && !net->IsGameStartCountDownActivated() && GameNetwork::IsMaster() &&
        numberOfJoinedTanks >= GameNetwork::RoomPlayerCount())
        StartNetGameInFewSecs();
}

// Proposes the start time to the room and arms the local fallback. A count-down already running
// ends the call at once, so an agreed time is not moved. Without a GameNetManager nothing is sent,
// and the fallback alone starts the battle.
void GameManager::StartNetGameInFewSecs() {
    GameNetManager* net = GameNetManager::Instance();
    if (net && net->IsGameStartCountDownActivated()) return;
    if (net) {
        net->CallRPC_SetGameStartTime(GetGameStartTime());
        engine::Log::Info("Match: proposed the start at server time " + std::to_string(net->GameStartTime()) +
                          (GameNetwork::IsMaster() ? " as the room's master" : ""));
    }
    StartRoutine(StartFallback());
}

void GameManager::Update() {
    // While the client reconnects, neither the count-down nor the time limit is checked, so this
    // method does not start or end the match in between.
    if (!isReady || GameNetManager::IsReconnecting()) return;
    if (!isGameStarted) {
        GameNetManager* net = GameNetManager::Instance();
        if (net && net->IsGameStartCountDownActivated()) {
            if (GameGuiManager* gui = GameGuiManager::Instance()) gui->UpdateStartCountDown(net->GetStartCountDown());
            if (net->ShouldBeGameStarted()) StartTheGame();
        }
    } else if (!isGameOver && GetGameTimeElapsed() > static_cast<float>(GameConfig::GameDurationInSeconds())) {
        // Reached only once the limit is passed: with 900 seconds, a battle at exactly 900.0 still
        // runs. The isGameOver test keeps a match already decided from turning into a draw.
        GameEndedInADraw();
    }
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape) && !WindowManager::IsActiveWindowGameMenuOrOptions())
        ActivateWindowGameMenu();
}

// The culling manager passes the view range on to the vehicle labels.
void GameManager::UpdateManagersByMyTankSettings(const TankSettings& myTankSettings) {
    if (playerCamera) playerCamera->SetSniperFieldOfView(myTankSettings.SniperFieldOfView());
    if (TankLodSpotManager* culling = TankLodSpotManager::Instance()) culling->SetupViewRange(myTankSettings.ViewRange());
}

void GameManager::StartOfflineGame() {
    HVDebug::Log("Starting Offline Game");
    AppManager::AppState(AppStateEnum::InGame);
    const std::vector<engine::SceneObject*> tagged = engine::FindGameObjectsWithTag("Tank");
    for (engine::SceneObject* object : tagged) {
        VehicleController* vehicle = object->GetComponent<VehicleController>();
        if (!vehicle) {
            engine::Log::Warning("Tank " + object->Name() + " is missing TankController");
            continue;
        }
        // The offline data is set before the join, which reads the player id, nickname and vehicle
        // id for the chat line and the log.
        vehicle->SetupOfflineData();
        OnTankJoinedTheGame(vehicle);
    }
    if (tagged.empty()) engine::Log::Warning("Cannot find any tank in the scene.");
    // Vehicles joined before the offline start took their player ids only now.
    RegisterJoined(tankControllerList);
    // The own vehicle is looked for after the tagged ones have joined. CtfManager's setup needs it
    // and is left out when there is none.
    TryToFindAndSetupMyTank();
    if (VehicleController* mine = GetMyTankController()) {
        if (CtfManager* ctf = CtfManager::Instance())
            ctf->Setup(GetTankNetworkByTransform(&mine->GetTransform()), mine, true);
    } else {
        engine::Log::Warning("Cannot find MY tank in the scene.");
    }
    // Set before the start, because LogBattleStart asks for it.
    offline = true;
    StartTheGame();
}

void GameManager::StartTutorial() { StartTheGame(); }

// A premium battle and the boosters are taken once per match, however many starts race.
void GameManager::StartTheGame() {
    if (isGameStarted) return;
    // The lowered count goes to the settings, the profile and, when present, the backend: 3
    // becomes 2 in each of them, and 0 is not lowered.
    if (UserSettings::PlatinumBattles() > 0) {
        const int left = UserSettings::PlatinumBattles() - 1;
        UserSettings::PlatinumBattles(left);
        PropertiesManager::PlatinumBattles(left);
        engine::Log::Info("-----------------MINUS PLATINUM BATTLE");
        if (BackEndManager* backend = BackEndManager::Instance()) backend->SavePlatinumBattles(std::to_string(left));
    }
    VehicleController* mine = GetMyTankController();
    if (mine) {
        mine->SetAssistedColliders();
        BoosterManagerUUI(mine->TankId()).ConsumeAndAutoRefillAll();
    } else {
        engine::Log::Warning("No own vehicle at the start: no boosters consumed");
    }
    // Set before the calls below, since GetGameTimeElapsed gives 0 until then. gameStartTime is
    // the base of the elapsed time when no start was agreed.
    isGameStarted = true;
    gameStartTime = engine::Time::TimeSinceStart();
    LogBattleStart();
    ActivateMyTankMovement();
    // The start only counts the sides: a side that has not joined yet has not lost.
    gameScore.UpdateScore(tankControllerList, false);
    if (GameGuiManager* gui = GameGuiManager::Instance()) {
        gui->ActivateGunSight();
        gui->ActivateGunSightIndicator();
        if (PanelGameChat* chat = PanelGameChat::Instance(); chat && chat->IsChatEnabled()) gui->ActivateChat();
    }
    isWaitingForPlayers = false;
    if (GameGuiManager* gui = GameGuiManager::Instance()) {
        gui->HideWaitingForPlayers();
        gui->DeactivateWaitingForPlayersBar();
        gui->HidePanelTeamList();
    }
    RefreshAllCullCollider();
    // CheckBrigadeTeams is asked first and may end the match on the spot. In that case, and in the
    // tutorial, no start banner is shown and the bots are not set going from here.
    if (!CheckBrigadeTeams() || GameConfig::IsTutorial()) return;
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->ShowStartFewSecs(timeToShowStartBattle);
    if (MenuAiManager::IsActiveAI()) {
        if (AIManager* bots = AIManager::Instance()) {
            // The list is handed over again, because a vehicle that joined while AIManager did not
            // yet exist was not passed on to it.
            bots->RefreshTankList(tankControllerList);
            bots->StartPlayers();
        }
    }
}

// Every client of a match logs the start time it agreed on, so that their starts can be compared.
void GameManager::LogBattleStart() const {
    if (offline || GameNetwork::IsOfflineGame()) {
        engine::Log::Info("Match: battle started offline");
        return;
    }
    GameNetManager* net = GameNetManager::Instance();
    if (net && net->IsGameStartCountDownActivated())
        engine::Log::Info("Match: battle started; agreed start at server time " + std::to_string(net->GameStartTime()) +
                          ", server time now " + std::to_string(GameNetwork::GetTime()));
    else
        engine::Log::Info("Match: battle started without an agreed start time");
}

// False means the match is already over. A brigade battle without a live enemy at the start is a
// victory at once, and its elapsed time and average frame rate go to the statistics; any other
// battle goes on.
bool GameManager::CheckBrigadeTeams() {
    if (!TeamPlay::IsBrigadeWar()) return true;
    if (!GetEnemyLiveTank().empty()) return true;
    GameOver(GameResultEnum::Victory);
    GameStats::Instance().GameIsOver(GameResultEnum::Victory, GetGameTimeElapsed(), FpsMeter::AvgFps());
    return false;
}

bool GameManager::IsActiveSniper() const {
    GameGuiManager* gui = GameGuiManager::Instance();
    return gui && gui->IsActiveSniper();
}

engine::Vector3 GameManager::ResolveGunSightScreenPointForRaycast() const {
    GameGuiManager* gui = GameGuiManager::Instance();
    return gui ? gui->ResolveGunSightScreenPointForRaycast() : engine::Vector3::zero();
}

engine::Vector3 GameManager::ResolveGunSightIndicatorScreenPointForRaycast() const {
    GameGuiManager* gui = GameGuiManager::Instance();
    return gui ? gui->ResolveGunSightIndicatorScreenPointForRaycast() : engine::Vector3::zero();
}

// Online every client of the room reads the room's clock from the agreed start, also after a
// rejoin; a start no one agreed (a fallback's) has only the local clock.
float GameManager::GetGameTimeElapsed() const {
    // Before the start the time is 0, so a running count-down does not appear as battle time.
    if (!isGameStarted) return 0.0f;
    if (!GameNetwork::IsOfflineGame())
        if (GameNetManager* net = GameNetManager::Instance(); net && net->IsGameStartCountDownActivated())
            return net->GetGameTimeElapsed();
    return engine::Time::TimeSinceStart() - gameStartTime;
}

const engine::SceneObject* GameManager::GetGunShotEffectPrefab() const {
    // The sniper effect is used only when one is set; otherwise the ordinary effect serves both
    // views. With both paths empty the result is null.
    const std::string& path = IsActiveSniper() && !gunShotEffectSniperPrefab.empty() ? gunShotEffectSniperPrefab : gunShotEffectPrefab;
    return path.empty() ? nullptr : engine::Resources::Load(path).Get();
}

void GameManager::ApplyUserSettings() {
    if (playerCamera) playerCamera->ApplyUserSettings();
    // Read once, so that the scene objects and the vehicles are set to the same quality.
    const bool lowQuality = PropertiesManager::IsGameGraphicsLowQuality();
    if (QualityManager* quality = QualityManager::Instance()) quality->RefreshObjectsAccordingToQuality(lowQuality);
    // The tree, obstacle and pillar managers are optional components of this object; a scene
    // without one skips its step.
    if (auto* trees = GetComponent<TreeManager>()) trees->RefreshList();
    if (auto* obstacles = GetComponent<FallingObstacleManager>()) obstacles->RefreshList();
    if (auto* pillars = GetComponent<PillarManager>()) pillars->RefreshList();
    ApplyUserSettingsToTanks(lowQuality);
}

void GameManager::ApplyUserSettingsToTanks(bool isGfxLowQuality) {
    for (const engine::Ref<VehicleController>& joined : GetAllTankControllers())
        if (VehicleController* vehicle = joined.Get()) vehicle->ApplyGraphicsQuality(isGfxLowQuality);
}

void GameManager::OnDestroy() {
    ClearDamaged();
    // Cleared only if it still names this object: another manager may have set itself in Awake
    // before this one is destroyed, and that reference must stay.
    if (state.instance.Get() == this) state.instance = {};
}

void GameManager::CleanOnGameOver() { Joy::Clean(); }

void GameManager::ActivateShootingForTank(VehicleController* vehicle) {
    if (GameGuiManager* gui = GameGuiManager::Instance())
        if (Shooting* shooting = gui->GetShooting()) shooting->Setup(vehicle);
}

} // namespace zv
