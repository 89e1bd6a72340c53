#include "menu/MenuPanelController.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/presentation/Animator.h"
#include "menu/RightPanelController.h"
#include "profile/StatisticsController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<MenuPanelController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

MenuPanelController* MenuPanelController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    MenuPanelController* found = object ? object->GetComponent<MenuPanelController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void MenuPanelController::PlayAnimation() {
    if (ShowNow) {
        HidePanel();
        return;
    }
    ShowNow = true;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger("State", 1);
}

void MenuPanelController::HidePanel() {
    if (!ShowNow) return;
    ShowNow = false;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger("State", 0);
    StatisticsController* statistics = StatisticsController::Instatce();
    if (statistics && statistics->ShowNow()) return;
    if (RightPanelController* right = RightPanelController::Instance()) right->ShowPanel();
}

} // namespace zv
