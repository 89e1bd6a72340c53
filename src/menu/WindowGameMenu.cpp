/*
 * Runs the in-match menu's delayed buttons. Resume and quit close the window, give back the
 * pointer lock read in Start and then tell the game; options opens another window and does not
 * restore the lock.
 */
#include "menu/WindowGameMenu.h"

#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "menu/WindowManager.h"

namespace zv {

void WindowGameMenu::Start() { savedLockCursor = engine::Cursor::LockState(); }

void WindowGameMenu::OnDisable() { buttons_.Clear(); }

void WindowGameMenu::DeactivateWindow() {
    GetGameObject().SetActive(false);
    engine::Cursor::LockState(savedLockCursor);
}

void WindowGameMenu::OnClickResumeButton() {
    buttons_.Run(*this, DeactivateDelay, Resume, [this] {
        DeactivateWindow();
        if (GameManager* game = GameManager::Instance()) game->DeActivateWindowGameMenu();
    });
}

void WindowGameMenu::OnClickOptionsButton() {
    buttons_.Run(*this, DeactivateDelay, Options, [this] {
        // Comes before hiding this window, so if the options can be shown,
        // IsActiveWindowGameMenuOrOptions stays true throughout the change.
        WindowManager::ShowWindowOptions();
        GetGameObject().SetActive(false);
    });
}

void WindowGameMenu::OnClickQuitButton() {
    buttons_.Run(*this, DeactivateDelay, Quit, [this] {
        DeactivateWindow();
        if (GameManager* game = GameManager::Instance()) game->UserQuitTheGame();
    });
}

} // namespace zv
