#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "match/GameStats.h"
#include "netmatch/NetGameResultEnum.h"

namespace zv::engine {
class SceneObject;
class Transform;
}

namespace zv {

class PlayerCamera;
class TankSettings;
class VehicleController;

// The match manager of the current match scene. The match rules come with it later; here is what
// the match's sound service reads.
class GameManager : public engine::Component {
public:
    // The registered manager, else the component on the scene object "GameManager", else none.
    static GameManager* Instance();

    // True once the battle has started; never cleared in that scene.
    bool isGameStarted = false;
    bool IsGameStarted() const { return isGameStarted; }

    engine::Ref<PlayerCamera> playerCamera;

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
    // The muzzle-flash template, its sniper variant while the sniper view is on; none without one.
    const engine::SceneObject* GetGunShotEffectPrefab() const;

    // The joined vehicles in join order: the manager's own list, not a copy.
    std::vector<engine::Ref<VehicleController>>& GetAllTankControllers() { return tankControllers; }
    // A vehicle joins once; joining again changes nothing.
    void AddTankController(VehicleController* tankController);
    std::vector<VehicleController*> GetEnemyLiveTank();
    VehicleController* GetMyTankController();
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
    bool isCanTurnCullOn = true;
    bool IsCanTurnCullOn() const { return isCanTurnCullOn; }
    // Enter and leave the sniper view: the HUD's sniper mode; the camera's part comes with the camera.
    // Entering does nothing while the own vehicle is destroyed.
    void ActivateSniper();
    void DeactivateSniper();
    // The HUD's gun-sight and gun-sight-indicator screen points; (0, 0, 0) without a HUD.
    engine::Vector3 ResolveGunSightScreenPointForRaycast() const;
    engine::Vector3 ResolveGunSightIndicatorScreenPointForRaycast() const;
    // The nearest of the transform and its ancestors that is a joined vehicle's root, or none.
    engine::Transform* ResolveTankTransformByChild(engine::Transform* child) const;
    bool IsTransformPartOfTank(engine::Transform* child) const { return ResolveTankTransformByChild(child) != nullptr; }
    VehicleController* GetTankControllerkByTransform(engine::Transform* root) const;
    // Hides the own vehicle's gun sights, the zoom bar and the outline.
    void DeactivateTankGui(VehicleController* tankController);
    // Whether the own vehicle takes the player's controls.
    bool IsEnabledMyTankControll() const { return isEnabledMyTankControll; }
    void ActivateMyTankControll();
    void DeactivateMyTankControll();
    void NetIsLostTryToReconnect();
    // Seconds since the battle started; 0 before.
    float gameStartTime = 0;
    float GetGameTimeElapsed() const;
    // Shows the live vehicles of each side on the HUD; deciding the result comes with the match rules.
    void UpdateScoreAndResolveGameResult();
    // True when every bot vehicle of the match is destroyed.
    bool AreAIsDestroyed() const;
    // A hit rolled on the shooter's device: false with no effect for a hit on its own side or on a
    // vehicle already destroyed; otherwise counts the shooter's hit, takes the damage (at most the
    // hit points left) and answers whether the hit vehicle is destroyed now.
    bool LocalTankHitTank(VehicleController* shooterTank, VehicleController* hitTank, int shotHP);
    // The victim ends through its own destruction, credited to the shooter.
    void DestroyTank(engine::Transform* enemyTankTransform, VehicleController* enemyTankController,
                     engine::Transform* shooterTank);
    // The player's settings as they apply to the match scene.
    void ApplyUserSettings();
    bool isQuitRequested = false;
    // Leaves the match after 10 seconds; the leaving comes with the match flow.
    void UserQuitTheGameDelayed() { isQuitRequested = true; }
    // --- What the match windows ask; the match flow completes them. ---
    // Marks the match as quit by the player, once per match.
    bool isUserQuit = false;
    int userQuitCount = 0;
    void UserQuitTheGame() {
        if (isUserQuit) return;
        isUserQuit = true;
        ++userQuitCount;
    }
    // The closed game menu gives the controls back.
    void DeActivateWindowGameMenu();
    // The cursor is freed, the own vehicle's controls are taken once the battle runs, and the
    // match's options window opens.
    void ActivateWindowGameMenu();
    // Matches counted towards the advert schedule.
    int commercialInfoCount = 0;
    void SetCommercialInfo() { ++commercialInfoCount; }

    // --- What the room's property decoder calls; the match end and the hazards complete them. ---
    // The last room result this client has seen.
    NetGameResultEnum lastGameResult = NetGameResultEnum::InGame;
    // Ends the match on this client: over, and the statistics closed with the match clock.
    void GameOverFromPropsChange(GameResultEnum result);
    // Hazard damage, clamped to the hit points left; the vehicle this client simulates shares it
    // through the room. Whether the vehicle is destroyed.
    bool HitTankByMagma(VehicleController* vehicle, int damage);
    // The joined vehicles that are not destroyed, in join order.
    std::vector<VehicleController*> GetLiveTank();
    // The own vehicle's player id; 0 without one.
    int GetMyPlayerId();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // At game over and when a disconnection is handled: the match's touch joysticks are forgotten.
    void CleanOnGameOver();
    // Tap-to-fire controls this vehicle.
    void ActivateShootingForTank(VehicleController* vehicle);

private:
    bool isEnabledMyTankControll = false;
    std::vector<engine::Ref<VehicleController>> tankControllers;
    engine::Ref<VehicleController> myTankController;
};

} // namespace zv
