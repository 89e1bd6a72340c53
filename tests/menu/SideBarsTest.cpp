/*
 * Checks when the bars around the main menu show, hide and refresh, and which other panels keep
 * them out. The fixture holds the menu manager and three bar singletons, so the tests call them
 * directly and read back ShowNow flags, Animator "State" integers, label texts and object
 * activity. Preferences, coins and the selected vehicle are stored through static setters, and a
 * refresh call then has to carry them to the screen. Touches in the last test go through the
 * scene's real buttons, with running time between them.
 */
#include "MenuSceneTest.h"
#include "engine/presentation/Animator.h"
#include "engine/Time.h"
#include "garage/BoosterManagerUUI.h"
#include "garage/BoosterSlotuUI.h"
#include "menu/TankSelectorController.h"
#include "menu/TankViewerControlleruUI.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/LoginActivator.h"
#include "chat/ChatPanelController.h"
#include "menu/MenuManager.h"
#include "menu/MenuPanelController.h"
#include "menu/PlayerNameController.h"
#include "profile/UserManager.h"
#include "menu/RightPanelController.h"
#include "menu/TopPanelController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"

namespace zv::test {
namespace {

class SideBarsTest : public MenuSceneTest {
protected:
    // The base SetUp goes first because the Instance lookups depend on the scene it prepares. A
    // failed ASSERT here also keeps the test body from running, so no test dereferences a null
    // bar.
    void SetUp() override {
        MenuSceneTest::SetUp();
        menu = MenuManager::Instance();
        left = LeftPanelController::Instance();
        right = RightPanelController::Instance();
        bottom = BottomPanelController::Instance();
        ASSERT_TRUE(menu && left && right && bottom);
    }
    // Sets the flag directly instead of opening the selector, so the bars react to the flag alone
    // and to no side effect of an opening.
    TankSelectorController& ShownSelector() {
        // The menu scene's own selector.
        TankSelectorController& selector = *TankSelectorController::Instance();
        selector.ShowNow = true;
        return selector;
    }
    MenuManager* menu = nullptr;
    LeftPanelController* left = nullptr;
    RightPanelController* right = nullptr;
    BottomPanelController* bottom = nullptr;
};

TEST_F(SideBarsTest, QuitPromptKeepsTheLeftAndRightBarsOutButShowOnlyShowsThem) {
    menu->ShowQuit();
    ASSERT_TRUE(WindowManager::GetWindowSystemMessage()->QuitPanelShown);
    left->ShowPanel();
    right->ShowPanel();
    bottom->ShowPanel();
    EXPECT_FALSE(left->ShowNow);
    EXPECT_FALSE(right->ShowNow);
    EXPECT_TRUE(bottom->ShowNow);
    // The prompt is still open here: ShowOnly puts the bars out without the condition that turned
    // ShowPanel away.
    left->ShowOnly();
    right->ShowOnly();
    EXPECT_TRUE(left->ShowNow);
    EXPECT_EQ(left->topAnimator->GetInteger("State"), 1);
    EXPECT_TRUE(right->ShowNow);
    // Shown without its extras: no tap area over the vehicle.
    RunFor(2.0);
    EXPECT_FALSE(TopPanelController::Instance()->mainMenuTankCollider->ActiveSelf());
}

// The top bar is the exception: it gets the same ShowPanel call under the same selector flag and
// does show.
TEST_F(SideBarsTest, VehicleSelectorKeepsTheBottomLeftAndRightBarsOut) {
    ShownSelector();
    left->ShowPanel();
    right->ShowPanel();
    bottom->ShowPanel();
    TopPanelController::Instance()->ShowPanel();
    EXPECT_FALSE(left->ShowNow);
    EXPECT_FALSE(right->ShowNow);
    EXPECT_FALSE(bottom->ShowNow);
    // The animator is checked besides the flag, so a refused call must not have started the slide
    // either.
    EXPECT_EQ(bottom->topAnimator->GetInteger("State"), 0);
    EXPECT_TRUE(TopPanelController::Instance()->ShowNow);
}

TEST_F(SideBarsTest, RightBarBringsAndTakesTheLoginAndPremiumButtons) {
    PropertiesManager::PlatinumBattles(3);
    LoginActivator& login = *menu->LoginButton;
    engine::SceneObject& premium = *menu->PlatinumButton;
    // Hidden beforehand, so that IsShown below can only come from the right bar's ShowPanel.
    login.HideLogin();
    right->ShowPanel();
    EXPECT_TRUE(login.IsShown());
    EXPECT_TRUE(premium.ActiveSelf());
    // The premium button's State runs opposite to the left bar's, where 1 means shown: here it is
    // 0 while the button is in view and 1 after the bar has gone.
    EXPECT_EQ(premium.GetComponent<engine::Animator>()->GetInteger("State"), 0);
    // PlayAnimation toggles, so on a shown bar it hides it and takes both buttons along.
    right->PlayAnimation();
    EXPECT_FALSE(right->ShowNow);
    EXPECT_FALSE(login.IsShown());
    EXPECT_EQ(premium.GetComponent<engine::Animator>()->GetInteger("State"), 1);
}

TEST_F(SideBarsTest, RightBarShowsTheRatingAndTheCommunicationCentreButtonBySetting) {
    right->RefreshRightPanel();
    // The starting vehicle, tier 1 with nothing bought.
    EXPECT_EQ(right->VRValue->GetText(), "3.1");
    EXPECT_TRUE(right->CommCenterButton->ActiveSelf());
    // The button was on before this test wrote the setting; 0 turns it off, but the test looks
    // only after another refresh.
    platform::Preferences::SetInt("comcenbut", 0);
    right->RefreshRightPanel();
    EXPECT_FALSE(right->CommCenterButton->ActiveSelf());
    // RefreshVR prints the number it is given, with one decimal, and does not need the selected
    // vehicle.
    right->RefreshVR(12.5f);
    EXPECT_EQ(right->VRValue->GetText(), "12.5");
}

TEST_F(SideBarsTest, HiddenSlotsRememberTheLastOpenPanelAndReopenIt) {
    ASSERT_EQ(left->boosterSlots.size(), 4u);
    std::vector<engine::SceneObject*> panels;
    for (int i = 0; i < 4; ++i) {
        panels.push_back(&engine().CreateObject("SlotPanel" + std::to_string(i)));
        // Two panels are open, 1 and 2, to show which index is kept: the later one, 2.
        panels.back()->SetActive(i == 1 || i == 2);
        left->boosterSlots[static_cast<std::size_t>(i)]->slotpanel = panels.back();
    }
    left->HideAllSlots();
    EXPECT_EQ(left->actualSlots, 2);

    left->ShowActualBoosterAfterNextShow();
    // Reopening uses up the memory, and -1 stands for nothing remembered.
    EXPECT_EQ(left->actualSlots, -1);
    BoosterSlotuUI& reopened = *left->boosterSlots[2];
    EXPECT_FALSE(panels[2]->ActiveSelf());
    // A reopened slot took a touch now; the others none.
    const float touched = engine::Time::TimeSinceStart();
    EXPECT_EQ(reopened.timeToLastAnim, touched);
    // An untouched slot holds a negative time, which cannot be confused with a touch at time 0.
    EXPECT_LT(left->boosterSlots[1]->timeToLastAnim, 0.0f);
    // Nothing remembered: nothing reopens, also once the slot's touch guard is over.
    RunFor(1.0);
    left->ShowActualBoosterAfterNextShow();
    // The clock has moved on a second, so another reopening would have stamped a later time.
    EXPECT_EQ(reopened.timeToLastAnim, touched);

    // An inactive bar leaves what it remembered.
    left->actualSlots = 3;
    left->GetGameObject().SetActive(false);
    left->HideAllSlots();
    EXPECT_EQ(left->actualSlots, 3);
}

TEST_F(SideBarsTest, RefreshScreenRedrawsEveryBar) {
    TankViewerControlleruUI& viewer = *TankViewerControlleruUI::Instance();
    auto& share = engine().CreateObject("ShareFB");
    viewer.shareFBButton = &share;
    // The trailing space is deliberate input: the name shown further down has lost it.
    platform::Preferences::SetString("pnkn", "Maxim ");
    UserManager::Coins(2500);
    BoosterManagerUUI boosters(PropertiesManager::SelectedTankId());
    // The booster goes into slot01, which is the bar's boosterSlots[0]; the indices start one
    // lower than the slot names.
    boosters.SetBoosterToSlot(SlotId::slot01, boosters.CreateBoosterById(BoosterId::AmmoAP));
    menu->RefreshScreen();
    EXPECT_EQ(TopPanelController::Instance()->CoinsLabel->GetText(), "2,500.-");
    EXPECT_EQ(right->VRValue->GetText(), "3.1");
    EXPECT_EQ(left->boosterSlots[0]->BoosterText->GetText(), "AP SHELLS");
    EXPECT_FALSE(share.ActiveSelf());
    EXPECT_EQ(PlayerNameController::Instance()->ShownName(), "Maxim");
    platform::Preferences::SetInt("shfbsr", 1);
    menu->RefreshScreen();
    EXPECT_TRUE(share.ActiveSelf());

    // A selected vehicle the catalogue does not know rates 0.
    PropertiesManager::SelectedTankId(77);
    // An unknown id must end in a printed 0, not in a failed lookup or the previous 3.1.
    menu->RefreshVRLabel();
    EXPECT_EQ(right->VRValue->GetText(), "0");
}

TEST_F(SideBarsTest, BarButtonsOpenTheMenuPanelTheAccountPanelAndTheChatByTouch) {
    menu->ShowMenu();
    RunFor(1.0);
    Tap(*engine::FindObject("btnMenu"));
    ASSERT_NE(MenuPanelController::Instance(), nullptr);
    EXPECT_TRUE(MenuPanelController::Instance()->ShowNow);
    MenuPanelController::Instance()->HidePanel();
    RunFor(1.0);
    Tap(*engine::FindObject("btnLogin"));
    EXPECT_TRUE(menu->IsPanelShowNow("AccountPanel"));
    RunFor(1.0);
    ChatPanelController* chat = ChatPanelController::Instatce();
    ASSERT_NE(chat, nullptr);
    // The chat's state is read before the tap and the test asks only for a change, so it holds
    // whether the chat started open or closed.
    const bool chatShown = chat->ShowNow();
    Tap(*engine::FindObject("btnCommCenter"));
    EXPECT_NE(chat->ShowNow(), chatShown);
}

} // namespace
} // namespace zv::test
