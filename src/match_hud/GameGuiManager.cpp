/*
 * Runs the match screen: it passes calls from the match on to the gun sights, reticle, banners,
 * score, clock, capture bars and fire controls, and reads the sniper and zoom keys. Awake records
 * the instance, Start finds the match, and Setup binds the own vehicle, creates its sights and
 * sets isReady, without which the sight methods do nothing. Update idles until both a vehicle and
 * a match are there. Sniper input goes to GameManager rather than straight to the sights, which
 * change through ActivateSniper and DeactivateSniper. Most widgets are optional, and a missing one
 * is skipped.
 */
#include "match_hud/GameGuiManager.h"

#include <cmath>

#include "bots/MenuAiManager.h"
#include "core/AppManager.h"
#include "core/AudioController.h"
#include "core/FpsMeter.h"
#include "core/GameAudioManager.h"
#include "core/GameObjectUtils.h"
#include "core/HVDebug.h"
#include "core/ObjectFactory.h"
#include "core/StringUtils.h"
#include "core/SystemUtils.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "match/GameConfig.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "match_hud/AutoAimSwitcher.h"
#include "match_hud/BaseProgressbar.h"
#include "match_hud/ChatButtonsRectangle.h"
#include "match_hud/DigitalJoyuUI.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/GunSightIndicator.h"
#include "match_hud/GunSightuUI.h"
#include "match_hud/JoyController.h"
#include "match_hud/JoyOnTouch.h"
#include "match_hud/PanelTeamListuUI.h"
#include "match_hud/PlayerCamera.h"
#include "match_hud/Shooting.h"
#include "match_hud/StringCache.h"
#include "match_hud/TeamIconsController.h"
#include "netmatch/GameNetManager.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "vehicles/TrackController.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<GameGuiManager> instance;
};
State state;
// The comma expression registers the hook during static initialisation and then yields true. The
// hook replaces the whole state, so a field added to State is reset as well.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Asks the match for the own vehicle at each call instead of using myTankCtrl, and gives null if
// any link is missing, so the turning methods can be called before the vehicle exists.
TrackController* MyTrackController() {
    GameManager* gm = GameManager::Instance();
    VehicleController* mine = gm ? gm->GetMyTankController() : nullptr;
    return mine ? mine->GetTrackController() : nullptr;
}

// The reticle belongs to the panel, so it is null while either the panel or its reference is
// missing; each caller checks for that.
GunSightIndicator* Indicator(const GameGuiManager& gui) {
    return gui.gameNguiController ? gui.gameNguiController->gunSightIndicator.Get() : nullptr;
}

bool IsShown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveSelf(); }
} // namespace

// Until Awake has recorded an instance, the object is searched for by name. A failed search is not
// remembered, so the next call tries again.
GameGuiManager* GameGuiManager::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(GameGuiObjectName);
    GameGuiManager* found = object ? object->GetComponent<GameGuiManager>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void GameGuiManager::Awake() {
    // Recorded first, so that code reached from the rest of Awake already finds this instance
    // without a search.
    state.instance = this;
    if (!SystemUtils::IsMobilePlatform()) TurnOffMobileGui();
    DeActivate(flash.Get());
    if (AppManager::IsDebugFps())
        ActivateLabel(debugFpsLabel.Get());
    else
        DeActivateLabel(debugFpsLabel.Get());
    // These banners start hidden whatever the scene says; the methods that show them come later in
    // the match.
    for (auto* banner : {&draw, &victory, &defeat, &ctfFriendlyFlagReturned, &ctfFriendlyFlagStolen,
                         &ctfEnemyFlagStolen, &ctfDeliverTheFlag})
        DeActivate(banner->Get());
}

void GameGuiManager::TurnOffMobileGui() {
    DeactivateZoomingGui();
    Activate(PingIndicator.Get());
    // Only the joystick's picture is switched off. Its object stays active, along with whatever
    // else is attached to it.
    if (engine::SceneObject* joystick = GameObjectUtils::GetChildByName(GetTransform(), "LeftJoystick"))
        if (auto* screenTexture = joystick->GetComponent<engine::RawImage>()) screenTexture->SetEnabled(false);
}

void GameGuiManager::Start() {
    gameManager = GameManager::Instance();
    isMuteVoiceEnemyDestroy = false;
    // The first write puts the full match time on the clock before Update begins to run it.
    UpdateTimeLeft(0);
}

