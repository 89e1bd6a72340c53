#include "menu/EraSelectorController.h"

#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "menu/MenuManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<EraSelectorController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

EraSelectorController* EraSelectorController::Instance() { return state.instance.Get(); }

void EraSelectorController::Awake() { state.instance = this; }

void EraSelectorController::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void EraSelectorController::HideStartUpBgd() {
    HVDebug::Log("Hide StartUp picture");
    if (engine::SceneObject* picture = BackgroundPicStartingUp.Get()) picture->SetActive(false);
}

void EraSelectorController::ShowEraPanel() {
    if (!AppConstant::UserEraSelector) {
        AppManager::era(AppConstant::DefaultEra);
        HidePanel();
        if (MenuManager* menu = MenuManager::Instance()) menu->ShowMenu();
        return;
    }
    if (engine::SceneObject* panel = EraPanel.Get()) panel->SetActive(true);
}

void EraSelectorController::HidePanel() {
    if (engine::SceneObject* panel = EraPanel.Get()) panel->SetActive(false);
    if (engine::SceneObject* picture = BackgroundPicStartingUp.Get()) picture->SetActive(false);
}

} // namespace zv
