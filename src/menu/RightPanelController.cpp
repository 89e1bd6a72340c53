#include "menu/RightPanelController.h"

#include "engine/Engine.h"
#include "engine/presentation/Animator.h"
#include "garage/TankSelectorController.h"
#include "profile/AchievementController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<RightPanelController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void SetAnimatorState(engine::Component& bar, int value) {
    if (auto* animator = bar.GetComponent<engine::Animator>()) animator->SetInteger("State", value);
}
} // namespace

RightPanelController* RightPanelController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    RightPanelController* found = object ? object->GetComponent<RightPanelController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void RightPanelController::ShowPanel() {
    if (ShowNow) return;
    if (TankSelectorController* selector = TankSelectorController::Instance(); selector && selector->ShowNow) return;
    ShowNow = true;
    SetAnimatorState(*this, 1);
    if (AchievementController* achievements = AchievementController::Instance()) achievements->ShowAchievementButton(0.5f);
}

void RightPanelController::HidePanel() {
    if (!ShowNow) return;
    ShowNow = false;
    SetAnimatorState(*this, 0);
    if (AchievementController* achievements = AchievementController::Instance()) achievements->HideAchievementButton();
}

} // namespace zv