void GameGuiManager::OnDestroy() {
    // Clears the record only if it still names this object, so the end of an old instance does not
    // wipe out a newer one that has already gone through Awake.
    if (state.instance.Get() == this) state.instance = {};
}

// Can run again for another vehicle: sights that exist are kept and set up anew, not created a
// second time. The sights are created first, then bound to the vehicle, then shown or hidden, and
// isReady comes last.
void GameGuiManager::Setup(VehicleController* vehicle) {
    myTankCtrl = vehicle;
    GameNguiController* panel = gameNguiController.Get();
    if (vehicle && panel) {
        auto make = [&](engine::Ref<GunSightuUI>& sight, const std::string& path, engine::SceneObject* parent) {
            // Skips a sight that already exists, a vehicle that names no prefab and a panel
            // without a parent for it. The sight then stays null, which the later code checks for.
            if (sight || path.empty() || !parent) return;
            engine::SceneObject* made = ObjectFactory::Instance().CreateGameObjectUnderParentByPath(parent->GetTransform(), path);
            if (made) sight = made->GetComponent<GunSightuUI>();
        };
        make(gunSightNormal, vehicle->prefabGunSight, panel->centerGunSight.Get());
        make(gunSightSniper, vehicle->prefabGunSightSniper, panel->SniperGunSightParent.Get());
    }
    for (auto* sight : {&gunSightNormal, &gunSightSniper})
        if (*sight) (*sight)->Setup(vehicle);
    // The normal sight starts hidden and waits for ActivateGunSight, except on a reconnect, where
    // it shows at once. The sniper sight starts hidden in both cases.
    if (gunSightNormal) {
        if (GameNetManager::IsReconnecting())
            gunSightNormal->Activate();
        else
            gunSightNormal->DeActivate();
    }
    if (gunSightSniper) gunSightSniper->DeActivate();
    if (panel) panel->Setup(vehicle);
    isReady = true;
}

// Rebinds the vehicle here and in the panel only; the sights keep the vehicle they were given in
// Setup, and isReady does not change.
void GameGuiManager::SetupMyTankController(VehicleController* vehicle) {
    myTankCtrl = vehicle;
    if (gameNguiController) gameNguiController->Setup(vehicle);
}

// Looked up by name on first use and then kept; while the child is missing, each call searches
// again. GetShooting works the same way.
engine::SceneObject* GameGuiManager::OtmLayer() {
    if (!_otmLayer) _otmLayer = GameObjectUtils::GetChildByName(GetTransform(), OtmLayerObjectName);
    return _otmLayer.Get();
}

Shooting* GameGuiManager::GetShooting() {
    if (!_shooting) {
        engine::SceneObject* child = GameObjectUtils::GetChildByName(GetTransform(), ShootingObjectName);
        _shooting = child ? child->GetComponent<Shooting>() : nullptr;
    }
    return _shooting.Get();
}

DigitalJoyuUI* GameGuiManager::digitalJoy() const {
    return gameNguiController ? gameNguiController->digitalJoy.Get() : nullptr;
}

engine::Camera* GameGuiManager::NguiCamera() const {
    return gameNguiController ? gameNguiController->GetComponent<engine::Camera>() : nullptr;
}

void GameGuiManager::Update() {
    // SniperToggles uses both pointers without checking them, so this test must stay ahead of it.
    if (!myTankCtrl || !gameManager) return;
    SniperToggles();
    HandleZooming();
    UpdateTimeLeft(gameManager->GetGameTimeElapsed());
    // The sight is picked after the sniper input has been handled, and only the one in use is
    // refreshed.
    if (GunSightuUI* sight = ResolveActiveGunSight()) sight->UpdateGui();
    if (AppManager::IsDebugFps() || IsFpsEnabled) {
        if (FpsMeter* meter = FpsMeter::Instance()) {
            const int fps = meter->Fps();
            // The label is written only when the number changes, which spares a text update on
            // most frames with a steady rate. lastFps is stored together with the text, so a
            // missing label does not mark a number as shown.
            if (fps != lastFps && debugFpsLabel) {
                debugFpsLabel->SetText(StringCache::Instance().GetFPS(fps));
                lastFps = fps;
            }
        }
    }
    // Hides the flash once fade_delay has passed since the latest hit; ShowHitFlash moves
    // last_flash forward, so a new hit keeps it up longer.
    if (flash && flash->ActiveSelf() && engine::Time::TimeSinceStart() >= last_flash + fade_delay) DeActivate(flash.Get());
}

