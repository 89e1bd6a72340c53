#pragma once

#include <functional>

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
// Closes what the menu shows over the garage as a statistics panel slides in: the achievement
// window, the vehicle info, the chat, the menu panel and the show room's viewer, then the current
// panel (a vehicle selector first hands its tank back to the main menu) and the premium button.
// `closeSibling` runs just before the current panel closes: the other statistics panel closes there.
void CloseMenuViewsForStatistics(const std::function<void()>& closeSibling = {});

} // namespace zv
