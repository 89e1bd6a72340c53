// The menu's refresh entry points, called after coins, vehicle, upgrades or profile changed.

#include "menu/MenuManager.h"

#include "core/HVDebug.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/RightPanelController.h"
#include "menu/TankViewerControlleruUI.h"
#include "menu/TopPanelController.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"

namespace zv {

// The count goes up on every call, even when no bar is found. Each bar is looked up on its own and
// skipped when its Instance() gives null, so one absent bar does not keep the others from being
// redrawn.
void MenuManager::RefreshScreen() {
    ++RefreshCount;
    if (TopPanelController* top = TopPanelController::Instance()) top->RefreshTopMenu();
    if (RightPanelController* right = RightPanelController::Instance()) right->RefreshRightPanel();
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->RefreshMenu();
    if (LeftPanelController* left = LeftPanelController::Instance()) left->RefreshLeftMenu();
    if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance()) viewer->RefreshShareFBButton();
}

// Unlike the overload with an id, this one also reads the stored nick under "pnkn" and hands it to
// SetNickLabel, which writes it to the debug log.
void MenuManager::RefreshBottomMenu() {
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->RefreshMenu();
    SetNickLabel(platform::Preferences::GetString("pnkn"));
}

void MenuManager::RefreshBottomMenu(int tankId) {
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->RefreshMenu(tankId);
}

void MenuManager::RefreshVRLabel() {
    RightPanelController* right = RightPanelController::Instance();
    if (!right) return;
    // The selected id is checked against the catalogue first, so the RefreshVR() without an
    // argument runs only for an id that IsTankIdValid accepts; any other id takes the explicit 0.
    if (TankManager::Instance().IsTankIdValid(PropertiesManager::SelectedTankId()))
        right->RefreshVR();
    else
        right->RefreshVR(0);
}

void MenuManager::SetNickLabel(const std::string& nick) { HVDebug::Log("nick:" + nick); }

} // namespace zv