// Asks the match, not the sights, which view is on, so the match stays the one place that decides.
void GameGuiManager::ToggleSniperThroughMatch() {
    if (!gameManager) return;
    if (gameManager->IsActiveSniper())
        gameManager->DeactivateSniper();
    else
        gameManager->ActivateSniper();
}

void GameGuiManager::SniperToggles() {
    if (platform::ArkadeBlasterStandIn::IsConnected()) {
        // The edge of the press, not the level: holding the button toggles once.
        const bool pressed = UserSettings::GetBlasterKey(UserSettings::SniperButton());
        if (pressed && !IsBlasterSniperPressed) {
            IsBlasterSniperPressed = true;
            ToggleSniperThroughMatch();
        } else if (!pressed) {
            IsBlasterSniperPressed = false;
        }
        // While the blaster is connected, the Shift keys are not read.
        return;
    }
    if (!myTankCtrl->isMine || myTankCtrl->IsDestroyed() || !gameManager->IsEnabledMyTankControll()) return;
    // Toggles when a Shift key is let go. Both keys released in the same frame still make one
    // toggle, because the two tests are joined in one condition.
    if (engine::Input::GetKeyUp(engine::KeyCode::LeftShift) || engine::Input::GetKeyUp(engine::KeyCode::RightShift))
        ToggleSniperThroughMatch();
}

// Keypad plus and minus move the camera on release, and only outside the sniper view. If both are
// released in one frame, plus wins.
void GameGuiManager::HandleZooming() {
    if (IsActiveSniper()) return;
    const bool plus = engine::Input::GetKeyUp(engine::KeyCode::KeypadPlus);
    const bool minus = engine::Input::GetKeyUp(engine::KeyCode::KeypadMinus);
    if (!plus && !minus) return;
    PlayerCamera* camera = gameManager ? gameManager->playerCamera.Get() : nullptr;
    if (!camera) return;
    if (plus)
        camera->ZoomIn();
    else
        camera->ZoomOut();
}

// --- Match phases ---

void GameGuiManager::ShowPanelTeamList() {
    if (!panelTeamList) return;
    // The list is filled before the panel shows, so it does not appear with old contents.
    panelTeamList->InitTeamList();
    Activate(&panelTeamList->GetGameObject());
}

void GameGuiManager::HidePanelTeamList() {
    if (panelTeamList) DeActivate(&panelTeamList->GetGameObject());
}

// Empties the bar and starts the chain of WaitingBarStep routines that fills it; the start time
// must be set before the first step measures against it.
void GameGuiManager::ShowWaitingForPlayers() {
    Activate(WaitingForPlayers.Get());
    waitingBarMaxWidth = 1;
    waitingBarStartTime = engine::Time::TimeSinceStart();
    if (waitingForPlayersBar) waitingForPlayersBar->FillAmount(0);
    StartRoutine(WaitingBarStep());
}

engine::Routine GameGuiManager::WaitingBarStep() {
    co_await engine::WaitSeconds(0.5f);
    // The share of 20 seconds that has gone by: after 5 seconds it is 1 * 5 / 20 = 0.25, and from
    // 20 seconds on the bar is set to full and the chain ends. Using the clock rather than
    // counting steps keeps late steps from slowing the bar.
    const float width = waitingBarMaxWidth * (engine::Time::TimeSinceStart() - waitingBarStartTime) / 20.0f;
    HVDebug::Log("Waiting width: ", width);
    if (!waitingForPlayersBar) co_return;
    if (width >= waitingBarMaxWidth) {
        waitingForPlayersBar->FillAmount(1);
        co_return;
    }
    // Each step starts the next one only while the bar's own object is active, so
    // DeactivateWaitingForPlayersBar also ends the chain, at its next step.
    if (waitingForPlayersBar->GetGameObject().ActiveSelf()) {
        waitingForPlayersBar->FillAmount(width);
        StartRoutine(WaitingBarStep());
    }
}

