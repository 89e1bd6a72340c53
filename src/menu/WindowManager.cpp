/*
 * Makes the game's windows on first use and keeps a handle to each, so a later call reuses the
 * object. Most windows go under the current scene's window parent and are not shown when there is
 * none; the system message uses the menu's canvas, and the news window a parent given by the
 * caller. Once a window's object has died, the next show call makes a new one. The hide calls only
 * deactivate, while the news window is destroyed.
 */
#include "menu/WindowManager.h"

#include "core/GameObjectUtils.h"
#include "core/HVDebug.h"
#include "core/ObjectFactory.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/presentation/RectTransform.h"
#include "garage/PlatinumButtonController.h"
#include "match/GameManager.h"
#include "menu/AchievementController.h"
#include "menu/BottomPanelController.h"
#include "menu/GameWindowParentController.h"
#include "menu/LeftPanelController.h"
#include "menu/MenuManager.h"
#include "menu/MenuPanelController.h"
#include "menu/PanelNewsDynauUI.h"
#include "menu/PanelOptionsuUI.h"
#include "menu/RightPanelController.h"
#include "menu/WindowBackendMessageuUI.h"
#include "menu/WindowOnDisconnect.h"
#include "menu/WindowsSystemMessagesuUI.h"

namespace zv {

namespace {
using Handle = engine::Ref<engine::SceneObject>;

// Class-wide for the whole process; a window's object dies with its scene, and its handle then
// reads as empty.
struct State {
    Handle windowOptions, windowGameMenu, windowConfirmExitApp, windowConfirmQuitGame, windowGameReconnect,
        windowTurnOnNet, windowBackendMessage, windowNewsBonus, windowSystemMessage, windowConnecting,
        windowOnDiconnect;
};
State state;
// The variable exists so that the hook is added during static initialisation; a reset then drops
// all handles at once by assigning a fresh State.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// None when the scene has no GameWindowParentController or its WindowParentObject is empty.
engine::Transform* SceneWindowParent() {
    GameWindowParentController* controller = GameWindowParentController::Instance();
    return controller ? controller->WindowParentObject.Get() : nullptr;
}

// Makes the window once under the scene's window parent and activates it; none without a parent.
// `beforeActivate` runs on a window before it is switched on.
template <class BeforeActivate>
engine::SceneObject* ShowUnderSceneParent(Handle& handle, const char* path, const char* logLine,
                                          BeforeActivate beforeActivate) {
    // Checked before the handle, so even a window already made is not activated while the scene
    // offers no parent.
    engine::Transform* parent = SceneWindowParent();
    if (!parent) return nullptr;
    if (logLine) HVDebug::Log(logLine);
    // If creation yields nothing, the handle stays empty and the next call tries again.
    if (!handle) handle = ObjectFactory::Instance().CreateGameObjectUnderParentByPath(*parent, path);
    engine::SceneObject* window = handle.Get();
    // Comes before activation so that the window's own code finds its data:
    // ShowWindowBackendMessage stores the notice here, and WindowBackendMessageuUI::Start later
    // reads it.
    if (window) beforeActivate(*window);
    GameObjectUtils::Activate(window);
    return window;
}

engine::SceneObject* ShowUnderSceneParent(Handle& handle, const char* path, const char* logLine) {
    return ShowUnderSceneParent(handle, path, logLine, [](engine::SceneObject&) {});
}

// Does nothing for a window not yet made or already gone with its scene, so callers need no check.
void HideIfMade(const Handle& handle) {
    if (handle) GameObjectUtils::DeActivate(handle.Get());
}
} // namespace

// Works in two stages: if no live window is cached it makes, checks and places one, then it
// activates the window and hides or blocks the panels around it. When the canvas, the new object
// or its script is missing, it returns null before touching those panels.
WindowsSystemMessagesuUI* WindowManager::ShowWindowSystemMessage() {
    MenuManager* menu = MenuManager::Instance();
    if (!state.windowSystemMessage) {
        // The canvas matters only for making the window; a cached one is shown even without a
        // menu.
        engine::Transform* canvas = menu ? menu->CanvasSystemMessage.Get() : nullptr;
        if (!canvas) {
            HVDebug::LogError("Window system message: no menu or no canvas ", SystemMessageCanvas);
            return nullptr;
        }
        engine::SceneObject* window =
            ObjectFactory::Instance().CreateGameObjectUnderParentByPath(*canvas, WindowSystemMessagePath);
        if (!window) return nullptr;
        if (!window->GetComponent<WindowsSystemMessagesuUI>()) {
            HVDebug::LogError("Window system message: no WindowsSystemMessagesuUI on ", WindowSystemMessagePath);
            // Its handle is not cached yet, so the next call starts afresh instead of reusing an
            // object without the script.
            engine::Destroy(window);
            return nullptr;
        }
        // The window's layout takes its new parent first; set before, the position would shift
        // with that layout a frame later.
        if (auto* rect = window->GetComponent<engine::RectTransform>()) rect->AnchoredPosition(rect->AnchoredPosition());
        // Placed only when made; later calls here do not move it back.
        window->GetTransform().SetLocalPosition(engine::Vector3(0, 70, 0));
        state.windowSystemMessage = window;
    }
    engine::SceneObject* window = state.windowSystemMessage.Get();
    if (menu) menu->WindowSystemMEssageShown = true;
    GameObjectUtils::Activate(window);
    // The controllers from here on may be absent, and the step for an absent one is skipped.
    if (AchievementController* achievements = AchievementController::Instance();
        achievements && achievements->AchievementWindowShown)
        achievements->HideAchievementWindow();
    if (menu)
        if (engine::SceneObject* button = menu->PlatinumButton.Get())
            if (auto* premium = button->GetComponent<PlatinumButtonController>()) premium->HideButton();
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->ShowBlockCollider();
    if (LeftPanelController* left = LeftPanelController::Instance()) left->HidePanel();
    if (RightPanelController* right = RightPanelController::Instance()) right->HidePanel();
    if (MenuPanelController* panel = MenuPanelController::Instance(); panel && panel->ShowNow) panel->HidePanel();
    return window->GetComponent<WindowsSystemMessagesuUI>();
}

// Only looks: unlike ShowWindowSystemMessage it makes and activates nothing, and gives null when
// no live window is cached.
WindowsSystemMessagesuUI* WindowManager::GetWindowSystemMessage() {
    engine::SceneObject* window = state.windowSystemMessage.Get();
    return window ? window->GetComponent<WindowsSystemMessagesuUI>() : nullptr;
}

// The parent counts only when a window is made; one still alive is not moved to a different parent
// here.
PanelNewsDynauUI* WindowManager::ShowWindowNewsBonus(engine::Transform& parent) {
    if (!state.windowNewsBonus)
        state.windowNewsBonus = ObjectFactory::Instance().CreateGameObjectUnderParentByPath(parent, WindowNewsPath);
    engine::SceneObject* window = state.windowNewsBonus.Get();
    if (!window) {
        HVDebug::LogError("Windows News is null");
        return nullptr;
    }
    GameObjectUtils::Activate(window);
    auto* panel = window->GetComponent<PanelNewsDynauUI>();
    // The script may sit below the window's root, so the children are searched when the root has
    // none. If that fails too, null is returned although the window is already active.
    if (!panel) panel = window->GetComponentInChildren<PanelNewsDynauUI>(true);
    if (!panel) HVDebug::LogError("not find script PanelNewsDynauUI");
    return panel;
}

void WindowManager::DestroyWindowNewsBonus() {
    if (engine::SceneObject* window = state.windowNewsBonus.Get()) engine::Destroy(window);
    // Emptied at once, so a show call right after this makes a new window instead of reusing the
    // one being destroyed.
    state.windowNewsBonus = {};
}

// The notice is stored only when there is a window to show it; without a parent the earlier notice
// stays as it was. Capturing by reference holds because the callback runs before this call
// returns.
void WindowManager::ShowWindowBackendMessage(const BackendMessageDto& message) {
    ShowUnderSceneParent(state.windowBackendMessage, WindowBackendMessagePath, nullptr,
                         [&message](engine::SceneObject&) { WindowBackendMessageuUI::Setup(message); });
}

void WindowManager::ShowWindowOptions() {
    engine::SceneObject* window = ShowUnderSceneParent(state.windowOptions, WindowOptionsPath, "ShowWindowOptions");
    if (!window) return;
    // Runs at each showing, not just the first, and after the window has been activated.
    if (auto* options = window->GetComponent<PanelOptionsuUI>()) options->SetupOnGame();
}

void WindowManager::ShowWindowGameMenu() {
    engine::SceneObject* window =
        ShowUnderSceneParent(state.windowGameMenu, WindowGameMenuPath, "ShowWindowGameMenu");
    if (!window) return;
    if (auto* options = window->GetComponent<PanelOptionsuUI>(); options && options->ArrCtrl) options->ArrCtrl->Setup();
    // Reached only when a window exists, so a failed show leaves the game untouched.
    if (GameManager* game = GameManager::Instance()) game->DeactivateMyTankControll();
}

// An empty handle counts as inactive, so the answer is false until one of the two windows has been
// made.
bool WindowManager::IsActiveWindowGameMenuOrOptions() {
    if (engine::SceneObject* menu = state.windowGameMenu.Get(); menu && menu->ActiveSelf()) return true;
    if (engine::SceneObject* options = state.windowOptions.Get(); options && options->ActiveSelf()) return true;
    return false;
}

void WindowManager::ShowWindowConfirmQuitGame() {
    ShowUnderSceneParent(state.windowConfirmQuitGame, WindowConfirmQuitGamePath, "ShowWindowConfirmQuitGame");
}

void WindowManager::ShowWindowConfirmExitApp() {
    ShowUnderSceneParent(state.windowConfirmExitApp, WindowConfirmExitAppPath, "ShowWindowConfirmExitApp");
}

void WindowManager::ShowWindowGameReconnect() {
    ShowUnderSceneParent(state.windowGameReconnect, WindowGameReconnectPath, "ShowWindowGameReconnect");
}

void WindowManager::HideWindowGameReconnect() { HideIfMade(state.windowGameReconnect); }

void WindowManager::ShowWindowTurnOnNet() {
    ShowUnderSceneParent(state.windowTurnOnNet, WindowTurnOnNetPath, nullptr);
}

void WindowManager::ShowWindowConnecting() {
    ShowUnderSceneParent(state.windowConnecting, WindowConnectingPath, "ShowWindowConnecting");
}

void WindowManager::HideWindowConnecting() { HideIfMade(state.windowConnecting); }

void WindowManager::ShowWindowOnDiconnect() {
    ShowUnderSceneParent(state.windowOnDiconnect, WindowOnDisconnectPath, "ShowWindowOnDiconnect");
}

// Shows first, since the window may not be made until then; where none exists afterwards, the
// results step is skipped.
void WindowManager::ShowWindowOnDiconnectGoToGameResults() {
    ShowWindowOnDiconnect();
    if (engine::SceneObject* window = state.windowOnDiconnect.Get())
        if (auto* disconnected = window->GetComponent<WindowOnDisconnect>()) disconnected->ActivateGoToGameResults();
}

void WindowManager::HideWindowOnDiconnect() {
    HVDebug::Log("HideWindowOnDiconnect");
    HideIfMade(state.windowOnDiconnect);
}

} // namespace zv
