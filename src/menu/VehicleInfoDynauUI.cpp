/*
 * Runs the panel that compares the player's selected vehicle with one picked from the icon strips.
 * ShowPanel chooses the strips for the current era, fills both sides and turns the icon camera on
 * after a delay; HidePanel undoes this and brings the menu bars back. Arrow buttons and swipes
 * move the strips, after which AfterMove refills the compared side. The delayed tasks for camera
 * and flag are kept in handles, so that opening and closing in quick succession can cancel what
 * the other started.
 */
#include "menu/VehicleInfoDynauUI.h"

#include <cmath>
#include <string>

#include "chat/ChatPanelController.h"
#include "core/AppManager.h"
#include "core/AudioController.h"
#include "core/HVDebug.h"
#include "core/TextForms.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "garage/PlatinumButtonController.h"
#include "garage/TankIkonsManageruUI.h"
#include "garage/TankVR.h"
#include "menu/AchievementController.h"
#include "menu/BottomPanelController.h"
#include "menu/InfoBarsuUI.h"
#include "menu/LeftPanelController.h"
#include "menu/MenuManager.h"
#include "menu/MenuPanelController.h"
#include "menu/MenuSideBars.h"
#include "menu/RightPanelController.h"
#include "menu/StatisticsController.h"
#include "menu/TierInfouUI.h"
#include "menu/TopPanelController.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"
#include "vehicles/TankSettings.h"