// Swaps the waiting display for the countdown. It may be called every frame, since labels switch
// only if they are in the wrong state and the text is set only if it differs.
void GameGuiManager::UpdateStartCountDown(float seconds) {
    DeactivateWaitingForPlayersBar();
    if (waitingForPlayersText && waitingForPlayersText->GetGameObject().ActiveSelf())
        DeActivateLabel(waitingForPlayersText.Get());
    if (waitingForStartText && !waitingForStartText->GetGameObject().ActiveSelf())
        ActivateLabel(waitingForStartText.Get());
    if (waitingForStartText) {
        char text[32];
        // One decimal, rounded: 2.96 shows as 3.0. The buffer limit cuts an overlong number short
        // instead of writing past the end.
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds));
        if (waitingForStartText->GetText() != text) waitingForStartText->SetText(text);
    }
}

void GameGuiManager::HideWaitingForPlayers() { DeActivate(WaitingForPlayers.Get()); }

void GameGuiManager::DeactivateWaitingForPlayersBar() {
    if (waitingForPlayersBar) DeActivate(&waitingForPlayersBar->GetGameObject());
}

void GameGuiManager::ShowStartFewSecs(float seconds) {
    GameAudioManager::Instance().PlayAudioBattleStartVoiceRandom();
    if (AutoAimController) AutoAimController->ShowAfterStart(seconds);
    ShowBanner(start.Get(), seconds);
}

void GameGuiManager::UpdateTimeLeft(float elapsed) {
    if (!(elapsed >= 0)) elapsed = 0;  // a clock before the start, or not a number, shows the full time
    // The cap keeps the conversion to int in range, as a float beyond the int limits would be
    // undefined behaviour.
    const float whole = std::trunc(std::fmin(elapsed, 1.0e9f));
    const int elapsedSeconds = static_cast<int>(whole);
    // Works at most once per whole second: 12.2 and 12.9 both give 12, so the second call returns
    // here. timeLeftWritten lets the very first call through whatever lastTimeElapsedSet holds.
    if (timeLeftWritten && elapsedSeconds == lastTimeElapsedSet) return;
    timeLeftWritten = true;
    lastTimeElapsedSet = elapsedSeconds;
    const float duration = static_cast<float>(GameConfig::GameDurationInSeconds());
    // Held between zero and the full duration, so overtime shows zero. With a duration of 300, an
    // elapsed time of 12.5 leaves 287.5.
    const float left = std::fmin(std::fmax(duration - elapsed, 0.0f), duration);
    std::string text = DateTimeFormatter::ConvertTimeToMMSS(left);
    if (timeLeft && timeLeft->GetText() != text) timeLeft->SetText(std::move(text));
}

void GameGuiManager::UpdateScore(int myteamAlive, int enemiesAlive) {
    // Set when a single enemy is left and not cleared here if the number rises again; Start resets
    // it.
    if (enemiesAlive == 1) isMuteVoiceEnemyDestroy = true;
    SetMyTeamScore(std::to_string(myteamAlive));
    SetRivalsScore(std::to_string(enemiesAlive));
    if (teamIconsCtrl) teamIconsCtrl->SetIcons(myteamAlive, enemiesAlive);
}

// The score is a set of ready-made labels, each with its own number as text. All are hidden before
// the match is shown, so no old number stays up; a number without a label leaves the score blank.
void GameGuiManager::ShowScoreNumber(std::vector<engine::Ref<engine::Text>>& list, const std::string& number) {
    for (auto& digit : list)
        if (digit) DeActivateLabel(digit.Get());
    for (auto& digit : list)
        if (digit && digit->GetText() == number) ActivateLabel(digit.Get());
}

void GameGuiManager::SetMyTeamScore(const std::string& number) { ShowScoreNumber(MyTeamScores, number); }
void GameGuiManager::SetRivalsScore(const std::string& number) { ShowScoreNumber(RivalsScores, number); }

// Reads the score back from whichever label is visible, so the labels themselves hold the score.
// With none visible, as after DeActivateScore, the answer is "0".
std::string GameGuiManager::FirstShown(const std::vector<engine::Ref<engine::Text>>& list) {
    for (const auto& digit : list)
        if (digit && digit->GetGameObject().ActiveSelf()) return digit->GetText();
    return "0";
}

std::string GameGuiManager::GetMyTeamScore() const { return FirstShown(MyTeamScores); }
std::string GameGuiManager::GetRivalsScore() const { return FirstShown(RivalsScores); }

