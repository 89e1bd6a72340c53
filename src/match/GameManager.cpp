#include "match/GameManager.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/Joy.h"
#include "match_hud/JoyManager.h"
#include "match_hud/PanelGameChat.h"
#include "match_hud/PlayerCamera.h"
#include "match_hud/Shooting.h"
#include "menu/WindowManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/RoomPropsManager.h"
#include "match_hud/HealthBar.h"
#include "vehicles/TankLodSpotManager.h"
#include "vehicles/TankOutliner.h"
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
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Every joined vehicle has its statistics record, and the enemies' hit points are summed again.
void RegisterJoined(const std::vector<engine::Ref<VehicleController>>& tankControllers) {
    std::vector<VehicleController*> joined;
    for (auto& vehicle : tankControllers)
        if (vehicle) joined.push_back(vehicle.Get());
    GameStats::Instance().RefreshPlayers(joined);
}
} // namespace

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
    state.instance = this;
    GameStats::Instance().Reset();
    PoolManager::Instance().SetUp();
    BallisticsManager::Setup();
}

bool GameManager::IsReady() { return state.instance && state.instance->isReady; }

void GameManager::Start() {
    if (GameNetwork::IsOfflineGame()) StartOfflineGame();
    ApplyUserSettings();
    isReady = true;
}

void GameManager::AddTankController(VehicleController* tankController) {
    if (!tankController) return;
    for (auto& joined : tankControllers)
        if (joined.Get() == tankController) return;
    tankControllers.emplace_back(tankController);
    RegisterJoined(tankControllers);
    if (TankLodSpotManager* culling = TankLodSpotManager::Instance()) culling->RefreshTankList();
    // The own vehicle is placed: the HUD sets itself up for it.
    if (tankController->isMine) {
        ActivateShootingForTank(tankController);
        if (GameGuiManager* gui = GameGuiManager::Instance()) gui->Setup(tankController);
    }
}

std::vector<VehicleController*> GameManager::GetEnemyLiveTank() {
    std::vector<VehicleController*> out;
    for (auto& joined : tankControllers)
        if (joined && joined->IsEnemy() && !joined->IsDestroyed()) out.push_back(joined.Get());
    return out;
}

VehicleController* GameManager::GetMyTankController() {
    if (myTankController) return myTankController.Get();
    for (auto& joined : tankControllers)
        if (joined && joined->isMine) {
            myTankController = joined;
            return joined.Get();
        }
    return nullptr;
}

// The culling manager passes the view range on to the vehicle labels; the camera's sniper view
// takes its field of view from the record when the camera has one.
void GameManager::UpdateManagersByMyTankSettings(const TankSettings& myTankSettings) {
    if (TankLodSpotManager* culling = TankLodSpotManager::Instance()) culling->SetupViewRange(myTankSettings.ViewRange());
}

void GameManager::StartOfflineGame() {
    for (VehicleController* vehicle : engine::FindObjectsOfType<VehicleController>()) {
        vehicle->SetupOfflineData();
        AddTankController(vehicle);
    }
    // Vehicles joined before the offline start took their player ids only now.
    RegisterJoined(tankControllers);
    StartTheGame();
}

void GameManager::StartTheGame() {
    isGameStarted = true;
    gameStartTime = engine::Time::TimeSinceStart();
    ActivateMyTankControll();
    UpdateScoreAndResolveGameResult();
    GameGuiManager* gui = GameGuiManager::Instance();
    if (!gui) return;
    gui->ActivateGunSight();
    gui->ActivateGunSightIndicator();
    if (PanelGameChat* chat = PanelGameChat::Instance(); chat && chat->IsChatEnabled()) gui->ActivateChat();
    gui->HideWaitingForPlayers();
    gui->DeactivateWaitingForPlayersBar();
    gui->HidePanelTeamList();
    gui->ShowStartFewSecs(4);
}

bool GameManager::IsActiveSniper() const {
    GameGuiManager* gui = GameGuiManager::Instance();
    return gui && gui->IsActiveSniper();
}

void GameManager::ActivateSniper() {
    VehicleController* mine = GetMyTankController();
    if (mine && mine->IsDestroyed()) return;
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->ActivateSniper();
}

void GameManager::DeactivateSniper() {
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->DeactivateSniper();
}

void GameManager::ActivateMyTankControll() {
    VehicleController* mine = GetMyTankController();
    if (mine && mine->IsDestroyed()) return;
    engine::Log::Info("activate my tank controler");
    isEnabledMyTankControll = true;
    JoyManager::Instance().ActivateJoy();
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->ActivateFireShooting();
}

void GameManager::DeactivateMyTankControll() {
    engine::Log::Info("deactivate my tank controler");
    isEnabledMyTankControll = false;
    JoyManager::Instance().DeActivateJoy();
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->DeActivateFireShooting();
}

void GameManager::DeActivateWindowGameMenu() {
    if (isGameStarted) ActivateMyTankControll();
}

void GameManager::NetIsLostTryToReconnect() { engine::Log::Info("NetIsLostTryToReconnect"); }

void GameManager::UpdateScoreAndResolveGameResult() {
    int myteamAlive = 0;
    int enemiesAlive = 0;
    for (auto& joined : tankControllers) {
        if (!joined || joined->IsDestroyed()) continue;
        if (joined->IsEnemy())
            ++enemiesAlive;
        else
            ++myteamAlive;
    }
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->UpdateScore(myteamAlive, enemiesAlive);
}

