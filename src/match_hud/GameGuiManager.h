/*
 * Holds the scene references of the match screen and declares the calls that drive match phases,
 * gun sights, banners, capture bars and controls. Callers find the HUD through the static
 * Instance(); the control panel in gameNguiController uses the same way back to reach the camera
 * touch pad. Scene fields are Ref handles that can be empty, so a pointer taken from one needs a
 * null test. Values kept between frames, such as the last second and frame rate, sit beside them,
 * and timed work is declared as routines.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/presentation/Graphic.h"

namespace zv::engine {
class Camera;
}

namespace zv {

// These classes appear below just as pointers or Ref targets, so a forward declaration is enough.
// A source file that calls their members has to include their headers itself, as
// GameNguiController.cpp does for JoyController.
class AutoAimSwitcher;
class BaseProgressbar;
class DigitalJoyuUI;
class GameManager;
class GameNguiController;
class GunSightuUI;
class JoyController;
class JoyOnTouch;
class PanelTeamListuUI;
class Shooting;
class TeamIconsController;
class VehicleController;
// Declared without its values: a scoped enum has a known size, int by default, so ShowResults can
// take it by value here.
enum class GameResultEnum;

// The one HUD controller of a match scene, on the scene object "GameGui". Every change to the
// match screen goes through it or through its control panel. Texts are rewritten only when their
// value changes.
class GameGuiManager : public engine::Component {
public:
    // Instance() falls back on the scene object with this name, so the constant and the scene have
    // to be renamed together.
    static constexpr const char* GameGuiObjectName = "GameGui";
    static constexpr const char* OtmLayerObjectName = "OtmLayer";
    static constexpr const char* ShootingObjectName = "Shooting";
    static constexpr float TimeToHideMessages = 3.0f;

    // Scene data.
    engine::Ref<GameNguiController> gameNguiController;
    engine::Ref<engine::Text> debugFpsLabel;
    engine::Ref<engine::Text> timeLeft;
    engine::Ref<engine::Text> score;
    // GetMyTeamScore() answers from the first shown text of this list, so the labels themselves
    // hold the score and their order in the list matters.
    std::vector<engine::Ref<engine::Text>> MyTeamScores;
    std::vector<engine::Ref<engine::Text>> RivalsScores;
    engine::Ref<engine::SceneObject> flash;
    engine::Ref<engine::SceneObject> WaitingForPlayers;
    engine::Ref<engine::Text> waitingForPlayersText;
    engine::Ref<engine::Text> waitingForStartText;
    engine::Ref<engine::Image> waitingForPlayersBar;
    engine::Ref<PanelTeamListuUI> panelTeamList;
    engine::Ref<engine::SceneObject> start;
    engine::Ref<engine::SceneObject> friendlyFlagMissing;
    engine::Ref<BaseProgressbar> MainBaseProgressbar;
    engine::Ref<BaseProgressbar> SecondaryBaseProgressbar;
    engine::Ref<TeamIconsController> teamIconsCtrl;
    engine::Ref<engine::SceneObject> sniperBar;
    engine::Ref<engine::SceneObject> cameraButton;
    engine::Ref<engine::SceneObject> sniperBlackBorder;
    engine::Ref<engine::SceneObject> victory, victoryFlag, victoryTanks, draw, defeat, defeatFlag, defeatTanks;
    engine::Ref<engine::SceneObject> ctfFriendlyFlagReturned, ctfFriendlyFlagStolen, ctfEnemyFlagStolen, ctfDeliverTheFlag;
    engine::Ref<AutoAimSwitcher> AutoAimController;
    engine::Ref<engine::SceneObject> PingIndicator;
    engine::Ref<GunSightuUI> gunSightNormal;
    engine::Ref<GunSightuUI> gunSightSniper;
    engine::Ref<JoyOnTouch> tankJoy;
    // GameNguiController::SetupDigitalJoy() calls Setup() on this pad after it has placed the
    // joystick and the fire buttons.
    engine::Ref<JoyController> cameraTouchPad;
    engine::Ref<engine::SceneObject> HitIndicator;
    engine::Ref<engine::SceneObject> RicoIndicator;

    float timeToClickOnScore = -1;
    engine::Ref<GameManager> gameManager;
    // The control panel (myTankCtrl) and the reticle (vehicleCtrl) hold references of their own,
    // so a change of the own vehicle has to reach each of these holders.
    engine::Ref<VehicleController> myTankCtrl;
    bool IsFpsEnabled = false;
    bool isReady = false;
    float fade_delay = 0.333f;
    float last_flash = 0;
    // A frame rate is not negative, so -1 equals no real reading and the first one counts as a
    // change.
    int lastFps = -1;
    bool IsBlasterSniperPressed = false;
    float waitingBarMaxWidth = 1;
    float waitingBarStartTime = 0;
    // Counts elapsed time, not time left: at 130 the time left is 900 - 130 = 770. Zero is a real
    // count too, so this start value cannot show whether a text was written; timeLeftWritten is a
    // separate flag.
    int lastTimeElapsedSet = 0;

    // The registered HUD, else the component on "GameGui" (cached), else none.
    static GameGuiManager* Instance();

    void Setup(VehicleController* vehicle);
    void SetupMyTankController(VehicleController* vehicle);
    engine::SceneObject* OtmLayer();
    Shooting* GetShooting();
    DigitalJoyuUI* digitalJoy() const;
    // Null while the scene field is empty; the control panel tests the result before using it.
    JoyController* CameraTouchPad() const { return cameraTouchPad.Get(); }
    engine::Camera* NguiCamera() const;
    // The two overloads form a property: without an argument the name reads the flag, with a bool
    // it sets it.
    bool IsMuteVoiceEnemyDestroy() const { return isMuteVoiceEnemyDestroy; }
    void IsMuteVoiceEnemyDestroy(bool value) { isMuteVoiceEnemyDestroy = value; }

    // Match phases.
    void ShowPanelTeamList();
    void HidePanelTeamList();
    void ShowWaitingForPlayers();
    void UpdateStartCountDown(float seconds);
    void HideWaitingForPlayers();
    void DeactivateWaitingForPlayersBar();
    void ShowStartFewSecs(float seconds);
    // The time left, clamp(900 - elapsed), at most once a second.
    void UpdateTimeLeft(float elapsed);
    void UpdateScore(int myteamAlive, int enemiesAlive);
    void ShowResults(GameResultEnum gameResult, GameResultEnum ctfGameResult);
    void DeActivateScore();
    void DeActivateTimeLeft();
    void SetMyTeamScore(const std::string& number);
    void SetRivalsScore(const std::string& number);
    // The first shown digit text of the list, or "0" when none is shown.
    std::string GetMyTeamScore() const;
    std::string GetRivalsScore() const;

    // Gun sights and sniper view.
    void ActivateGunSight();
    void ActivateGunSightIndicator();
    void DeactivateGunSightIndicator();
    void DeactivateGunSights();
    void DeactivateZoomingGui();
    void ActivateSniper();
    void ActivateGunSightSniper();
    void DeactivateSniper();
    void DeactivateGunSightSniper();
    bool IsActiveSniper() const;
    bool IsActivateSniper() const;
    GunSightuUI* ResolveActiveGunSight() const;
    engine::Vector3 ResolveGunSightScreenPointForRaycast() const;
    // The reticle's method of this name answers with the centre of its sprite in screen pixels, or
    // with its own position when it has no sprite.
    engine::Vector3 ResolveGunSightIndicatorScreenPointForRaycast() const;
    void OnClickSniperButton();

    // The stretching reticle.
    void SetSpeedAspectGunSinghtIndicator(float aspect);
    // The reticle tests its moveAspect just for being above zero: 0.1 and 1 both make it widen at
    // the same pace.
    void SetMoveAspectGunSinghtIndicator(float aspect);
    // For a continuous-fire weapon the reticle's method of this name needs SetStartFire() first;
    // without a start time it leaves the fire aspect as it is.
    void SetFireAspect();
    void SetMaxMoveAspectGunSinghtIndicator();
    void SetGunSighIndicatorToPosition(engine::Vector3 position);
    engine::Vector3 GetGunSighIndicatorPosition() const;

    // Banners, flash and capture bars.
    void ShowNoFriendsFlag();
    void ShowFriendlyFlagStolen();
    void ShowEnemyFlagStolen();
    void ShowDeliverTheFlag();
    void ShowFriendlyFlagReturned();
    void ShowHitFlash();
    void SetMyMainBaseProgress(float value);
    void SetEnemyMainBaseProgress(float value);
    void SetMySecondarynBaseProgress(float value);
    void SetEnemySecondaryBaseProgress(float value);
    void ActivateMainBaseProgressbar();
    void ActivateSecondaryProgressbar();
    void DeactivateMainBaseProgressbar();
    void DeactivateSecondaryProgressbar();
    void ActivateMyBaseAnimation();
    void ActivateEnemyBaseAnimation();
    void DeactivateMyBaseAnimation();
    void DeactivateEnemyBaseAnimation();

    // Controls and spectating.
    // The strafe buttons call these every physics step while held.
    void TurnLeft();
    void TurnRight();
    void StopStrafing();
    void ActivateAnalogJoy();
    void DeActivateAnalogJoy();
    void ActivateDigitalJoy();
    void DeActivateDigitalJoy();
    void ActivateStrafeButtons() {}
    void DeactivateStrafeButtons() {}
    void ActivateFireShooting();
    void DeActivateFireShooting();
    void ApplyUserSettings();
    void ActivateChat();
    void DeActivateChat();
    // Takes no vehicle, unlike the panel's method of the same name, which has to be given the one
    // to spectate.
    void ShowOnKillSPectate();
    void SetupSpectatedTankInfo(VehicleController* vehicle);
    void UpdateSpectatedTankInfo();

    void OnDoubleClickOnScore();
    void ActivateLabel(engine::Text* text);
    void DeActivateLabel(engine::Text* text);
    void Activate(engine::SceneObject* object);
    void DeActivate(engine::SceneObject* object);
    engine::SceneObject* CreateObjectUnderGui(const engine::SceneObject& prefab);
    void DestroyObject(engine::SceneObject* object);
    void CorrectSniperBlackBorderAspectByScreen() {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TurnOffMobileGui();
    void SniperToggles();
    void HandleZooming();
    void ToggleSniperThroughMatch();
    void ShowScoreNumber(std::vector<engine::Ref<engine::Text>>& list, const std::string& number);
    static std::string FirstShown(const std::vector<engine::Ref<engine::Text>>& list);
    // The banner comes by value because a routine that waits goes on after the call that started
    // it; a reference to the caller's argument could dangle by then.
    engine::Routine HideAfter(engine::Ref<engine::SceneObject> banner, float seconds);
    engine::Routine WaitingBarStep();
    void ShowBanner(engine::SceneObject* banner, float seconds);

    // OtmLayer() and GetShooting() are not const, which lets them fill these two references when
    // asked.
    engine::Ref<engine::SceneObject> _otmLayer;
    engine::Ref<Shooting> _shooting;
    bool isMuteVoiceEnemyDestroy = false;
    bool timeLeftWritten = false;
};

} // namespace zv