// Shows the banner for the result, with a flag variant when ctfGameResult agrees with gameResult
// and a tanks variant otherwise. For example, Victory with a ctfGameResult of Draw shows
// victoryTanks. Any other gameResult shows no banner, but the team icons are still set.
void GameGuiManager::ShowResults(GameResultEnum gameResult, GameResultEnum ctfGameResult) {
    for (auto* banner : {&defeatFlag, &defeatTanks, &victoryFlag, &victoryTanks}) DeActivate(banner->Get());
    DeactivateMainBaseProgressbar();
    DeactivateSecondaryProgressbar();
    // Both scores are read before the switch, because SetMyTeamScore and SetRivalsScore hide and
    // show the very labels they are read from.
    const std::string mine = GetMyTeamScore();
    const std::string rivals = GetRivalsScore();
    AudioController* audio = AudioController::Instance();
    switch (gameResult) {
    case GameResultEnum::Victory:
        if (ctfGameResult == GameResultEnum::Victory) {
            Activate(victoryFlag.Get());
            if (audio) audio->PlayVictoryWithFlag();
        } else {
            Activate(victoryTanks.Get());
            if (audio) audio->PlayVictory();
            SetMyTeamScore(mine);
        }
        Activate(victory.Get());
        break;
    case GameResultEnum::Draw: Activate(draw.Get()); break;
    case GameResultEnum::Defeat:
        if (ctfGameResult == GameResultEnum::Defeat) {
            Activate(defeatFlag.Get());
            if (audio) audio->PlayDefeatWithFlag();
        } else {
            SetRivalsScore(rivals);
            Activate(defeatTanks.Get());
            if (audio) audio->PlayDefeat();
        }
        Activate(defeat.Get());
        break;
    default: break;
    }
    // The digit texts hold only their own numbers, so the shown ones parse.
    if (teamIconsCtrl) teamIconsCtrl->SetIcons(std::atoi(mine.c_str()), std::atoi(rivals.c_str()));
}

// Hides the numbers, which also makes both score getters return "0" from then on, so a caller that
// needs the score must read it first.
void GameGuiManager::DeActivateScore() {
    for (auto* list : {&MyTeamScores, &RivalsScores})
        for (auto& digit : *list)
            if (digit) DeActivateLabel(digit.Get());
    DeActivateLabel(score.Get());
}

void GameGuiManager::DeActivateTimeLeft() { DeActivateLabel(timeLeft.Get()); }

// --- Gun sights and sniper view ---

void GameGuiManager::ActivateGunSight() {
    if (!isReady || !gunSightNormal) return;
    // The sight is reset before it shows, so it does not appear in the state it was last left in.
    // ActivateGunSightSniper keeps the same order.
    gunSightNormal->Reset();
    gunSightNormal->Activate();
}

void GameGuiManager::ActivateGunSightIndicator() {
    if (GunSightIndicator* indicator = Indicator(*this)) indicator->Show();
}

void GameGuiManager::DeactivateGunSightIndicator() {
    if (GunSightIndicator* indicator = Indicator(*this)) indicator->Hide();
}

void GameGuiManager::DeactivateGunSights() {
    DeactivateGunSightIndicator();
    if (gunSightNormal) gunSightNormal->DeActivate();
    if (gunSightSniper) gunSightSniper->DeActivate();
}

void GameGuiManager::DeactivateZoomingGui() {
    // Acts only when the bar has exactly one child, which also keeps GetChild(0) within range.
    if (sniperBar && sniperBar->GetTransform().ChildCount() == 1)
        DeActivate(&sniperBar->GetTransform().GetChild(0)->GetGameObject());
}

// Changes the whole screen to the sniper view: sight and border, then the camera button, then the
// reticle. DeactivateSniper undoes the same three parts, so a new part belongs in both.
void GameGuiManager::ActivateSniper() {
    ActivateGunSightSniper();
    DeActivate(cameraButton.Get());
    if (GunSightIndicator* indicator = Indicator(*this)) indicator->ActivateSniper();
}

void GameGuiManager::ActivateGunSightSniper() {
    // Before Setup has finished, neither the sights nor the border change.
    if (!isReady) return;
    if (gunSightNormal) gunSightNormal->DeActivate();
    if (gunSightSniper) {
        gunSightSniper->Reset();
        gunSightSniper->Activate();
    }
    Activate(sniperBlackBorder.Get());
}

void GameGuiManager::DeactivateSniper() {
    DeactivateGunSightSniper();
    Activate(cameraButton.Get());
    if (GunSightIndicator* indicator = Indicator(*this)) indicator->DeactivateSniper();
}

