/*
 * Opens and closes one animated menu panel and keeps the rest of the menu in step with it.
 * ShowPanel first clears the screen, closing whichever other views are open, then hides the
 * platinum button and the right bar and plays the show animation. HidePanel plays the hide
 * animation and brings those two back unless the statistics are up. ShowNow is the state both rely
 * on: a call that asks for the state already reached returns at once, and PlayAnimation uses it to
 * pick between them.
 */
#include "menu/MenuPanelController.h"

#include "chat/ChatPanelController.h"
#include "community/BrigadeStatistics.h"
#include "engine/Engine.h"
#include "garage/GarageManager.h"
#include "garage/PlatinumButtonController.h"
#include "menu/AchievementController.h"
#include "menu/BlasterSetControls.h"
#include "menu/InGameObjectsEditor.h"
#include "menu/MenuManager.h"
#include "menu/RightPanelController.h"
#include "menu/StatisticsController.h"
#include "menu/TankSelectorController.h"
#include "menu/TankViewerControlleruUI.h"
#include "menu/TopPanelController.h"
#include "menu/VehicleInfoDynauUI.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"

namespace zv {

namespace {
struct State {
    engine::Ref<MenuPanelController> instance;
};
State state;
// The comma expression registers the hook during static initialisation and then yields true for
// the constant. It stands below state because objects of one source file are initialised in order,
// so state exists before the hook can refer to it. A reset drops the cached panel.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

PlatinumButtonController* PremiumButton(MenuManager* menu) {
    engine::SceneObject* button = menu ? menu->PlatinumButton.Get() : nullptr;
    return button ? button->GetComponent<PlatinumButtonController>() : nullptr;
}

bool StatisticsShown() {
    StatisticsController* statistics = StatisticsController::Instatce();
    return statistics && statistics->ShowNow();
}
} // namespace

// Only a successful lookup is cached. A call made before the panel's object exists returns null
// and the next call searches again.
MenuPanelController* MenuPanelController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(PANEL_NAME);
    MenuPanelController* found = object ? object->GetComponent<MenuPanelController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void MenuPanelController::Awake() { top_animator = GetComponent<engine::Animator>(); }

void MenuPanelController::PlayAnimation() {
    if (ShowNow)
        HidePanel();
    else
        ShowPanel();
}

void MenuPanelController::ShowPanel() {
    if (ShowNow) return;
    // The vehicle selector is asked before anything else changes. When its PlayAnimation returns
    // false the opening is given up with ShowNow still false and the menu button untouched, so a
    // later tap starts afresh.
    if (TankSelectorController* selector = TankSelectorController::Instance(); selector && selector->ShowNow)
        if (!selector->PlayAnimation()) return;
    TopPanelController* top = TopPanelController::Instance();
    // The menu button takes no taps while the views are being swapped; it is enabled again at the
    // end, and there is no return between the two points.
    if (top) top->DisableMenuButtonCollider();
    // Set before the other views are closed, so a nested ShowPanel call from one of them would
    // return at once.
    ShowNow = true;

    MenuManager* menu = MenuManager::Instance();
    if (menu && menu->WindowSystemMEssageShown)
        if (WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage()) window->HideThis();
    GarageManager* garage = GarageManager::Instance();
    // From either of these two garage views the selected vehicle is put back into the main menu
    // before their panels are closed below.
    if (garage && (garage->GetActivePath() == PathEnum::ShowRoom || garage->GetActivePath() == PathEnum::TankSelectorInfo))
        garage->SelectTankInMainMenu();
    if (AchievementController* achievements = AchievementController::Instance();
        achievements && achievements->AchievementWindowShown)
        achievements->HideAchievementWindow();

    // For the views closed through PlayAnimation the call is a toggle, so the test for being shown
    // is essential: without it a closed view would open.
    if (ChatPanelController* chat = ChatPanelController::Instatce(); chat && chat->ShowNow()) chat->PlayAnimation();
    if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance(); viewer && viewer->ShowNow)
        viewer->PlayAnimation();
    if (VehicleInfoDynauUI* info = VehicleInfoDynauUI::Instance(); info && info->ShowNow) info->PlayAnimation();
    if (StatisticsController* statistics = StatisticsController::Instatce(); statistics && statistics->ShowNow())
        statistics->HidePanel();
    if (BlasterSetControls* mapping = BlasterSetControls::Instance(); mapping && mapping->ShowNow) mapping->Hide();
    if (BrigadeStatistics* brigade = BrigadeStatistics::Instatce(); brigade && brigade->ShowNow()) brigade->HidePanel();

    if (menu && menu->CurrentPanel) {
        // Passing the open panel's own name to the menu's PlayAnimation closes it. The name is
        // copied first because that call changes CurrentPanel.
        const std::string name = menu->CurrentPanel->PanelName();
        if (name == MenuManager::vehicleSelectorInfo && garage) garage->SelectTankInMainMenu();
        menu->PlayAnimation(name);
    }

    // HidePanel undoes this step and the right bar's hiding below; anything else hidden here needs
    // its counterpart there.
    if (PlatinumButtonController* premium = PremiumButton(menu)) premium->HideButton();
    if (InGameObjectsEditor* editor = InGameObjectsEditor::Instance(); editor && editor->ShowNow) editor->Hide();
    if (BlasterSetControls* mapping = BlasterSetControls::Instance(); mapping && mapping->ShowNow) mapping->Hide();
    if (RightPanelController* right = RightPanelController::Instance()) right->HidePanel();

    if (engine::Animator* animator = top_animator.Get()) animator->Play(ShowState);
    if (top) top->EnableMenuButtonCollider();
}

void MenuPanelController::HidePanel() {
    if (!ShowNow) return;
    TopPanelController* top = TopPanelController::Instance();
    if (top) top->DisableMenuButtonCollider();
    // Cleared before the animation and the early return below, so the panel counts as closed in
    // both cases.
    ShowNow = false;
    if (engine::Animator* animator = top_animator.Get()) animator->Play(HideState);
    // The statistics view keeps the platinum button and the right bar off the screen, so they are
    // not brought back while it is shown.
    if (StatisticsShown()) return;
    if (PlatinumButtonController* premium = PremiumButton(MenuManager::Instance())) premium->ShowButton();
    if (RightPanelController* right = RightPanelController::Instance()) right->ShowPanel();
    if (top) top->EnableMenuButtonCollider();
}

} // namespace zv
