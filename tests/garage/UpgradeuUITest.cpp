#include "garage/UpgradeuUI.h"

#include <cmath>
#include <string>

#include "../menu/MenuPanelScene.h"
#include "backend/BackEndManager.h"
#include "core/StringUtils.h"
#include "engine/Time.h"
#include "engine/presentation/ParticleSystem.h"
#include "garage/TankUpgrades.h"
#include "garage/UpgradeButtonsuUI.h"
#include "menu/AchievementController.h"
#include "profile/UserManager.h"

namespace zv::test {
namespace {

using Kind = TankUpgradeEnum;

// The real menu with the upgrade panels on the phone-sized virtual screen, where the side bars keep
// clear of the bottom bar; the selected vehicle is set before the menu comes up.
// 10105 is a tier-5 vehicle of the second era with ten fire-power levels from 1300 coins; 10101
// the starter, with six fire-power levels of 100 to 600 coins.
class UpgradeuUITest : public MenuPanelScene {
protected:
    void BeforeTheMenuLoads() override {
        engine::Screen::SetResolution(1920, 1080);
        PropertiesManager::SelectedTankId(10105);
    }
    void SetUp() override {
        MenuPanelScene::SetUp();
        if (HasFatalFailure()) return;
        panel = PanelOf("UpgradePanel_FirePower");
        ASSERT_NE(panel, nullptr);
        button = BottomPanelController::Instance()->firePower.Get();
        ASSERT_NE(button, nullptr);
        // Clear of the first touch guard of every button.
        RunFor(1.0);
    }
    static UpgradeuUI* PanelOf(const std::string& name) {
        engine::SceneObject* object = engine::FindObject(name);
        return object ? object->GetComponent<UpgradeuUI>() : nullptr;
    }
    void Open(int tankId, int level, int coins) {
        PropertiesManager::SelectedTankId(tankId);
        TankUpgrades(tankId).FirePowerLevel(level);
        UserManager::Coins(coins);
        Tap(button->GetGameObject());
        RunFrames(2);
    }
    void Buy() {
        Tap(*panel->equipButton.Get());
        RunFrames(1);
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& w) { return w && w->GetGameObject().ActiveInHierarchy(); }
    float MarkerX() const { return panel->valueIsAndWillBe->GetTransform().LocalPosition().x; }

