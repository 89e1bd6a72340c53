/*
 * Slides a menu bar in and out through an animator state and brings its companion controls along.
 * ShowNow records which state was last requested, and both ShowPanel and HidePanel return early
 * when there is nothing to change. The refresh methods only update the bar's contents and do not
 * depend on whether it is shown.
 */
#include "menu/RightPanelController.h"

#include "core/TextForms.h"
#include "engine/Engine.h"
#include "garage/TankVR.h"
#include "menu/AchievementController.h"
#include "menu/LoginActivator.h"
#include "menu/MenuManager.h"
#include "menu/SideBars.h"
#include "menu/TopPanelController.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<RightPanelController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Yields null without a menu manager or a login button, and the callers then skip that step.
LoginActivator* LoginButton() {
    MenuManager* menu = MenuManager::Instance();
    return menu ? menu->LoginButton.Get() : nullptr;
}
} // namespace

RightPanelController* RightPanelController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    // Only a successful search is cached, so a call made before the object exists does not prevent
    // a later one from finding it.
    RightPanelController* found = object ? object->GetComponent<RightPanelController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void RightPanelController::ShowPanel() {
    if (ShowNow || side_bars::SelectorOrQuitPromptShown()) return;
    // This sets ShowNow before the companions are shown, so a repeated call stops at the guard.
    ShowOnly();
    if (TopPanelController* top = TopPanelController::Instance()) top->ShowCollider();
    if (AchievementController* achievements = AchievementController::Instance()) achievements->ShowAchievementButton(0.5f);
    if (LoginActivator* login = LoginButton()) login->ShowLogin();
    side_bars::ShowPremiumButton();
}

void RightPanelController::ShowOnly() {
    side_bars::SetState(topAnimator, side_bars::PLAY);
    ShowNow = true;
}

void RightPanelController::HidePanel() {
    // A hidden bar leaves its companions alone. After ShowOnly this check passes, so hiding also
    // takes away companions which that call did not bring in.
    if (!ShowNow) return;
    side_bars::SetState(topAnimator, side_bars::STOP);
    ShowNow = false;
    if (TopPanelController* top = TopPanelController::Instance()) top->HideCollider();
    if (AchievementController* achievements = AchievementController::Instance()) achievements->HideAchievementButton();
    if (LoginActivator* login = LoginButton()) login->HideLogin();
    side_bars::HidePremiumButton();
}

void RightPanelController::PlayAnimation() {
    // A refused ShowPanel leaves ShowNow false, so the next toggle tries to show the bar again.
    if (ShowNow)
        HidePanel();
    else
        ShowPanel();
}

void RightPanelController::RefreshRightPanel() {
    RefreshVR();
    RefreshCommCentrumButton();
}

void RightPanelController::RefreshVR() { RefreshVR(TankVR(PropertiesManager::SelectedTankId()).CurrentVR()); }

void RightPanelController::RefreshVR(float value) {
    if (engine::Text* label = VRValue.Get()) label->SetText(TextForms::Float(value));
}

void RightPanelController::RefreshCommCentrumButton() {
    if (engine::SceneObject* button = CommCenterButton.Get())
        button->SetActive(platform::Preferences::GetInt("comcenbut", 1) != 0);
}

} // namespace zv
