#include "menu/LeftPanelController.h"

#include "engine/Engine.h"
#include "engine/presentation/Animator.h"
#include "garage/TankSelectorController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<LeftPanelController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void SetAnimatorState(engine::Component& bar, int value) {
    if (auto* animator = bar.GetComponent<engine::Animator>()) animator->SetInteger("State", value);
}
} // namespace

LeftPanelController* LeftPanelController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    LeftPanelController* found = object ? object->GetComponent<LeftPanelController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void LeftPanelController::ShowPanel() {
    if (ShowNow) return;
    if (TankSelectorController* selector = TankSelectorController::Instance(); selector && selector->ShowNow) return;
    ShowNow = true;
    SetAnimatorState(*this, 1);

}

void LeftPanelController::HidePanel() {
    if (!ShowNow) return;
    ShowNow = false;
    SetAnimatorState(*this, 0);

}

} // namespace zv