namespace zv {

namespace {
struct State {
    engine::Ref<VehicleInfoDynauUI> instance;
};
State state;
// Registers the hook during static initialization; after a reset Instance searches the scene
// again.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Share of the screen a swipe over the icon area must travel in one direction.
constexpr float IconSwipeShare = 0.02f;
constexpr float CloseSwipeShare = 0.05f;

float Now() { return engine::Time::TimeSinceStart(); }

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Seven lines: hit points, mean shell damage, shots per minute, a gap, then speed, reverse speed
// and the turret's full turn in seconds.
std::string StatsText(int tankID) {
    const TankSettings& stats = TankManager::Instance().GetTank(tankID).StartSettings();
    return std::to_string(stats.HP()) + "\n" + std::to_string(stats.ShellDamage()) + "\n" +
           TextForms::Float(stats.ShotsPerMinute()) + "\n\n" + std::to_string(stats.MaxSpeed()) + "\n" +
           std::to_string(stats.MaxReverseSpeed()) + "\n" + std::to_string(stats.Turret360RotationInSecs());
}
} // namespace

// A failed search is not remembered, so the panel is found once its object exists.
VehicleInfoDynauUI* VehicleInfoDynauUI::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    VehicleInfoDynauUI* found = object ? object->GetComponent<VehicleInfoDynauUI>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void VehicleInfoDynauUI::Awake() {
    // Worked out once, in pixels: a screen 1080 high needs a downward swipe of more than 54 to
    // close the panel. The icon swipe limits are computed on each call of Swipe instead.
    vertical_drag_distance = static_cast<float>(engine::Screen::Height()) * CloseSwipeShare;
    if (!animator) animator = GetComponent<engine::Animator>();
}

void VehicleInfoDynauUI::PlayAnimation() {
    if (ShowNow)
        HidePanel();
    else
        ShowPanel();
}

void VehicleInfoDynauUI::ShowPanel() {
    // A close just before leaves its flag task behind; it would take the flag of the group now shown.
    StopRoutine(deactivateFlag_);
    if (engine::Animator* a = animator.Get()) a->Play(OpenState);
    ShowNow = true;
    // Has to come before anything that uses the strips: it sets selectedTankIconManager, which the
    // move buttons, HidePanel and the flag task all read.
    SetupEra();
    SetupSelectedTank();
    if (TopPanelController* top = TopPanelController::Instance()) top->HideCollider();
    CloseMenuOverlays();
    // Cancels a camera task still waiting, so that one activation at most is pending, timed from
    // the latest opening.
    StopRoutine(activateCamera_);
    activateCamera_ = StartRoutine(PostActivateCamera());
    if (AudioController* announcer = AudioController::Instance()) announcer->PlayCompareVehicle();
    HideMenuSideBars();
}

void VehicleInfoDynauUI::HidePanel() {
    PlayEmitter();
    DeactivateFlag();
    if (engine::Animator* a = animator.Get()) a->Play(CloseState);
    ShowNow = false;
    // ShowCollider only starts a wait and checks the right bar at its end, so it can be called
    // here although the side bars are brought back further down.
    if (TopPanelController* top = TopPanelController::Instance()) top->ShowCollider();
    // A close within the opening delay: the camera stays off.
    StopRoutine(activateCamera_);
    HVDebug::Log("DeactivateCamera");
    if (engine::Camera* camera = tankIconCamera.Get()) camera->GetGameObject().SetActive(false);
    if (PlatinumButtonController* premium = MenuPremiumButton()) premium->ShowButton();
    if (TankIkonsManageruUI* strips = selectedTankIconManager.Get()) strips->DeActivateSelectedTankIcon();
    StatisticsController* statistics = StatisticsController::Instatce();
    // The statistics panel is still open, so the side bars must stay away.
    if (statistics && statistics->ShowNow()) return;
    ShowMenuSideBars();
}

// Taps that come too soon are dropped and do not move timeToLastAnim, so the pause counts from the
// last accepted tap and steady tapping cannot block the button for good. Closing by the OK button
// or a swipe does not pass through this limit.
void VehicleInfoDynauUI::OnClickInfoButton() {
    const float now = Now();
    if (now - timeToLastAnim < InfoButtonRepeatSeconds) return;
    timeToLastAnim = now;
    PlayAnimation();
}

void VehicleInfoDynauUI::OnClickOkButton() { HidePanel(); }

void VehicleInfoDynauUI::SetupEra() {
    // Index 0 holds the strips for ww2 and index 1 those for every other era. A list too short for
    // the index leaves the manager null, which the other methods check for.
    const std::size_t era = AppManager::era() != EnumEra::ww2 ? 1 : 0;
    selectedTankIconManager = era < tankIconsManagers.size() ? tankIconsManagers[era].Get() : nullptr;
    TankIkonsManageruUI* strips = selectedTankIconManager.Get();
    if (!strips) {
        engine::Log::Warning("Vehicle info: no vehicle strips for era " + std::to_string(era));
        return;
    }
    strips->Setup();
    const int tankID = strips->GetSelectedTankIconId();
    // Id 0 means that no icon is selected; the compared side and the tier label keep what they
    // had.
    if (tankID == 0) return;
    SetupComparedTank(tankID);
    if (TierInfouUI* tier = tierInfo.Get()) tier->ActivateTierNumber(tankID);
}

void VehicleInfoDynauUI::SetupSelectedTank() { SetupSelectedTank(PropertiesManager::SelectedTankId()); }

// The selected side has no second set of bars, hence the null.
void VehicleInfoDynauUI::SetupSelectedTank(int tankID) {
    FillSide(tankID, selectedBars.Get(), nullptr, selectedTankName.Get(), selectedVehicleData.Get(), selectedVR.Get());
}

void VehicleInfoDynauUI::SetupComparedTank(int tankID) {
    // Placed here because both opening the panel and moving the strips come through this method;
    // SetupCamera returns early once isCameraSetup is set.
    SetupCamera();
    FillSide(tankID, comparedBars.Get(), rightComparedBars.Get(), comparedTankName.Get(), comparedVehicleData.Get(),
             comparedVR.Get());
}

// Shared by both sides, so they show the same figures in the same form. Null widgets are skipped
// one by one, and a side with some parts absent still fills the rest.
void VehicleInfoDynauUI::FillSide(int tankID, InfoBarsuUI* bars, InfoBarsuUI* rightBars, engine::Text* name,
                                  engine::Text* data, engine::Text* vr) {
    if (bars) bars->Setup(tankID);
    if (rightBars) rightBars->Setup(tankID);
    SetText(name, TankManager::Instance().ResolveNameById(tankID));
    SetText(data, StatsText(tankID));
    // The vehicle without upgrades: both sides compare like with like.
    SetText(vr, TankVR::ToUiNumber(TankVR(tankID).MinVR()));
}

// Runs after each strip move and reads the selection afresh, since the move may have changed it.
// The tier label follows the compared vehicle, not the selected one.
void VehicleInfoDynauUI::AfterMove() {
    TankIkonsManageruUI* strips = selectedTankIconManager.Get();
    const int tankID = strips ? strips->GetSelectedTankIconId() : 0;
    if (tankID != 0) {
        SetupComparedTank(tankID);
        if (TierInfouUI* tier = tierInfo.Get()) tier->ActivateTierNumber(tankID);
    }
    // Set after the refill above, which may still place the camera; while the flag stays set,
    // later calls leave the viewport as it is.
    isCameraSetup = true;
}

void VehicleInfoDynauUI::TankIconsMoveLeft() {
    if (TankIkonsManageruUI* strips = selectedTankIconManager.Get()) strips->TankIconsMoveLeft();
    AfterMove();
}

void VehicleInfoDynauUI::TankIconsMoveRight() {
    if (TankIkonsManageruUI* strips = selectedTankIconManager.Get()) strips->TankIconsMoveRight();
    AfterMove();
}

void VehicleInfoDynauUI::TankIconsMoveUp() {
    if (TankIkonsManageruUI* strips = selectedTankIconManager.Get()) strips->TankIconsMoveUp();
    AfterMove();
}

void VehicleInfoDynauUI::TankIconsMoveDown() {
    if (TankIkonsManageruUI* strips = selectedTankIconManager.Get()) strips->TankIconsMoveDown();
    AfterMove();
}

// Fits the icon camera's viewport to the frame picture, as fractions of the screen. On a 1920 by
// 1080 screen, corners at (480, 270) and (960, 810) give x 0.25, y 0.25, width 0.25 and height
// 0.5.
void VehicleInfoDynauUI::SetupCamera() {
    if (isCameraSetup) return;
    engine::Camera* camera = tankIconCamera.Get();
    engine::Camera* ui = uUICamera.Get();
    engine::Image* frame = TankIconBgd.Get();
    auto* rect = frame ? frame->GetComponent<engine::RectTransform>() : nullptr;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Also keeps the divisions below from a zero screen size; the viewport is left unchanged then.
    if (!camera || !ui || !rect || !(width > 0) || !(height > 0)) return;
    rect->SyncChain();
    const auto corners = rect->GetWorldCorners();
    const engine::Vector3 bottomLeft = ui->WorldToScreenPoint(corners[0]);
    // Corner 2 is the one diagonally opposite corner 0, so these two are enough to span the frame.
    const engine::Vector3 topRight = ui->WorldToScreenPoint(corners[2]);
    camera->ViewportRect(engine::Rect(bottomLeft.x / width, bottomLeft.y / height, (topRight.x - bottomLeft.x) / width,
                                      (topRight.y - bottomLeft.y) / height));
}

// A toggle, not a one-time setup: every call flips the icon camera, and the effect plays only when
// it comes on.
void VehicleInfoDynauUI::Setup() {
    SetupCamera();
    engine::Camera* camera = tankIconCamera.Get();
    if (!camera) return;
    engine::SceneObject& object = camera->GetGameObject();
    const bool active = !object.ActiveSelf();
    object.SetActive(active);
    HVDebug::Log("Camera switch to: " + std::string(active ? "True" : "False"));
    if (active) PlayEmitter();
}

void VehicleInfoDynauUI::PlayEmitter() {
    if (engine::ParticleSystem* effect = tankIconParticleSystem.Get()) effect->Play();
}

void VehicleInfoDynauUI::DeactivateFlag() {
    // A second close restarts the wait instead of leaving two tasks running.
    StopRoutine(deactivateFlag_);
    deactivateFlag_ = StartRoutine(DeactivateFlagFromSec(FlagAfterCloseSeconds));
}

engine::Routine VehicleInfoDynauUI::DeactivateFlagFromSec(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The strips are read after the wait, so the flag is taken from whichever group is current at
    // that moment.
    if (TankIkonsManageruUI* strips = selectedTankIconManager.Get()) strips->DeactivateFlag();
}

engine::Routine VehicleInfoDynauUI::PostActivateCamera() {
    co_await engine::WaitSeconds(AnimationDelay);
    HVDebug::Log("ActivateCamera");
    // Repeated after the opening delay, when the frame may stand elsewhere than when ShowPanel
    // first measured it, and before the camera starts to draw.
    SetupCamera();
    if (engine::Camera* camera = tankIconCamera.Get()) camera->GetGameObject().SetActive(true);
    PlayEmitter();
}

// The reference is taken by value so that it lives in the coroutine across the wait; it is
// resolved only afterwards, and an object gone by then is skipped.
engine::Routine VehicleInfoDynauUI::ActivateGameObjectFromSec(engine::Ref<engine::SceneObject> object, float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (engine::SceneObject* o = object.Get()) o->SetActive(true);
}

engine::Routine VehicleInfoDynauUI::ActivateButtonFromSec(engine::Ref<engine::Button> button, float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (engine::Button* b = button.Get()) b->Interactable(true);
}

void VehicleInfoDynauUI::Update() {
    // A hidden panel takes no swipes, which is why the toggle at the end of Swipe can only close
    // it.
    if (ShowNow) Swipe();
}

// Collects the moved positions over many frames and judges the swipe when a touch ends, from the
// first and last point alone. All touches share one trail, so two fingers moving together are read
// as a single swipe.
void VehicleInfoDynauUI::Swipe() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase == engine::TouchPhase::Moved) {
            // The area is fixed by the first movement, so a swipe that begins on the icons still
            // moves them when it ends outside.
            if (touchPositions.empty()) swipeOverIcons_ = IsInRect;
            touchPositions.emplace_back(touch.position.x, touch.position.y, 0.0f);
            continue;
        }
        if (touch.phase != engine::TouchPhase::Ended) continue;
        // The touch ended without any movement, so there is no swipe to judge.
        if (touchPositions.empty()) {
            if (!IsInRect) return;
            continue;
        }
        touch_down = touchPositions.front();
        touch_up = touchPositions.back();
        // Emptied before any action, so the next movement starts a new trail and decides its area
        // again.
        touchPositions.clear();
        const float dx = std::fabs(touch_up.x - touch_down.x);
        const float dy = std::fabs(touch_up.y - touch_down.y);
        if (swipeOverIcons_) {
            // On a 1920 by 1080 screen this drops swipes of up to 38.4 pixels across and 21.6 up
            // or down. One of 40 across and 30 down passes and moves sideways, as the larger
            // distance picks the axis; a tie goes to vertical.
            if (dx <= width * IconSwipeShare && dy <= height * IconSwipeShare) continue;
            if (dx > dy) {
                if (touch_up.x > touch_down.x)
                    TankIconsMoveRight();
                else
                    TankIconsMoveLeft();
            } else if (touch_up.y < touch_down.y) {
                TankIconsMoveDown();
            } else {
                TankIconsMoveUp();
            }
            continue;
        }
        // Screen y grows upward, so a smaller end value means a downward swipe. It must also be at
        // least as tall as it is wide, which keeps sideways drags from closing the panel.
        if (dy > vertical_drag_distance && touch_up.y < touch_down.y && dx <= dy) {
            PlayAnimation();
            // Leaves the loop, since another finished swipe in the same frame would toggle the
            // panel open again.
            return;
        }
    }
}

} // namespace zv