engine::Vector3 GameManager::ResolveGunSightScreenPointForRaycast() const {
    GameGuiManager* gui = GameGuiManager::Instance();
    return gui ? gui->ResolveGunSightScreenPointForRaycast() : engine::Vector3::zero();
}

engine::Vector3 GameManager::ResolveGunSightIndicatorScreenPointForRaycast() const {
    GameGuiManager* gui = GameGuiManager::Instance();
    return gui ? gui->ResolveGunSightIndicatorScreenPointForRaycast() : engine::Vector3::zero();
}

engine::Transform* GameManager::ResolveTankTransformByChild(engine::Transform* child) const {
    for (engine::Transform* t = child; t; t = t->Parent())
        for (auto& joined : tankControllers)
            if (joined && &joined->GetTransform() == t) return t;
    return nullptr;
}

VehicleController* GameManager::GetTankControllerkByTransform(engine::Transform* root) const {
    if (!root) return nullptr;
    for (auto& joined : tankControllers)
        if (joined && &joined->GetTransform() == root) return joined.Get();
    return nullptr;
}

void GameManager::DeactivateTankGui(VehicleController*) {
    if (GameGuiManager* gui = GameGuiManager::Instance()) {
        gui->DeactivateGunSights();
        gui->DeactivateZoomingGui();
    }
    TankOutliner::GetInstance().DeactivateTankOutline();
}

float GameManager::GetGameTimeElapsed() const {
    return isGameStarted ? engine::Time::TimeSinceStart() - gameStartTime : 0.0f;
}

bool GameManager::AreAIsDestroyed() const {
    for (auto& joined : tankControllers)
        if (joined && joined->IsAI() && !joined->IsDestroyed()) return false;
    return true;
}

const engine::SceneObject* GameManager::GetGunShotEffectPrefab() const {
    const std::string& path = IsActiveSniper() && !gunShotEffectSniperPrefab.empty() ? gunShotEffectSniperPrefab : gunShotEffectPrefab;
    return path.empty() ? nullptr : engine::Resources::Load(path).Get();
}

bool GameManager::LocalTankHitTank(VehicleController* shooterTank, VehicleController* hitTank, int shotHP) {
    if (!shooterTank || !hitTank) return false;
    if (shooterTank->isTeamA == hitTank->isTeamA || hitTank->IsDestroyed()) return false;
    shooterTank->HitEnemies(shooterTank->HitEnemies() + 1);
    const int damage = engine::Mathf::Clamp(shotHP, 0, hitTank->CurrentHP());
    hitTank->SetCurretHP(hitTank->CurrentHP() - damage);
    if (hitTank->IsDestroyed()) DestroyTank(&hitTank->GetTransform(), hitTank, &shooterTank->GetTransform());
    if (GameGuiManager* gui = GameGuiManager::Instance()) {
        if (!hitTank->isMine)
            gui->UpdateSpectatedTankInfo();
        else if (!hitTank->IsDestroyed())
            gui->ShowHitFlash();
    }
    return hitTank->IsDestroyed();
}

void GameManager::DestroyTank(engine::Transform* enemyTankTransform, VehicleController* enemyTankController,
                              engine::Transform* shooterTank) {
    if (enemyTankController) enemyTankController->DestroyTank(enemyTankTransform, enemyTankController, shooterTank);
}

void GameManager::ApplyUserSettings() {
    if (auto* obstacles = GetComponent<FallingObstacleManager>()) obstacles->RefreshList();
}

void GameManager::ActivateWindowGameMenu() {
    engine::Cursor::LockState(engine::CursorLockMode::None);
    if (isGameStarted) DeactivateMyTankControll();
    WindowManager::ShowWindowOptions();
}

void GameManager::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void GameManager::CleanOnGameOver() { Joy::Clean(); }

void GameManager::ActivateShootingForTank(VehicleController* vehicle) {
    if (GameGuiManager* gui = GameGuiManager::Instance())
        if (Shooting* shooting = gui->GetShooting()) shooting->Setup(vehicle);
}

// ---- What the room's property decoder calls ----

void GameManager::GameOverFromPropsChange(GameResultEnum result) {
    isGameOver = true;
    GameStats::Instance().GameIsOver(result, GetGameTimeElapsed(), 0);
}

bool GameManager::HitTankByMagma(VehicleController* vehicle, int damage) {
    if (!vehicle) return false;
    if (vehicle->IsDestroyed()) return true;
    vehicle->SetCurretHPFromDamageCollider(damage);
    if (playerCamera && playerCamera->TankToHealtProgressbar() == vehicle)
        if (HealthBar* bar = HealthBar::Instance()) bar->UpdateValue(damage);
    if (vehicle->IsMyVehicle())
        if (RoomPropsManager* props = RoomPropsManager::InstanceIfAny()) props->LocalTankInMagma(vehicle, damage);
    if (!vehicle->IsDestroyed()) return false;
    // Nobody is credited: the hazard is not a shooter.
    vehicle->DestroyTank();
    return true;
}

std::vector<VehicleController*> GameManager::GetLiveTank() {
    std::vector<VehicleController*> out;
    for (auto& joined : tankControllers)
        if (joined && !joined->IsDestroyed()) out.push_back(joined.Get());
    return out;
}

int GameManager::GetMyPlayerId() {
    VehicleController* mine = GetMyTankController();
    return mine ? mine->PlayerId() : 0;
}

} // namespace zv
