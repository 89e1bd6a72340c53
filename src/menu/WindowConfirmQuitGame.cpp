/*
 * Leaves or resumes the running match through delayed buttons. The first exit tap of a showing
 * calls SetCommercialInfo at once, while hiding the window and quitting follow after
 * DeactivateDelay.
 */
#include "menu/WindowConfirmQuitGame.h"

#include "engine/SceneObject.h"
#include "match/GameManager.h"

namespace zv {

void WindowConfirmQuitGame::OnEnable() { counted_ = false; }

void WindowConfirmQuitGame::OnDisable() { buttons_.Clear(); }

void WindowConfirmQuitGame::OnClickExitButton() {
    // Needs its own flag, because Run refuses a repeated tap only after this point.
    if (!counted_) {
        counted_ = true;
        if (GameManager* game = GameManager::Instance()) game->SetCommercialInfo();
    }
    buttons_.Run(*this, DeactivateDelay, Exit, [this] {
        GetGameObject().SetActive(false);
        if (GameManager* game = GameManager::Instance()) game->UserQuitTheGame();
    });
}

void WindowConfirmQuitGame::OnClickResumeButton() {
    buttons_.Run(*this, DeactivateDelay, Resume, [this] { GetGameObject().SetActive(false); });
}

} // namespace zv
