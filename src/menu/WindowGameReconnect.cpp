/*
 * Switches between two labels, one for a rejoin in progress and one for a match that is gone.
 * Start shows the first; a failed or lost room connection leads to the second through
 * GameDoesNotExist. The quit button hides the window, quits the match if the app is in one, and
 * loads the menu scene.
 */
#include "menu/WindowGameReconnect.h"

#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "match/GameManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<WindowGameReconnect> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

WindowGameReconnect* WindowGameReconnect::Instance() { return state.instance.Get(); }

void WindowGameReconnect::Awake() { state.instance = this; }

void WindowGameReconnect::OnDestroy() {
    // A newer window may have registered first; clearing without this test would lose it.
    if (state.instance.Get() == this) state.instance = {};
}

void WindowGameReconnect::Start() {
    DeActivate(labelGameDoesNotExist.Get());
    Activate(labelReconnecting.Get());
}

void WindowGameReconnect::OnDisable() { buttons_.Clear(); }

void WindowGameReconnect::GameDoesNotExist() {
    Activate(labelGameDoesNotExist.Get());
    DeActivate(labelReconnecting.Get());
}

void WindowGameReconnect::FailedToConnectToRoomService() {
    HVDebug::LogWarning("Failed to connect to the room service");
    GameDoesNotExist();
}

void WindowGameReconnect::DisconnectedFromRoomService() { FailedToConnectToRoomService(); }

void WindowGameReconnect::OnClickQuitButton() {
    buttons_.Run(*this, DeactivateDelay, 0, [this] {
        Hide();
        if (AppManager::IsInGame())
            if (GameManager* game = GameManager::Instance()) game->UserQuitTheGame();
        // Runs in both cases, so the player reaches the menu even when no match is left to quit.
        AppManager::LoadMenuScene();
    });
}

} // namespace zv
