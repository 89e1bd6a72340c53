#pragma once

namespace zv {

class PlatinumButtonController;

// The main menu's side bars and premium button, which the garage's full-screen panels cover while
// they are open. The right bar stays while the menu panel holds it.
bool MenuPanelShown();
PlatinumButtonController* MenuPremiumButton();
void HideMenuSideBars();
void ShowMenuSideBars();
// Closes what the menu shows over the garage (the achievement window, the chat, the menu panel and
// the current panel) and hides the premium button, as a full-screen garage panel opens.
void CloseMenuOverlays();

} // namespace zv
