/*
 * Moves the bars around the main menu and clears what lies over the garage when a larger panel
 * opens. No state is kept here: each step looks up its controller afresh and skips it when absent,
 * so the calls also work in a scene that holds only part of the menu. Closing goes through
 * PlayAnimation or a hide call, and a view is asked to close only when it reports itself shown.
 */
#include "menu/MenuSideBars.h"

#include <string>

#include "chat/ChatPanelController.h"
#include "engine/SceneObject.h"
#include "garage/GarageManager.h"
#include "garage/PlatinumButtonController.h"
#include "menu/AchievementController.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/MenuManager.h"
#include "menu/MenuPanelController.h"
#include "menu/RightPanelController.h"
#include "menu/TankViewerControlleruUI.h"
#include "menu/VehicleInfoDynauUI.h"

namespace zv {

bool MenuPanelShown() {
    MenuPanelController* panel = MenuPanelController::Instance();
    return panel && panel->ShowNow;
}

// Null when the manager, its button object or the component is absent, so callers need a single
// test.
PlatinumButtonController* MenuPremiumButton() {
    MenuManager* menu = MenuManager::Instance();
    engine::SceneObject* button = menu ? menu->PlatinumButton.Get() : nullptr;
    return button ? button->GetComponent<PlatinumButtonController>() : nullptr;
}

void HideMenuSideBars() {
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->HidePanel();
    // The menu panel is asked at the moment of the call; without one MenuPanelShown is false and
    // the right bar moves with the others.
    if (!MenuPanelShown())
        if (RightPanelController* right = RightPanelController::Instance()) right->HidePanel();
    if (LeftPanelController* left = LeftPanelController::Instance()) left->HidePanel();
}

void ShowMenuSideBars() {
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->ShowPanel();
    if (!MenuPanelShown())
        if (RightPanelController* right = RightPanelController::Instance()) right->ShowPanel();
    if (LeftPanelController* left = LeftPanelController::Instance()) left->ShowPanel();
}

void CloseMenuOverlays() {
    if (AchievementController* achievements = AchievementController::Instance();
        achievements && achievements->AchievementWindowShown)
        achievements->HideAchievementWindow();
    if (ChatPanelController* chat = ChatPanelController::Instatce(); chat && chat->ShowNow()) chat->PlayAnimation();
    if (MenuPanelController* panel = MenuPanelController::Instance(); panel && panel->ShowNow) panel->PlayAnimation();
    MenuManager* menu = MenuManager::Instance();
    // PlayAnimation takes the panel's name, so there must be a current panel to ask for it.
    if (menu && menu->CurrentPanel) menu->PlayAnimation(menu->CurrentPanel->PanelName());
    if (PlatinumButtonController* premium = MenuPremiumButton()) premium->HideButton();
}

void CloseMenuViewsForStatistics(const std::function<void()>& closeSibling) {
    if (AchievementController* achievements = AchievementController::Instance();
        achievements && achievements->AchievementWindowShown)
        achievements->HideAchievementWindow();
    if (VehicleInfoDynauUI* info = VehicleInfoDynauUI::Instance(); info && info->ShowNow) info->PlayAnimation();
    if (ChatPanelController* chat = ChatPanelController::Instatce(); chat && chat->ShowNow()) chat->PlayAnimation();
    if (MenuPanelController* panel = MenuPanelController::Instance(); panel && panel->ShowNow) panel->PlayAnimation();
    if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance(); viewer && viewer->ShowNow)
        viewer->PlayAnimation();
    // The default argument is an empty function, and calling an empty std::function throws.
    if (closeSibling) closeSibling();
    if (MenuManager* menu = MenuManager::Instance(); menu && menu->CurrentPanel) {
        // Copied before the garage call below, so PlayAnimation gets the panel that was open here
        // even if that call changes CurrentPanel.
        const std::string name = menu->CurrentPanel->PanelName();
        if (name == MenuManager::vehicleSelectorInfo)
            if (GarageManager* garage = GarageManager::Instance()) garage->SelectTankInMainMenu();
        menu->PlayAnimation(name);
    }
    if (PlatinumButtonController* premium = MenuPremiumButton()) premium->HideButton();
}

} // namespace zv
