#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/DamagedVehicle.h"
#include "match/GameScore.h"
#include "match/GameStats.h"
#include "netmatch/NetGameResultEnum.h"

namespace zv::engine {
class SceneObject;
class Transform;
}

namespace zv {

class OtmManager;
class PlayerCamera;
class TankNetwork;
class TankSettings;
class VehicleController;

// The match manager of the current match scene: the wait for the vehicles, the agreed countdown,
// the start, the match clock, the registry of joined vehicles and the player's controls.
class GameManager : public engine::Component {
public:
    // The registered manager, else the component on the scene object "GameManager", else none.
    static GameManager* Instance();

    // True once the battle has started; never cleared in that scene.
    bool isGameStarted = false;
    bool IsGameStarted() const { return isGameStarted; }

    engine::Ref<PlayerCamera> playerCamera;
    // The on-screen vehicle markers, a component of this manager's own scene object; none on a
    // scene without them.
    engine::Ref<OtmManager> otmManager;

    // The registered manager exists and has finished its set-up. Asks without the warning of
    // Instance, since vehicles ask every frame while they wait.
    static bool IsReady();
    bool isReady = false;
    // True once the match has ended.
    bool isGameOver = false;
    bool IsGameOver() const { return isGameOver; }
    bool isMyTankInTeamA = false;
    bool IsMyTankInTeamA() const { return isMyTankInTeamA; }
    // Whether the HUD's sniper view is on.
    bool IsActiveSniper() const;
    // Seconds that temporary match objects live.
    float defaultTimeToDestroyTempObject = 10;
    // Template paths of the muzzle flash, normal and in the sniper view.
    std::string gunShotEffectPrefab;
    std::string gunShotEffectSniperPrefab;
    std::string tutorialTemplatePath = "Tutorial/TutorialManager";
    // The muzzle-flash template, its sniper variant while the sniper view is on; none without one.
    const engine::SceneObject* GetGunShotEffectPrefab() const;

    // The camera, culling and label managers that take these values come with the match HUD.
    void UpdateManagersByMyTankSettings(const TankSettings& myTankSettings);
    // Sets up, and joins, every vehicle of an offline scene, then starts the battle.
    void StartOfflineGame();
    // The battle start as far as it drives the HUD: controls to the own vehicle, gun sight and
    // reticle on, the quick-chat button when the chat is on, waiting panel and team list hidden,
    // the start banner for 4 seconds.
    void StartTheGame();

    // --- What a vehicle's hit points, aiming and culling ask of the match. The rules behind them
    // come with the match; these keep the least state the vehicles need. ---
    // Distance culling waits for the first enemy the minimap sees.
    bool isCanTurnCullOn = false;
    bool IsCanTurnCullOn() const { return isCanTurnCullOn; }
    // Enter and leave the sniper view: the HUD's sniper mode; the camera's part comes with the camera.
    // Entering does nothing while the own vehicle is destroyed.
    void ActivateSniper();
    void DeactivateSniper();
    // The HUD's gun-sight and gun-sight-indicator screen points; (0, 0, 0) without a HUD.
    engine::Vector3 ResolveGunSightScreenPointForRaycast() const;
    engine::Vector3 ResolveGunSightIndicatorScreenPointForRaycast() const;
    // Hides the HUD's gun sights and the zoom bar, and the outline the given vehicle drew.
    void DeactivateTankGui(VehicleController* tankController);
    // Whether the own vehicle takes the player's controls.
    bool IsEnabledMyTankControll() const { return isEnabledMyTankControll; }
    void ActivateMyTankControll();
    void DeactivateMyTankControll();
    // Seconds since the battle started; 0 before.
    float gameStartTime = 0;
    float GetGameTimeElapsed() const;
    // Counts the sides' live vehicles and, in a running match of more than one player, ends it
    // when a side has none left: the own side first, so a side wiped out together with the enemy
    // loses.
    void UpdateScoreAndResolveGameResult();
    // The own side won or lost: the profile remembers it, and the match end takes over.
    void MyTeamWonTheGame();
    void MyTeamLostTheGame();
    GameScore gameScore;
    // True when every bot vehicle of the match is destroyed.
    bool AreAIsDestroyed() const;
    // A hit rolled on the shooter's device: false with no effect for a hit on its own side or on a
    // vehicle already destroyed; otherwise counts the shooter's hit, tells the other clients and
    // the room, applies it here and answers whether the hit vehicle is destroyed now.
    bool LocalTankHitTank(VehicleController* shooterTank, VehicleController* hitTank, int shotHP);
    // The victim ends through its own destruction, credited to the shooter.
    void DestroyTank(engine::Transform* enemyTankTransform, VehicleController* enemyTankController,
                     engine::Transform* shooterTank);
    // The player's settings as they apply to the match scene.
    void ApplyUserSettings();
    // The graphics quality on every joined vehicle.
    void ApplyUserSettingsToTanks(bool isGfxLowQuality);
    // The bot host's end: UserQuitTheGame 10 seconds after the first call.
    bool isQuitRequested = false;
    void UserQuitTheGameDelayed();
    static constexpr float timeDelayToQuitTheGame = 10;
    // The closed game menu gives the controls back.
    void DeActivateWindowGameMenu();
    // The cursor is freed, the own vehicle's controls are taken once the battle runs, and the
    // match's options window opens.
    void ActivateWindowGameMenu();
    // Advances the advert allowance: every "reklamaCountBattle"-th match, or past it, marks an
    // advert as allowed.
    void SetCommercialInfo();

