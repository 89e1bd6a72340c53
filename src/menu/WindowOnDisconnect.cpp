/*
 * Loads the results or menu scene once the button delay ends, reading goToGameResults at that
 * moment, not at the tap.
 */
#include "menu/WindowOnDisconnect.h"

#include "core/AppManager.h"

namespace zv {

void WindowOnDisconnect::OnDisable() { buttons_.Clear(); }

void WindowOnDisconnect::OnClickMainMenuButton() {
    buttons_.Run(*this, DeactivateDelay, 0, [this] {
        if (goToGameResults)
            AppManager::LoadGameResultsScene();
        else
            AppManager::LoadMenuScene();
    });
}

} // namespace zv
