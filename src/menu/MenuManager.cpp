#include "menu/MenuManager.h"

#include "backend/BackEndManager.h"
#include "chat/RequestController.h"
#include "core/AppConstant.h"
#include "core/AudioController.h"
#include "core/HVDebug.h"
#include "core/StartManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "garage/GarageManager.h"
#include "garage/TankSelectorController.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/RightPanelController.h"
#include "menu/TapPointerController.h"
#include "menu/EraSelectorController.h"
#include "menu/TopPanelController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"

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

void MenuManager::SetAsBan() {
    IsBanned = true;
    if (engine::SceneObject* blocker = BanCollider.Get()) blocker->SetActive(true);
}

void MenuManager::ShowQuit() {
    if (TankSelectorController* selector = TankSelectorController::Instance(); selector && selector->ShowNow) return;
    if (AppConstant::UserEraSelector) {
        if (engine::SceneObject* panel = QuitPanel.Get()) panel->SetActive(true);
        return;
    }
    if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->ShowQuitPanel();
}

void MenuManager::CancleQuit() {
    if (!AppConstant::UserEraSelector) return;
    if (engine::SceneObject* panel = QuitPanel.Get()) panel->SetActive(false);
}

void MenuManager::QuitGame() {
    bool backupStarted = false;
    if (BackEndManager::IsReady()) {
        BackEndManager::Instance()->BackupAccount();
        backupStarted = BackEndManager::isPostingAccountInfo();
    }
    if (RequestController* requests = RequestController::Instance()) requests->SendILeftFromApp();
    StartRoutine(QuitAfterBackup(backupStarted));
}

void MenuManager::QuitApp() { StartRoutine(QuitAfterBackup(false)); }

// Quitting cuts off a request on its way: the backup is given a few seconds to be answered, so the
// last progress reaches the server.
engine::Routine MenuManager::QuitAfterBackup(bool backupStarted) {
    if (backupStarted) {
        const float until = engine::Time::RealtimeSinceStartup() + QuitBackupWaitSeconds;
        co_await engine::WaitUntil(
            [until] { return !BackEndManager::isPostingAccountInfo() || engine::Time::RealtimeSinceStartup() >= until; });
    }
    co_await engine::WaitRealSeconds(QuitDelaySeconds);
    HVDebug::Log("Quit application");
    engine::Application::Quit();
}

bool MenuManager::IsPanelShowNow(const std::string& /*panelName*/) const { return false; }

void MenuManager::HideSelectedEraPanel() {
    if (EraSelectorController* era = EraSelectorController::Instance()) era->HidePanel();
    ShowMenu();
}

void MenuManager::ShowMenu() {
    menuSceneShown_ = true;
    if (TopPanelController* top = TopPanelController::Instance()) top->ShowPanel();
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->ShowPanel();
    if (RightPanelController* right = RightPanelController::Instance()) right->ShowPanel();
    if (LeftPanelController* left = LeftPanelController::Instance()) left->ShowPanel();
    Show3D();
    StartRoutine(PlayWelcomeAfter(FirstStart ? 2.0f : 1.0f));
}

void MenuManager::Show3D() {
    if (engine::SceneObject* stand = Scene_3D.Get()) stand->SetActive(true);
    if (GarageManager* garage = GarageManager::Instance()) garage->SelectTankInMainMenu();
    if (StartManager* start = StartManager::Instance()) start->RefreshMusic();
}

// Whether the welcome is still allowed is asked when it is due, not when the menu came up.
engine::Routine MenuManager::PlayWelcomeAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (!CanPlayWelcome) co_return;
    if (AudioController* announcer = AudioController::Instance()) announcer->PlayWelcome();
}

void MenuManager::ShowNewsCanvas() {
    if (TapPointerController* pointers = TapPointerController::Instance()) {
        if (engine::SceneObject* cash = pointers->CashPointer.Get()) cash->SetActive(false);
        if (engine::SceneObject* pointer = pointers->PointerInstance.Get()) pointer->SetActive(false);
    }
    for (auto& object : ObjectsForHide)
        if (engine::SceneObject* o = object.Get()) o->SetActive(false);
    if (engine::SceneObject* canvas = NewsCanvas.Get()) canvas->SetActive(true);
}

void MenuManager::HideNewsCanvas() {
    if (TapPointerController* pointers = TapPointerController::Instance()) {
        if (engine::SceneObject* cash = pointers->CashPointer.Get()) cash->SetActive(true);
        if (engine::SceneObject* pointer = pointers->PointerInstance.Get()) pointer->SetActive(true);
    }
    for (auto& object : ObjectsForHide)
        if (engine::SceneObject* o = object.Get()) o->SetActive(true);
    if (engine::SceneObject* canvas = NewsCanvas.Get()) canvas->SetActive(false);
}

} // namespace zv
