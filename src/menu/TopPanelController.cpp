#include "menu/TopPanelController.h"

#include "engine/presentation/Animator.h"
#include "garage/TankSelectorController.h"

#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "profile/UserManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<TopPanelController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

TopPanelController* TopPanelController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    TopPanelController* found = object ? object->GetComponent<TopPanelController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void TopPanelController::RefreshTopMenu() {
    if (engine::Text* label = CoinsLabel.Get()) label->SetText(StringUtils::ToMoney(UserManager::Coins()));
}

void TopPanelController::HideCollider() {
    if (engine::SceneObject* collider = TouchCollider.Get()) collider->SetActive(false);
}

void TopPanelController::ShowPanel() {
    if (ShowNow) return;
    if (TankSelectorController* selector = TankSelectorController::Instance(); selector && selector->ShowNow) return;
    ShowNow = true;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger("State", 1);
}

void TopPanelController::HidePanel() {
    if (!ShowNow) return;
    ShowNow = false;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger("State", 0);
}

} // namespace zv
