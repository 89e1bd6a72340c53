#include "match_hud/SniperButton.h"

#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"

namespace zv {

// The panel's sniper handler already toggles only while the player has the controls.
void SniperButton::OnRelease() {
    GameGuiManager* gui = GameGuiManager::Instance();
    if (GameNguiController* panel = gui ? gui->gameNguiController.Get() : nullptr) panel->OnClickSniperButton();
}

} // namespace zv
