#include "menu/MenuManager.h"

#include "core/AudioController.h"
#include "core/StartManager.h"
#include "engine/Engine.h"
#include "menu/EraSelectorController.h"
#include "menu/TopPanelController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<MenuManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

MenuManager* MenuManager::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* manager = engine::FindObject("Manager");
    MenuManager* found = manager ? manager->GetComponent<MenuManager>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void MenuManager::Awake() { state.instance = this; }

void MenuManager::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void MenuManager::RefreshScreen() {
    ++RefreshCount;
    if (TopPanelController* top = TopPanelController::Instance()) top->RefreshTopMenu();
}

void MenuManager::SetAsBan() { IsBanned = true; }

bool MenuManager::IsPanelShowNow(const std::string& /*panelName*/) const { return false; }

void MenuManager::HideSelectedEraPanel() {
    if (EraSelectorController* era = EraSelectorController::Instance()) era->HidePanel();
    ShowMenu();
}

void MenuManager::ShowMenu() {
    menuSceneShown_ = true;
    if (StartManager* start = StartManager::Instance()) start->RefreshMusic();
    if (CanPlayWelcome) StartRoutine(PlayWelcomeAfter(FirstStart ? 2.0f : 1.0f));
}

engine::Routine MenuManager::PlayWelcomeAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (AudioController* announcer = AudioController::Instance()) announcer->PlayWelcome();
}

void MenuManager::ShowNewsCanvas() {
    if (engine::SceneObject* canvas = NewsCanvas.Get()) canvas->SetActive(true);
}

} // namespace zv
