/*
 * Plays a menu panel's open or close animation and carries its side bars, booster button and
 * emitter along. The flag showNow_ drives this: until it is flipped it still tells the state being
 * left, and the animation name, the booster state and the bars' direction are all read from it.
 * PlayAnimation therefore flips it last, while SetMenuPanelsWithDelay flips it before waiting and
 * then toggles the bars instead of showing or hiding them.
 */
#include "menu/PanelState.h"

#include "backend/BackEndManager.h"
#include "engine/Engine.h"
#include "engine/presentation/Animator.h"
#include "menu/AccountPanelController.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/RightPanelController.h"
#include "menu/TapPointerController.h"
#include "menu/TopPanelController.h"
#include "menu/VehicleInfoDynauUI.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
engine::SceneObject* FindNamed(const std::string& name) { return name.empty() ? nullptr : engine::FindObject(name); }

// A template lets the bar controllers share this code through their common method names; a bar
// without ShowPanel and HidePanel fails to compile.
template <class Bar>
void ShowOrHide(Bar* bar, bool show) {
    if (!bar) return;
    if (show)
        bar->ShowPanel();
    else
        bar->HidePanel();
}

template <class Bar>
void Toggle(Bar* bar) {
    if (bar) bar->PlayAnimation();
}
} // namespace

VehicleInfoDynauUI* PanelState::VIDuUI() const { return vIDuUI_.Get(); }
void PanelState::VIDuUI(VehicleInfoDynauUI* value) { vIDuUI_ = value; }

// An open panel answers with its hide state and a closed one with its load state, so this must be
// asked before the flip.
const std::string& PanelState::GetStatePosition() const { return showNow_ ? hideAnimName_ : loadAnimName_; }
const std::string& PanelState::GetSideStatePosition() const { return showNow_ ? loadAnimName_ : hideAnimName_; }

void PanelState::PlayAnimation() {
    engine::SceneObject* panel = FindNamed(panelName_);
    if (!panel) return;
    const bool closing = showNow_;
    if (auto* animator = panel->GetComponent<engine::Animator>()) {
        // The upgrades are uploaded once, on closing, rather than at every change while the panel
        // is open.
        if (isUpgradePanel_ && closing)
            if (BackEndManager* backend = BackEndManager::Instance())
                backend->UploadTankUpgrades(PropertiesManager::SelectedTankId());
        // The vehicle info is refreshed before the opening animation starts, so the panel does not
        // slide in with the previous vehicle's data.
        if (!closing && isVehicleInfoPanel_)
            if (VehicleInfoDynauUI* info = vIDuUI_.Get()) {
                info->SetupEra();
                info->SetupSelectedTank();
            }
        if (closing && panelName_ == AccountPanelController::ObjectName)
            if (AccountPanelController* account = AccountPanelController::Instance()) account->CorrectCloseAccountPanel();
        animator->Play(GetStatePosition());
        PlayBoosterAnimation();
        PlayEmitter();
    }
    if (closing && canCheckTapPointer_)
        if (TapPointerController* pointers = TapPointerController::Instance()) pointers->CheckBackPointer();
    // Must stay ahead of the flip: afterwards a closing panel would read as closed and hide the
    // bars it should give back.
    SetMenuPanels();
    showNow_ = !showNow_;
}

// Members are read again after the wait, so this record has to outlive the routine. The bars
// toggle even if the panel's object was not found.
engine::Routine PanelState::SetMenuPanelsWithDelay() {
    if (engine::SceneObject* panel = FindNamed(panelName_)) {
        if (auto* animator = panel->GetComponent<engine::Animator>()) {
            animator->Play(GetStatePosition());
            PlayBoosterAnimation();
        }
        showNow_ = !showNow_;
    }
    co_await engine::WaitSeconds(animationDelay_);
    // A toggle, not a show or hide: the bars follow whatever happened to them during the wait.
    if (menuSides_.Top()) Toggle(TopPanelController::Instance());
    if (menuSides_.Bottom()) Toggle(BottomPanelController::Instance());
    if (menuSides_.Right()) Toggle(RightPanelController::Instance());
    if (menuSides_.Left()) Toggle(LeftPanelController::Instance());
}

void PanelState::SetMenuPanels() {
    // Called before the flip: an open record is being closed and gives its bars back.
    const bool show = showNow_;
    if (menuSides_.Top()) ShowOrHide(TopPanelController::Instance(), show);
    if (menuSides_.Bottom()) ShowOrHide(BottomPanelController::Instance(), show);
    if (menuSides_.Right()) ShowOrHide(RightPanelController::Instance(), show);
    if (menuSides_.Left()) ShowOrHide(LeftPanelController::Instance(), show);
}

void PanelState::PlayBoosterAnimation() {
    if (!isBooster_ || btnBoosterName_.empty()) return;
    engine::SceneObject* button = engine::FindObject(btnBoosterName_);
    auto* animator = button ? button->GetComponent<engine::Animator>() : nullptr;
    // Runs before the flip, so showNow_ set means the panel is closing and the button returns to
    // normal.
    if (animator) animator->Play(showNow_ ? "Normal" : "Highlighted");
}

void PanelState::PlayEmitter() {
    if (!isUpEmitter_) return;
    // Looked up while it still stands in the scene: once switched off it can no longer be found by name.
    if (IsFirstEmitterPlay && !emitterName_.empty()) {
        EmitterAnimation = engine::FindObject(emitterName_);
        IsFirstEmitterPlay = false;
    }
    engine::SceneObject* emitter = EmitterAnimation.Get();
    if (!emitter) return;
    auto* animator = emitter->GetComponent<engine::Animator>();
    // Follows its own flag rather than showNow_: each call that finds the emitter switches it the
    // other way. The animator's integer is set while the object is active, after switching it on
    // and before switching it off.
    if (IsEmitterPlaying) {
        if (animator) animator->SetInteger(STATE_NAME, 0);
        emitter->SetActive(false);
        IsEmitterPlaying = false;
    } else {
        emitter->SetActive(true);
        if (animator) animator->SetInteger(STATE_NAME, 1);
        IsEmitterPlaying = true;
    }
}

} // namespace zv
