#include "menu/MenuPanelController.h"

#include "MenuPanelScene.h"
#include "chat/ChatPanelController.h"
#include "community/BrigadeStatistics.h"
#include "garage/GarageManager.h"
#include "menu/StatisticsController.h"
#include "menu/TankSelectorController.h"
#include "menu/TankViewerControlleruUI.h"
#include "menu/VehicleInfoDynauUI.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"

namespace zv::test {
namespace {

using MenuPanelControllerTest = MenuPanelScene;

TEST_F(MenuPanelControllerTest, SlidingInClosesTheViewsAndThePanelUnderIt) {
    StatisticsController* statistics = StatisticsController::Instatce();
    statistics->ShowPanel();
    // The vehicle info panel opens first: it closes the chat and the side panel that are out; then
    // the chat, as its opening closes the side panel that is out.
    VehicleInfoDynauUI* info = VehicleInfoDynauUI::Instance();
    info->PlayAnimation();
    ChatPanelController* chat = ChatPanelController::Instatce();
    chat->ShowPanel();
    menu->PlayAnimation("VehicleSelectorInfouUI");
    BrigadeStatistics* brigade = BrigadeStatistics::Instatce();
    // Stacked as shown: its own opening would close the layers under it.
    brigade->ShowNow(true);
    WindowManager::ShowWindowSystemMessage();
    GarageManager* garage = GarageManager::Instance();
    garage->SetGarageBySelectedTank();
    // Each new main-menu model switches the camera back to the main-menu path.
    const int standBefore = log->Count("Switch to basic path");
    RunFor(1.0);

    MenuPanelController* panel = MenuPanelController::Instance();
    panel->PlayAnimation();
    EXPECT_TRUE(panel->ShowNow);
    EXPECT_EQ(StateOf("MenuPanel"), "MenuPanelAnim");
    EXPECT_FALSE(menu->WindowSystemMEssageShown);
    EXPECT_FALSE(statistics->ShowNow());
    EXPECT_FALSE(chat->ShowNow());
    EXPECT_FALSE(info->ShowNow);
    EXPECT_FALSE(brigade->ShowNow());
    EXPECT_EQ(menu->CurrentPanel, nullptr);
    EXPECT_EQ(StateOf("VehicleSelectorInfouUI"), "VehicleSelectroInfoAnim 0");
    // The vehicle goes back on the stand for the selector path and for the selector info panel.
    EXPECT_EQ(log->Count("Switch to basic path") - standBefore, 2);
    EXPECT_FALSE(RightPanelController::Instance()->ShowNow);
    // The menu button takes no touch while the panel slides.
    engine::Image* menuButton = TopPanelController::Instance()->MenuButtonColliter.Get();
    ASSERT_NE(menuButton, nullptr);
    EXPECT_FALSE(menuButton->Enabled());
    RunFor(0.9);
    EXPECT_TRUE(menuButton->Enabled());

    panel->PlayAnimation();
    EXPECT_FALSE(panel->ShowNow);
    EXPECT_EQ(StateOf("MenuPanel"), "MenuPanelAnim 0");
    EXPECT_TRUE(RightPanelController::Instance()->ShowNow);
}

TEST_F(MenuPanelControllerTest, SlidingInGivesUpWhenTheVehicleSelectorRefusesToClose) {
    TankSelectorController* selector = TankSelectorController::Instance();
    selector->PlayAnimation();
    ChatPanelController* chat = ChatPanelController::Instatce();
    chat->ShowPanel();
    MenuPanelController* panel = MenuPanelController::Instance();
    panel->ShowPanel();
    EXPECT_FALSE(panel->ShowNow);
    EXPECT_TRUE(selector->ShowNow);
    EXPECT_TRUE(chat->ShowNow());
    EXPECT_EQ(StateOf("MenuPanel"), "MenuPanelAnim 0");
    // Past the selector's guard it closes and the panel comes.
    RunFor(1.2);
    panel->ShowPanel();
    EXPECT_TRUE(panel->ShowNow);
    EXPECT_FALSE(selector->ShowNow);
    EXPECT_FALSE(chat->ShowNow());
}

TEST_F(MenuPanelControllerTest, SlidingOutLeavesTheRightBarHiddenWhileTheStatisticsAreOpen) {
    for (bool statisticsOpen : {true, false}) {
        SCOPED_TRACE(statisticsOpen);
        MenuPanelController* panel = MenuPanelController::Instance();
        panel->ShowPanel();
        ASSERT_FALSE(RightPanelController::Instance()->ShowNow);
        RunFor(0.9);
        StatisticsController::Instatce()->ShowNow(statisticsOpen);
        panel->HidePanel();
        EXPECT_EQ(StateOf("MenuPanel"), "MenuPanelAnim 0");
        EXPECT_EQ(RightPanelController::Instance()->ShowNow, !statisticsOpen);
        RunFor(0.9);
        EXPECT_EQ(TopPanelController::Instance()->MenuButtonColliter->Enabled(), !statisticsOpen);
        StatisticsController::Instatce()->ShowNow(false);
        RightPanelController::Instance()->ShowPanel();
        TopPanelController::Instance()->EnableMenuButtonCollider();
        RunFor(0.9);
    }
}

} // namespace
} // namespace zv::test
