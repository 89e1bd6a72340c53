/*
 * Swaps the two language pages, switching the other page off before the chosen one goes on.
 */
#include "menu/TeamHelpPanel.h"

#include "core/GameObjectUtils.h"

namespace zv {

void TeamHelpPanel::OnClickENG() {
    GameObjectUtils::DeActivate(rusHelp.Get());
    GameObjectUtils::Activate(engHelp.Get());
}

void TeamHelpPanel::OnClickRUS() {
    GameObjectUtils::DeActivate(engHelp.Get());
    GameObjectUtils::Activate(rusHelp.Get());
}

} // namespace zv
