/*
 * Passes the button's release on to GameManager, if there is one.
 */
#include "menu/MenuButton.h"

#include "match/GameManager.h"

namespace zv {

void MenuButton::OnRelease() {
    if (GameManager* game = GameManager::Instance()) game->ActivateWindowGameMenu();
}

} // namespace zv