    // --- What the room's property decoder calls; the hazards complete them. ---
    // The last room result this client has seen.
    NetGameResultEnum lastGameResult = NetGameResultEnum::InGame;
    // This client has written its own final result to the room: whatever result the room then
    // reports is the first one written, and this client ends on it.
    bool isOwnResultWritten = false;
    // Ends the match on this client, once: statistics closed, rewards added, controls off, the
    // banner, and the way to the results scene (5 seconds later, at once for NA).
    void GameOverFromPropsChange(GameResultEnum result);
    // Hazard damage, clamped to the hit points left; the vehicle this client simulates shares it
    // through the room. Whether the vehicle is destroyed.
    bool HitTankByMagma(VehicleController* vehicle, int damage);

    // --- The vehicles standing in damage zones: one record per player id, whatever the zones. ---
    std::vector<std::unique_ptr<DamagedVehicle>> VehiclesInDamaged;
    bool ExistVehicleInDamaged(VehicleController* vehicle) const;
    void AddVehicleToDamaged(VehicleController* vehicle, int min_damage, int max_damage, float middle_coef,
                             float veteran_coef, float delay_in_sec);
    void RemoveVehicleFromDamaged(VehicleController* vehicle);
    // Every record and every vehicle's link to one gone, as the match scene ends.
    void ClearDamaged();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // At game over and when a disconnection is handled: the match's touch joysticks are forgotten.
    void CleanOnGameOver();
    // Tap-to-fire controls this vehicle.
    void ActivateShootingForTank(VehicleController* vehicle);

    // --- The registry of joined vehicles. A vehicle, a network id and a player id are each
    // registered once; a second claim is refused and the first stays. ---
    void ClearTankPools();
    void AddTankToPools(VehicleController* vehicle);
    void RefreshTankPools() {}
    // The joined vehicles in join order: the manager's own list, not a copy.
    std::vector<engine::Ref<VehicleController>>& GetAllTankControllers() { return tankControllerList; }
    // The joined vehicles that are not destroyed, in join order.
    std::vector<VehicleController*> GetLiveTank();
    // The same vehicles handed to `visit` in place, for the per-frame searches that would otherwise
    // build the list each time; `visit` returns false to stop.
    template <class Visit> void VisitLiveTanks(Visit&& visit) const {
        for (const auto& joined : tankControllerList)
            if (IsLive(joined) && !visit(joined.Get())) return;
    }
    // Joined, its objects still there and not destroyed.
    static bool IsLive(const engine::Ref<VehicleController>& joined);
    std::vector<VehicleController*> GetEnemyLiveTank();
    // The own vehicle, destroyed or not, and the live friends, each only with a camera target.
    std::vector<VehicleController*> GetMyTankAndAllLiveFriends();
    VehicleController* GetTankControllerkByTransform(engine::Transform* root) const;
    TankNetwork* GetTankNetworkByTransform(engine::Transform* root) const;
    // The nearest of the transform and its ancestors that is a joined vehicle's root, or none.
    engine::Transform* ResolveTankTransformByChild(engine::Transform* child) const;
    bool IsTransformPartOfTank(engine::Transform* child) const { return ResolveTankTransformByChild(child) != nullptr; }
    // Unknown ids log "Invalid tankTransformHash key: <id>" and give none.
    engine::Transform* GetTankTransformByNetId(int netId) const;
    engine::Transform* GetTankTransformByPlayerId(int playerId) const;
    VehicleController* GetTankControllerByNetId(int netId) const;
    VehicleController* GetTankControllerByPlayerId(int playerId) const;
    // 0 when the network id names no vehicle.
    int ResolvePlayerIdByNetId(int netId) const;
    // Empty when the player id names no vehicle.
    std::string GetNickNameByPlayerId(int playerId) const;
    TankNetwork* GetTankNetwork(int netId) const;
    bool IsTankInMyTeam(VehicleController* vehicle);
    // No joined vehicle but the own one has had a state message within its respond time.
    bool AreAllOtherTanksDisconnected();
    void HideOTMInTeleport(VehicleController* vehicle);