void GameGuiManager::DeactivateGunSightSniper() {
    if (!isReady) return;
    DeActivate(sniperBlackBorder.Get());
    if (gunSightSniper) gunSightSniper->DeActivate();
    // Leaving the sniper view brings the normal sight back, so exactly this path must run for the
    // player to have a sight again after ActivateGunSightSniper hid it.
    ActivateGunSight();
}

// Judged by the sniper sight itself, while IsActivateSniper looks at the black border; without a
// sniper sight the border can be up and this still be false.
bool GameGuiManager::IsActiveSniper() const { return isReady && gunSightSniper && gunSightSniper->IsActive(); }

bool GameGuiManager::IsActivateSniper() const { return IsShown(sniperBlackBorder); }

// Falls back to the normal sight, which can be null before Setup or when the vehicle names no
// prefab, so callers check the result.
GunSightuUI* GameGuiManager::ResolveActiveGunSight() const {
    if (IsActiveSniper()) return gunSightSniper.Get();
    return gunSightNormal.Get();
}

engine::Vector3 GameGuiManager::ResolveGunSightScreenPointForRaycast() const {
    GunSightuUI* sight = ResolveActiveGunSight();
    // Without a sight the result is the zero vector, which a caller cannot tell from a real point
    // at the origin.
    return sight ? sight->ResolveGunSightScreenPointForRaycast() : engine::Vector3::zero();
}

engine::Vector3 GameGuiManager::ResolveGunSightIndicatorScreenPointForRaycast() const {
    GunSightIndicator* indicator = Indicator(*this);
    if (!indicator) return engine::Vector3::zero();
    engine::Vector3 p = indicator->GetTransform().Position();
    // Depth is dropped so that only the reticle's place on the screen goes into the ray.
    p.z = 0;
    return p;
}

void GameGuiManager::OnClickSniperButton() {
    if (gameManager && gameManager->IsEnabledMyTankControll()) ToggleSniperThroughMatch();
}

// --- Stretching reticle ---

void GameGuiManager::SetSpeedAspectGunSinghtIndicator(float aspect) {
    if (GunSightIndicator* indicator = Indicator(*this)) indicator->SetSpeedAspect(aspect);
}

void GameGuiManager::SetMoveAspectGunSinghtIndicator(float aspect) {
    if (GunSightIndicator* indicator = Indicator(*this)) indicator->SetMoveAspect(aspect);
}

void GameGuiManager::SetFireAspect() {
    if (GunSightIndicator* indicator = Indicator(*this)) indicator->SetFireAspect();
}

void GameGuiManager::SetMaxMoveAspectGunSinghtIndicator() {
    if (GunSightIndicator* indicator = Indicator(*this)) indicator->SetMaxMoveAspect();
}

void GameGuiManager::SetGunSighIndicatorToPosition(engine::Vector3 position) {
    if (GunSightIndicator* indicator = Indicator(*this)) indicator->GetTransform().SetPosition(position);
}

engine::Vector3 GameGuiManager::GetGunSighIndicatorPosition() const {
    GunSightIndicator* indicator = Indicator(*this);
    return indicator ? indicator->GetTransform().Position() : engine::Vector3::zero();
}

// --- Banners, flash and capture bars ---

void GameGuiManager::ShowBanner(engine::SceneObject* banner, float seconds) {
    if (!banner) {
        Activate(banner);  // the warning of a missing object
        return;
    }
    Activate(banner);
    StartRoutine(HideAfter(banner, seconds));
}

engine::Routine GameGuiManager::HideAfter(engine::Ref<engine::SceneObject> banner, float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The object may be gone by the time the wait ends, so the reference is tested again before
    // use.
    if (banner) DeActivate(banner.Get());
}

void GameGuiManager::ShowNoFriendsFlag() { ShowBanner(friendlyFlagMissing.Get(), TimeToHideMessages); }
void GameGuiManager::ShowFriendlyFlagStolen() { ShowBanner(ctfFriendlyFlagStolen.Get(), TimeToHideMessages); }
void GameGuiManager::ShowEnemyFlagStolen() { ShowBanner(ctfEnemyFlagStolen.Get(), TimeToHideMessages); }
void GameGuiManager::ShowDeliverTheFlag() { ShowBanner(ctfDeliverTheFlag.Get(), TimeToHideMessages); }
void GameGuiManager::ShowFriendlyFlagReturned() { ShowBanner(ctfFriendlyFlagReturned.Get(), TimeToHideMessages); }