    UpgradeuUI* panel = nullptr;
    UpgradeButtonsuUI* button = nullptr;
};

TEST_F(UpgradeuUITest, NextLevelIsOfferedAtItsPriceAndEachTapBuysOneLevelOnce) {
    Open(10105, 0, 5000);
    EXPECT_EQ(OpenPanelName(), "UpgradePanel_FirePower");
    EXPECT_EQ(panel->UpgradeLevel, 0);
    EXPECT_EQ(panel->costValueLabel->GetText(), StringUtils::ToMoney(1300));
    ASSERT_TRUE(Shown(panel->equipButton));

    Buy();
    EXPECT_EQ(TankUpgrades(10105).FirePowerLevel(), 1);
    EXPECT_EQ(UserManager::Coins(), 3700);
    EXPECT_EQ(panel->costValueLabel->GetText(), StringUtils::ToMoney(2300));
    EXPECT_FALSE(BackEndManager::Instance()->IsUploadUpgradesToBackend);

    Buy();
    EXPECT_EQ(TankUpgrades(10105).FirePowerLevel(), 2);
    EXPECT_EQ(UserManager::Coins(), 1400);
    EXPECT_EQ(panel->costValueLabel->GetText(), StringUtils::ToMoney(3500));
    EXPECT_FALSE(Shown(panel->equipButton));
    // A tap that was under way when the button hid buys nothing.
    panel->OnClickEquipButton();
    EXPECT_EQ(TankUpgrades(10105).FirePowerLevel(), 2);
    EXPECT_EQ(UserManager::Coins(), 1400);
}

TEST_F(UpgradeuUITest, BuyButtonShowsOnlyWhileTheCoinsCoverThePrice) {
    for (const auto& [coins, shown] : {std::pair{1300, true}, std::pair{1299, false}}) {
        Open(10105, 0, coins);
        EXPECT_EQ(Shown(panel->equipButton), shown) << coins;
        SwipeBy(0, -200);
        RunFor(1.0);
    }
}

TEST_F(UpgradeuUITest, ValuesAndRatingsNowAndAfterTheNextLevel) {
    Open(10105, 3, 0);
    const float step = (panel->maxUpgrade - panel->minUpgrade) / 10.0f;
    ASSERT_GT(step, 0.0f);
    EXPECT_EQ(panel->isLabel->GetText(), StringUtils::ToUpgrade(panel->minUpgrade + 3 * step));
    EXPECT_EQ(panel->willBeLabel->GetText(), StringUtils::ToUpgrade(panel->minUpgrade + 4 * step));
    const float before = std::stof(panel->ratingIs->GetText());
    const float after = std::stof(panel->ratingWillBe->GetText());
    EXPECT_NEAR(after - before, 0.1f, 1e-4f);
    EXPECT_EQ(TankUpgrades(10105).FirePowerLevel(), 3) << "the rating after is reckoned without a purchase";
    EXPECT_EQ(panel->barUnitValueLabel->GetText(), "max " + StringUtils::ToUpgrade(panel->maxUpgrade));
}

// Ten levels over 31 units: level 5 stands at 15 units, level 6 at 18, past the caption.
TEST_F(UpgradeuUITest, BarUnitsPlaceTheFillAndMarkerAndHideTheCaptionPastSixteen) {
    struct Case {
        int level, units;
        bool caption;
    } cases[] = {{0, 0, true}, {5, 15, true}, {6, 18, false}};
    for (const Case& c : cases) {
        Open(10105, c.level, 0);
        EXPECT_NEAR(panel->progressIs->FillAmount(), (c.units + 8) * 0.022222223f, 1e-5f) << c.level;
        EXPECT_NEAR(MarkerX(), (c.units - 1) * UpgradeuUI::MarkerStep, 1e-3f) << c.level;
        EXPECT_EQ(Shown(panel->barUnitValueLabel), c.caption) << c.level;
        SwipeBy(0, -200);
        RunFor(1.0);
    }
}

TEST_F(UpgradeuUITest, LastLevelPlaysTheBurstAndVoiceShowsCompleteAndStepsTheAchievementOnce) {
    for (Kind kind : {Kind::Protection, Kind::Mobility, Kind::ViewRange, Kind::Crew}) {
        TankUpgrades levels(10101);
        levels.SetLevel(kind, levels.upgManager.GetMaxLevel(kind));
    }
    // The menu of this build has no achievement window; the game's controller sits on "Manager".
    AchievementController* achievements = &engine::FindObject("Manager")->AddComponent<AchievementController>();
    ASSERT_EQ(AchievementController::Instance(), achievements);
    achievements->actual_achievement_type = AchievementType::FullUpgrade;
    const int stepBefore = PropertiesManager::ActualStep();
    Open(10101, 5, 600);
    ASSERT_TRUE(Shown(panel->equipButton));
    Buy();
    EXPECT_EQ(TankUpgrades(10101).FirePowerLevel(), 6);
    EXPECT_EQ(UserManager::Coins(), 0);
    EXPECT_TRUE(button->particleBurst->IsPlaying());
    EXPECT_EQ(VoiceLines("UpgradeComplete"), 1);
    EXPECT_FLOAT_EQ(panel->progressIs->FillAmount(), 1.0f);
    EXPECT_NEAR(MarkerX(), UpgradeuUI::MarkerStep * 32 + 2, 1e-3f);
    EXPECT_FALSE(Shown(panel->costValueLabel));
    EXPECT_FALSE(Shown(panel->costLabel));
    EXPECT_FALSE(Shown(panel->equipButton));
    EXPECT_TRUE(Shown(panel->fullUpgrade));
    EXPECT_TRUE(Shown(panel->fullUpgradeButton));
    EXPECT_EQ(PropertiesManager::ActualStep(), stepBefore + 1);

    // At the top a further tap only refreshes the bar.
    UserManager::Coins(5000);
    panel->OnClickEquipButton();
    EXPECT_EQ(TankUpgrades(10101).FirePowerLevel(), 6);
    EXPECT_EQ(UserManager::Coins(), 5000);
    EXPECT_EQ(VoiceLines("UpgradeComplete"), 1);
    EXPECT_EQ(PropertiesManager::ActualStep(), stepBefore + 1);
}

TEST_F(UpgradeuUITest, SecondTouchWithinTheGuardDoesNotSetThePanelUpAgain) {
    PropertiesManager::SelectedTankId(10105);
    button->OnClickUpgrade();
    RunFor(0.5);
    button->OnClickUpgrade();
    EXPECT_EQ(log->Count("Setup Upgrade"), 1);
    RunFor(0.4);
    button->OnClickUpgrade();
    EXPECT_EQ(log->Count("Setup Upgrade"), 2);
}

// A kind whose stat does not grow has no range to divide by: its bar stays at the lead-in.
TEST_F(UpgradeuUITest, StatWithoutRangeLeavesTheBarEmptyWithoutDividingByZero) {
    Open(10105, 3, 0);
    panel->maxUpgrade = panel->minUpgrade;
    panel->SetUpgradeLevel();
    EXPECT_NEAR(panel->progressIs->FillAmount(), 8 * 0.022222223f, 1e-5f);
    EXPECT_NEAR(MarkerX(), -UpgradeuUI::MarkerStep, 1e-3f);
}

// The catalogue does not know the vehicle: there is nothing to buy for it.
TEST_F(UpgradeuUITest, VehicleTheCatalogueDoesNotKnowShowsCompleteAndSellsNothing) {
    PropertiesManager::SelectedTankId(4242);
    UserManager::Coins(5000);
    panel->Setup();
    EXPECT_FLOAT_EQ(panel->progressIs->FillAmount(), 1.0f);
    EXPECT_FALSE(std::isnan(MarkerX()));
    panel->OnClickEquipButton();
    EXPECT_EQ(UserManager::Coins(), 5000);
}

TEST_F(UpgradeuUITest, ClosingThePanelUploadsTheNewLevelOnceAndASecondCloseSendsNothing) {
    Open(10105, 0, 5000);
    Buy();
    SwipeBy(0, -200);
    ASSERT_EQ(OpenPanelName(), "");
    ASSERT_TRUE(RunUntil([&] { return backend.Count("TankUpgrades.php") >= 1; }, 10, 0.0f));
    auto sent = backend.Requests("TankUpgrades.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(BackendFixture::Decipher("rex-pass-123", sent[0].Field("fp")), "1");
    EXPECT_EQ(BackendFixture::Decipher("rex-pass-123", sent[0].Field("tid")), "10105");

    RunFor(1.0);
    Tap(button->GetGameObject());
    RunFrames(2);
    ASSERT_EQ(OpenPanelName(), "UpgradePanel_FirePower");
    SwipeBy(0, -200);
    ASSERT_EQ(OpenPanelName(), "");
    EXPECT_TRUE(BackEndManager::Instance()->IsUploadUpgradesToBackend);
    // A later request that has arrived: one the close had started would have gone out before it.
    backend.Script("TankStatistic.php", FixtureReply::Ok("OK"));
    BackEndManager::Instance()->UploadTankStatistic(10105);
    ASSERT_TRUE(RunUntil([&] { return backend.Count("TankStatistic.php") == 1; }, 10, 0.0f));
    EXPECT_EQ(backend.Count("TankUpgrades.php"), 1);
}

} // namespace
} // namespace zv::test