    // --- The own vehicle. ---
    // The cached own vehicle while it exists, else FindMyTankController, cached.
    VehicleController* GetMyTankController();
    // The first joined vehicle this client drives that is not a bot, else the first own bot;
    // then the same among the scene's vehicles.
    VehicleController* FindMyTankController() const;
    void SetMyTank(VehicleController* vehicle);
    // The camera follows it, tap-to-fire and the HUD take it, and it stands still until the start.
    void SetupMyTank(VehicleController* vehicle);
    void TryToFindAndSetupMyTank();
    engine::SceneObject* GetMyTank();
    TankNetwork* GetMyTankNetwork();
    // The own vehicle's player id; 0 without one.
    int GetMyPlayerId();
    void SetCameraTargetToTank(VehicleController* vehicle);
    void SetCameraTargetToTankKeepAngle(VehicleController* vehicle);
    // The camera's share of a hit on the own vehicle that it survives: the swing in 5 of 100 hits,
    // and the ricochet indicator (damage below 1) or the hit indicator turned toward the shooter.
    void ShowMyTankHitOnCamera(VehicleController* shooterTank, int damage);
    void RefreshAllCullCollider();
    // Controls and the rigid body's horizontal freeze before the start.
    void ActivateMyTankMovement();
    void DeactivateMyTankMovement();
    bool IsActiveWindowGameMenu() const;
    // The own vehicle's last pose sent in its state stream; a rejoin puts it back there.
    engine::Vector3 lastMyTankPosition;
    engine::Quaternion lastMyTankRotation;

    // --- Joining, countdown and start. ---
    static constexpr float timeDelayToStartNetGameAfterLastTankIsJoined = 10;
    static constexpr float _timeDelayToStartNetGameAfterLastTankIsJoined = 3;
    static constexpr float timeDelayToDisconnectAndLoadResults = 5;
    static constexpr float maxTimeToWaitForOtherPlayers = 20;
    static constexpr float timeToShowStartBattle = 4;
    // 3 seconds in beta-test builds, else 10.
    static float StartGameCountDownDelay();
    // A vehicle joined: announced on the chat board, registered, and on the master the start is
    // proposed once every vehicle of the room is here.
    void OnTankJoinedTheGame(VehicleController* vehicle);
    int numberOfJoinedTanks = 0;
    bool isWaitingForPlayers = true;
    bool IsWaitingForPlayers() const { return isWaitingForPlayers; }
    bool isOnePlayerGame = false;
    bool IsOnePlayerGame() const { return isOnePlayerGame; }
    void IsOnePlayerGame(bool value) { isOnePlayerGame = value; }
    bool offline = false;
    // Server time now plus the countdown.
    static double GetGameStartTime();
    void StartNetGameInFewSecs();
    void StartTutorial();
    // False when a brigade war starts without an enemy: the own side has won.
    bool CheckBrigadeTeams();
    void LogBattleStart() const;

    // --- The match end, the quit paths and the rejoin. ---
    // When the match is not over: the profile's last battle result 0, then GameOver.
    void GameEndedInADraw();
    void GameEndedInANA();
    // A result decided on this client. NA, NetError and Retreat end it here; Victory, Defeat and
    // Draw go to the room by check-and-set and the match ends when the room reports its result.
    // Once the room holds a result, this client ends on that one instead.
    void GameOver(GameResultEnum result);
    // The player quits: once; before the end the match ends with NA, after it the client only
    // leaves for the results scene.
    bool GameQuited = false;
    void UserQuitTheGame();
    // The own record is final and its experience and coins go to the profile.
    void UpdateUserAccountByGameStats();
    void QuitAiGame();
    // Ends the match as NetError with no rewards: the disconnect window, or on a bot host after
    // the start the results scene at once.
    void HandleDisconnection();
    // Pauses the game time, disconnects and handles it as a lost connection.
    void HandleFatalError();
    void PauseGame();
    // The reconnect window and a rejoin; while one runs, another try 1 second later.
    void NetIsLostTryToReconnect();
    void ReconnectToSec(float seconds);
    void RemoveAllJoinedTanks();
    void ActivateMyTankAfterReconnecting() { ActivateMyTankMovement(); }
    // Applies a hit on this client's copy of the target, credited to the shooter: damage at most
    // the hit points left, and only between the sides unless offline. Whether the target is
    // destroyed; false with a warning when either transform is not a registered vehicle.
    bool HitTankByHP(engine::Transform* enemy, int force, engine::Transform* shooter);

private:
    struct Registered {
        engine::Ref<VehicleController> vehicle;
        engine::Ref<TankNetwork> network;
        engine::Transform* transform = nullptr;
    };
    const Registered* FindRegistered(const engine::Transform* root) const;
    engine::Routine ReturnControlsSoon();
    void WaitForPlayers();
    engine::Routine WaitingFallback();
    engine::Routine StartFallback();
    engine::Routine BotHostStartFallback();
    engine::Routine BotHostExitFallback();
    engine::Routine DisconnectAndLoadResults();
    engine::Routine UserQuitTheGameFromSec(float seconds);
    engine::Routine ReconnectFromSec(float seconds);
    // Disconnects and loads the results scene, once.
    void LeaveForResults();
    bool isLeavingForResults = false;
    bool isReconnectPending = false;
    bool isCommercialInfoSet = false;
    bool isEnabledMyTankControll = false;
    std::vector<engine::Ref<VehicleController>> tankControllerList;
    std::vector<Registered> registered;
    std::map<int, engine::Ref<VehicleController>> netId2Vehicle;
    std::map<int, engine::Ref<VehicleController>> playerId2Vehicle;
    engine::Ref<VehicleController> myTankController;
};

} // namespace zv