void GameGuiManager::ShowHitFlash() {
    // Hits on a vehicle driven by the computer do not flash the screen.
    if (MenuAiManager::IsActiveAI() || (myTankCtrl && myTankCtrl->IsAI())) return;
    if (!flash) return;
    Activate(flash.Get());
    if (auto* animator = flash->GetComponent<engine::Animator>()) {
        animator->SetInteger("state", 0);
        animator->SetInteger("state", 1);
    }
    last_flash = engine::Time::TimeSinceStart();
}

void GameGuiManager::SetMyMainBaseProgress(float value) {
    if (MainBaseProgressbar) MainBaseProgressbar->SetMyProgressbar(value);
}
void GameGuiManager::SetEnemyMainBaseProgress(float value) {
    if (MainBaseProgressbar) MainBaseProgressbar->SetEnemyProgressbar(value);
}
void GameGuiManager::SetMySecondarynBaseProgress(float value) {
    if (SecondaryBaseProgressbar) SecondaryBaseProgressbar->SetMyProgressbar(value);
}
void GameGuiManager::SetEnemySecondaryBaseProgress(float value) {
    if (SecondaryBaseProgressbar) SecondaryBaseProgressbar->SetEnemyProgressbar(value);
}
void GameGuiManager::ActivateMainBaseProgressbar() {
    // The ShowNow test lets callers ask repeatedly while a capture goes on: only a bar that is not
    // yet showing is activated. The three methods after this one follow the same rule.
    if (MainBaseProgressbar && !MainBaseProgressbar->ShowNow) MainBaseProgressbar->ActivateProgressbar();
}
void GameGuiManager::ActivateSecondaryProgressbar() {
    if (SecondaryBaseProgressbar && !SecondaryBaseProgressbar->ShowNow) SecondaryBaseProgressbar->ActivateProgressbar();
}
void GameGuiManager::DeactivateMainBaseProgressbar() {
    if (MainBaseProgressbar && MainBaseProgressbar->ShowNow) MainBaseProgressbar->DeactivateProgressbar();
}
void GameGuiManager::DeactivateSecondaryProgressbar() {
    if (SecondaryBaseProgressbar && SecondaryBaseProgressbar->ShowNow) SecondaryBaseProgressbar->DeactivateProgressbar();
}

void GameGuiManager::ActivateMyBaseAnimation() {
    // Both bars get the warning, whichever base is meant; the other three animation methods also
    // address the two together.
    for (auto* bar : {&MainBaseProgressbar, &SecondaryBaseProgressbar})
        if (*bar) (*bar)->SetWarrningAsMyBaseCaptured();
}
void GameGuiManager::ActivateEnemyBaseAnimation() {
    for (auto* bar : {&MainBaseProgressbar, &SecondaryBaseProgressbar})
        if (*bar) (*bar)->SetWarrningAsEnemyBaseCaptured();
}
void GameGuiManager::DeactivateMyBaseAnimation() {
    for (auto* bar : {&MainBaseProgressbar, &SecondaryBaseProgressbar})
        if (*bar) (*bar)->DeactivateWarrningMyBaseCaptured();
}
void GameGuiManager::DeactivateEnemyBaseAnimation() {
    for (auto* bar : {&MainBaseProgressbar, &SecondaryBaseProgressbar})
        if (*bar) (*bar)->DeactivateWarrningEnemyBaseCapture();
}

// --- Controls and spectating ---

void GameGuiManager::TurnLeft() {
    if (TrackController* model = MyTrackController()) model->SetLeftStrafing();
}

void GameGuiManager::TurnRight() {
    if (TrackController* model = MyTrackController()) model->SetRightStrafing();
}

void GameGuiManager::StopStrafing() {
    // The base slot, also for models that add a second stop of their own.
    if (TrackController* model = MyTrackController()) model->TrackController::StopStrafing();
}

void GameGuiManager::ActivateAnalogJoy() {
    if (tankJoy) tankJoy->Activate();
}
void GameGuiManager::DeActivateAnalogJoy() {
    if (tankJoy) tankJoy->DeActivate();
}
void GameGuiManager::ActivateDigitalJoy() {
    if (gameNguiController) gameNguiController->ActivateDigitalJoy();
}
void GameGuiManager::DeActivateDigitalJoy() {
    if (gameNguiController) gameNguiController->DeActivateDigitalJoy();
}

