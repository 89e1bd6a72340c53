/*
 * Checks the garage's vehicle info panel end to end. The tests put a vehicle on show with
 * ShowInGarage or OpenGarageAt, act through taps, swipes or direct handler calls, then read back
 * the controls, the garage, the viewer, the stored selection and the reports sent. Ownership and
 * balance are shared state that decides which controls appear, so a test that depends on them sets
 * them before it shows a vehicle. A handler called directly runs even when its button is hidden or
 * covered.
 */
#include "menu/PanelSelectorInfouUI.h"

#include <gtest/gtest.h>

#include <set>

#include "../garage/GarageShopTest.h"
#include "core/AppManager.h"
#include "core/StringUtils.h"
#include "core/TextForms.h"
#include "menu/TankSelectorController.h"
#include "menu/TierInfouUI.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "vehicles/TankSettings.h"

namespace zv::test {
namespace {

using PanelSelectorInfouUITest = GarageShopTest;

// The panel's controls that are on, by short names.
std::set<std::string> Controls(const PanelSelectorInfouUI& p) {
    // A null reference counts as off, the same as a switched-off object, so a gap in the panel's
    // wiring shows up as a name missing from the set.
    std::set<std::string> on;
    auto add = [&](const char* name, const engine::Ref<engine::SceneObject>& object) {
        if (object && object->ActiveSelf()) on.insert(name);
    };
    add("buy", p.buyButton);
    add("select", p.selectButton);
    add("prices", p.priceLabels);
    add("lock", p.vehicleLock);
    add("fewcoins", p.NotCoinsLabel);
    add("ready", p.vehicleReadyLabel);
    if (p.priceValueLabel && p.priceValueLabel->GetGameObject().ActiveSelf()) on.insert("price");
    return on;
}

TEST_F(PanelSelectorInfouUITest, EachVehicleShowsExactlyOneStateOfItsTable) {
    const int ace = GarageOf(GarageEnum::ACETanks)->GetTankIdByIndex(0);
    struct Case {
        const char* what;
        int tankId;
        int coins;
        // The expected set is complete, so a control left on by mistake fails the case as well as
        // a missing one. The cases pin the order of the checks: ten million coins do not help
        // while the predecessor is unowned, so the lock wins over the balance. One coin below the
        // price still gives fewcoins, while a balance equal to the price is enough to buy.
        std::set<std::string> shown;
    } cases[] = {
        {"owned", kStarter, 0, {"select", "ready"}},
        {"ace", ace, 10'000'000, {}},
        {"predecessor not owned", kStarter + 2, 10'000'000, {"lock"}},
        {"one coin short", kStarter + 1, Price(kStarter + 1) - 1, {"fewcoins", "price", "prices"}},
        {"balance equal to the price", kStarter + 1, Price(kStarter + 1), {"buy", "price", "prices"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserManager::Coins(c.coins);
        ShowInGarage(c.tankId);
        EXPECT_EQ(Controls(*info), c.shown);
        EXPECT_EQ(ShownName(), NameOf(c.tankId));
    }
    // The first slot is never locked: nothing comes before it.
    TankUpgrades::DeleteTankPurchase(kStarter);
    UserManager::Coins(0);
    ShowInGarage(kStarter);
    EXPECT_EQ(Controls(*info).count("lock"), 0u);
}

TEST_F(PanelSelectorInfouUITest, LabelsShowTheVehiclesStatsTierAndPrice) {
    const int id = kStarter + 3;
    ShowInGarage(id);
    const TankSettings& stats = TankManager::Instance().GetTank(id).StartSettings();
    // Three lines: HP, the midpoint between least and greatest shell damage (100 and 140 would
    // give 120), and shots per minute. The rate goes through TextForms::Float, as std::to_string
    // would write a float 7.5 as 7.500000.
    EXPECT_EQ(info->vehicleDataLeftLabel->GetText(),
              std::to_string(stats.HP()) + "\n" + std::to_string((stats.ShellDamageMin() + stats.ShellDamageMax()) / 2) +
                  "\n" + TextForms::Float(stats.ShotsPerMinute()));
    EXPECT_EQ(info->vehicleDataRightLabel->GetText(), std::to_string(stats.MaxSpeed()) + "\n" +
                                                          std::to_string(stats.MaxReverseSpeed()) + "\n" +
                                                          std::to_string(stats.Turret360RotationInSecs()));
    EXPECT_EQ(info->priceValueLabel->GetText(), StringUtils::ToMoney(Price(id)));
    EXPECT_EQ(info->GetComponent<TierInfouUI>()->lblTier->GetText(),
              "Tier " + StringUtils::ToRoman(TankManager::Instance().ResolveTierById(id)));
    EXPECT_TRUE(log->Contains("panel selector info setup tank:" + std::to_string(id)));
}

TEST_F(PanelSelectorInfouUITest, ArrowsAndSwipesBrowseWithinTheGarageOnly) {
    OpenGarageAt(kStarter);
    EXPECT_FALSE(Shown(info->arrowsL));
    EXPECT_TRUE(Shown(info->arrowsR));
    // A swipe to the right asks for the previous vehicle: there is none.
    SwipeAside(200, 0);
    EXPECT_EQ(garage->GetSelectedTankIndex(), 0);
    SwipeAside(-200, 0);
    EXPECT_EQ(garage->GetSelectedTankIndex(), 1);
    EXPECT_TRUE(Shown(info->arrowsL));
    FinishCameraMove();
    // Much sideways, more downwards: neither a browse nor a way back, and nothing more this frame.
    SwipeAside(-100, -150);
    // The 150 downwards is more than the 100 that closes the panel in the next test, yet the 100
    // sideways beside it keeps the panel open.
    EXPECT_EQ(garage->GetSelectedTankIndex(), 1);
    EXPECT_EQ(OpenPanelName(), MenuManager::vehicleSelectorInfo);
    // While the selector is open the swipes do not browse.
    TankSelectorController::Instance()->ShowNow = true;
    SwipeAside(-200, 0);
    EXPECT_EQ(garage->GetSelectedTankIndex(), 1);
    TankSelectorController::Instance()->ShowNow = false;
    RunFrames(1);

    Tap(*info->arrowsL);
    EXPECT_EQ(garage->GetSelectedTankIndex(), 0);
    EXPECT_FALSE(Shown(info->arrowsL));
    FinishCameraMove();
    // Index 9 is the garage's last vehicle: the right arrow must be off, and a swipe towards a
    // next vehicle must leave the index alone, with no wrap to 0.
    ShowInGarage(kStarter + 9);
    info->ShowArrowsDynamic();
    EXPECT_FALSE(Shown(info->arrowsR));
    SwipeAside(-200, 0);
    EXPECT_EQ(garage->GetSelectedTankIndex(), 9);
}

TEST_F(PanelSelectorInfouUITest, ASwipeDownGoesBackToTheSelector) {
    OpenGarageAt(kStarter);
    SwipeAside(0, -100);
    EXPECT_EQ(OpenPanelName(), "");
    EXPECT_TRUE(TankSelectorController::Instance()->ShowNow);
}

TEST_F(PanelSelectorInfouUITest, SelectingMakesItTheNextMatchsVehicleAndPutsItOnTheMainMenuStand) {
    const int id = kStarter + 1;
    TankUpgrades(id).PurchaseTestTank();
    // The era starts as a different one, so finding ww2 after the tap proves that selecting
    // changed it.
    AppManager::era(EnumEra::modernEra);
    OpenGarageAt(id);
    Tap(*info->selectButton);
    EXPECT_EQ(AppManager::era(), EnumEra::ww2);
    EXPECT_EQ(PropertiesManager::SelectedTankId(), id);
    EXPECT_EQ(UserSettings::SelectedTankId(), id);
    EXPECT_EQ(OpenPanelName(), "");
    ASSERT_NE(garage->mainTank.Get(), nullptr);
    // rfind with start 0 returns 0 only when the name begins with the prefab's name, so a suffix
    // on the created object's name is allowed.
    EXPECT_EQ(garage->mainTank->Name().rfind(TankManager::Instance().ResolvePrefabNameById(id), 0), 0u);
    EXPECT_EQ(ActiveKinds(), "M");
    EXPECT_TRUE(Alive(*GarageOf(GarageEnum::Good)).empty());
}

TEST_F(PanelSelectorInfouUITest, BuyingTakesThePriceOnceReportsItOnceAndOpensTheViewerWithItsCelebration) {
    const int id = kStarter + 1;
    // Enough for two: only ownership can refuse the second tap.
    UserManager::Coins(2 * Price(id) + 7);
    OpenGarageAt(id);
    engine::SceneObject& buy = *info->buyButton;
    Tap(buy);
    // With a price of 5000 the balance starts at 10007 and must read 5007: one price is taken, and
    // the odd 7 shows that the rest was not rounded or reset.
    EXPECT_EQ(UserManager::Coins(), Price(id) + 7);
    EXPECT_TRUE(TankUpgrades::IsTankPurchased(id));
    EXPECT_TRUE(viewer->ShowNow);
    EXPECT_EQ(viewer->tankIdInShowRoom, id);
    EXPECT_TRUE(Shown(viewer->selectButton));
    EXPECT_TRUE(viewer->isPlayFireworks);
    EXPECT_TRUE(Shown(viewer->fireworks));
    EXPECT_EQ(ActiveKinds(), "S");

    // A second tap, on the button left from before: refused with the refusal sound.
    const int refusals = MenuSounds("negative");
    // Called directly, the handler runs although the viewer is open. The vehicle is owned by now,
    // so the call must cost nothing even though the balance would still cover it.
    info->OnClickBuy();
    EXPECT_EQ(UserManager::Coins(), Price(id) + 7);
    EXPECT_EQ(MenuSounds("negative"), refusals + 1);
    ASSERT_TRUE(RunUntil([&] { return log->Contains("Purchase tank OK"); }, 10, 0.0f));
    // The extra frames give a second report time to arrive before the count is taken; without them
    // a duplicate could go unseen.
    RunFrames(5);
    ASSERT_EQ(backend.Requests("PurchaseTank.php").size(), 1u);
    EXPECT_EQ(BackendFixture::Decipher("rex-pass-123", backend.Requests("PurchaseTank.php")[0].Field("tank")),
              std::to_string(id));
}

TEST_F(PanelSelectorInfouUITest, ABuyTapThatNoLongerPassesTheCheckIsRefused) {
    const int id = kStarter + 2;
    struct Case {
        const char* what;
        int coins;
        bool ownPredecessor;
    } cases[] = {{"balance fell", Price(id) - 1, true}, {"predecessor sold", 10'000'000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round begins from a state in which the purchase would go through, so that only the
        // change made after the button appears can cause the refusal.
        TankUpgrades(kStarter + 1).PurchaseTestTank();
        UserManager::Coins(10'000'000);
        ShowInGarage(id);
        ASSERT_TRUE(Shown(info->buyButton));
        // What made the button appear stops being true here, so the handler cannot rely on the
        // button having been shown and has to repeat the check itself.
        UserManager::Coins(c.coins);
        if (!c.ownPredecessor) TankUpgrades::DeleteTankPurchase(kStarter + 1);
        const int refusals = MenuSounds("negative");
        info->OnClickBuy();
        EXPECT_EQ(UserManager::Coins(), c.coins);
        EXPECT_FALSE(TankUpgrades::IsTankPurchased(id));
        EXPECT_EQ(MenuSounds("negative"), refusals + 1);
        // The controls are refreshed to what is true now.
        EXPECT_FALSE(Shown(info->buyButton));
        EXPECT_FALSE(viewer->ShowNow);
    }
    RunFrames(5);
    EXPECT_TRUE(backend.Requests("PurchaseTank.php").empty());
}

TEST_F(PanelSelectorInfouUITest, ATapOnTheVehicleSelectsAnOwnedOneAndOpensTheViewerForAnyOther) {
    OpenGarageAt(kStarter + 1);
    engine::SceneObject& tank = *info->showRoomTankCollider;
    // Held too long: no tap.
    Tap(tank, 1.0);
    EXPECT_FALSE(viewer->ShowNow);
    Tap(tank);
    EXPECT_TRUE(viewer->ShowNow);
    EXPECT_EQ(viewer->tankIdInShowRoom, kStarter + 1);
    EXPECT_TRUE(log->Contains("Click to SelectorInfoTankCollider"));

    RunFor(1.0);
    viewer->OnClickBackButton();
    ASSERT_EQ(OpenPanelName(), MenuManager::vehicleSelectorInfo);
    FinishCameraMove();
    TankUpgrades(kStarter + 1).PurchaseTestTank();
    info->OnDownButton();
    info->OnClickToTank();
    EXPECT_EQ(PropertiesManager::SelectedTankId(), kStarter + 1);
    EXPECT_EQ(OpenPanelName(), "");
    // A second tap within the repeat window is dropped.
    const int selects = log->Count("panel selector info setup tank:" + std::to_string(kStarter + 1));
    info->OnDownButton();
    info->OnClickToTank();
    EXPECT_EQ(log->Count("panel selector info setup tank:" + std::to_string(kStarter + 1)), selects);
    // Two lines from four attempts: the tap that opened the viewer and the one that selected; the
    // long hold and the repeated tap add none.
    EXPECT_EQ(log->Count("Click to SelectorInfoTankCollider"), 2);
}

TEST_F(PanelSelectorInfouUITest, ASlotWithoutAVehicleLeavesThePanelEmptyWithOneLine) {
    // A real vehicle is set up first, so that id 0 has controls and a name to clear away.
    info->Setup(kStarter + 1);
    info->Setup(0);
    EXPECT_TRUE(Controls(*info).empty());
    EXPECT_EQ(ShownName(), "");
    EXPECT_TRUE(log->Contains("panel selector info: no vehicle to show"));
    // Nothing to select or view: the player's vehicle stays.
    const int selected = PropertiesManager::SelectedTankId();
    // An empty garage selection leaves both handlers without a vehicle; each must return without
    // touching the stored selection or opening the viewer.
    garage->selectedGarage = {};
    info->OnClickSelectTank();
    info->GoToShowRoom();
    EXPECT_EQ(PropertiesManager::SelectedTankId(), selected);
    EXPECT_FALSE(viewer->ShowNow);
}

TEST_F(PanelSelectorInfouUITest, TheShowroomModeFromTheMainMenuShowsItsControls) {
    platform::Preferences::SetInt("shfbsr", 1);
    // Both are switched on beforehand, so finding them off shows that entering the mode hid them.
    info->arrowsL->SetActive(true);
    info->vehicleLock->SetActive(true);
    info->ActivateShowRoomFromMainMenu();
    EXPECT_FLOAT_EQ(info->showRoomMoveableObject->GetTransform().LocalPosition().y, info->showRoomYPosition);
    EXPECT_TRUE(Shown(info->showRoomScreenShot));
    EXPECT_TRUE(Shown(info->showRoomShareFB));
    EXPECT_FALSE(Shown(info->arrowsL));
    EXPECT_FALSE(Shown(info->vehicleLock));
    EXPECT_TRUE(log->Contains("activate FB share"));
    info->DeactivataAllChildern();
    EXPECT_FALSE(Shown(info->showRoomScreenShot));
    EXPECT_FALSE(Shown(info->showRoomShareFB));
}

} // namespace
} // namespace zv::test
