#include "menu/BottomPanelController.h"

#include "backend/BackEndManager.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/presentation/Animator.h"
#include "garage/TankSelectorController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "profile/UserAccount.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BottomPanelController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void SetAnimatorState(engine::Component& bar, int value) {
    if (auto* animator = bar.GetComponent<engine::Animator>()) animator->SetInteger("State", value);
}
} // namespace

BottomPanelController* BottomPanelController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    BottomPanelController* found = object ? object->GetComponent<BottomPanelController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void BottomPanelController::ShowPanel() {
    if (ShowNow) return;
    if (TankSelectorController* selector = TankSelectorController::Instance(); selector && selector->ShowNow) return;
    ShowNow = true;
    SetAnimatorState(*this, 1);

}

void BottomPanelController::HidePanel() {
    if (!ShowNow) return;
    ShowNow = false;
    SetAnimatorState(*this, 0);

}

void BottomPanelController::ShowBlockCollider() {
    if (engine::SceneObject* block = BlockCollider.Get()) block->SetActive(true);
}

void BottomPanelController::HideBlockCollider() {
    if (engine::SceneObject* block = BlockCollider.Get()) block->SetActive(false);
}

void BottomPanelController::OnClickPlayButton() {
    ++PlayRequests;
    if (UserAccount::Instance().loginState == LoginState::CheaterEnd) {
        if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->SetLabelIsBanned();
        return;
    }
    BackEndManager* backend = BackEndManager::Instance();
    if (backend && backend->IsBestBackupUploaded) {
        // The lobby and its hand-over come with the play flow.
        HVDebug::Log("GoPlay");
        return;
    }
    if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) {
        window->SetLabelConnectingToServer();
        window->IsWaitForLogin = true;
    }
}

} // namespace zv