// Shows either the fire button or the Shooting area, according to the player's fire type, and
// hides the other, so the two are not up together.
void GameGuiManager::ActivateFireShooting() {
    Shooting* shooting = GetShooting();
    engine::SceneObject* fireButton = gameNguiController ? gameNguiController->fireButton.Get() : nullptr;
    if (PropertiesManager::FireType() == FireTypeEnum::Button) {
        if (shooting) DeActivate(&shooting->GetGameObject());
        Activate(fireButton);
        return;
    }
    JoyController* joy = shooting ? shooting->joy.Get() : nullptr;
    HVDebug::Log("Shooting is tap:", joy ? joy->IsTap() : false);
    if (shooting) Activate(&shooting->GetGameObject());
    if (joy && gameNguiController && gameNguiController->chatButtons) {
        // Hands the corners of the chat buttons to the joystick as its no-tap area. They are taken
        // when this runs, so a later change of layout needs another call.
        if (auto* rectangle = gameNguiController->chatButtons->GetComponent<ChatButtonsRectangle>()) {
            joy->notTapLeftTopConer = rectangle->topLeftCorner();
            joy->notTapRightBottomConer = rectangle->bottomRightCorner();
        }
    }
    DeActivate(fireButton);
}

// Hides both ways of firing, whichever one the settings chose.
void GameGuiManager::DeActivateFireShooting() {
    if (Shooting* shooting = GetShooting()) DeActivate(&shooting->GetGameObject());
    if (gameNguiController) DeActivate(gameNguiController->fireButton.Get());
}

void GameGuiManager::ApplyUserSettings() {
    engine::Log::Info("GameGui ApplyUserSettings");
    // A destroyed vehicle gets no fire controls, so changing the settings while dead does not
    // bring them back. With no vehicle bound yet, they are shown.
    if (myTankCtrl && myTankCtrl->IsDestroyed())
        DeActivateFireShooting();
    else
        ActivateFireShooting();
}

void GameGuiManager::ActivateChat() {
    if (gameNguiController) gameNguiController->ActivateChat();
}

void GameGuiManager::DeActivateChat() {
    if (gameNguiController) gameNguiController->DeActivateChat();
}

void GameGuiManager::ShowOnKillSPectate() {
    if (gameNguiController) gameNguiController->ShowOnKillSPectate(myTankCtrl.Get());
}

void GameGuiManager::SetupSpectatedTankInfo(VehicleController* vehicle) {
    if (gameNguiController) gameNguiController->SetupSpectatedTankInfo(vehicle);
}

void GameGuiManager::UpdateSpectatedTankInfo() {
    if (gameNguiController) gameNguiController->UpdateSpectatedTankInfo();
}

void GameGuiManager::OnDoubleClickOnScore() {
    const float now = engine::Time::TimeSinceStart();
    // A negative time means no earlier click. Clicks at 10.0 and 10.5 seconds count as a double
    // click; at 10.0 and 10.7 the second only becomes a new first click.
    if (timeToClickOnScore < 0 || now - timeToClickOnScore > 0.6f) {
        timeToClickOnScore = now;
        return;
    }
    // Update reads this flag as well, so the number keeps refreshing while the label is up.
    IsFpsEnabled = !IsFpsEnabled;
    if (IsFpsEnabled)
        ActivateLabel(debugFpsLabel.Get());
    else
        DeActivateLabel(debugFpsLabel.Get());
}

// Takes the label's object, or null for a missing label, and leaves the handling of null to
// GameObjectUtils.
void GameGuiManager::ActivateLabel(engine::Text* text) { GameObjectUtils::Activate(text ? &text->GetGameObject() : nullptr); }
void GameGuiManager::DeActivateLabel(engine::Text* text) {
    GameObjectUtils::DeActivate(text ? &text->GetGameObject() : nullptr);
}
void GameGuiManager::Activate(engine::SceneObject* object) { GameObjectUtils::Activate(object); }
void GameGuiManager::DeActivate(engine::SceneObject* object) { GameObjectUtils::DeActivate(object); }

engine::SceneObject* GameGuiManager::CreateObjectUnderGui(const engine::SceneObject& prefab) {
    return ObjectFactory::Instance().CreateGameObjectUnderParent(GetTransform(), prefab);
}

void GameGuiManager::DestroyObject(engine::SceneObject* object) {
    if (object) engine::Destroy(object);
}

} // namespace zv
