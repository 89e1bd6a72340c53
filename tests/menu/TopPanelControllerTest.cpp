/*
 * Exercises the top bar of the loaded menu scene: coins, rank insignia, premium time and battles,
 * the vehicle tap area, the menu button and the coin image. Most tests set profile values through
 * UserManager or PropertiesManager, call a refresh on the bar and read the scene objects back. The
 * fixture keeps pointers to the bar and its premium indicator and turns their state into short
 * values that tables can compare. Timed behaviour is checked just before and just after its delay,
 * and uploads are counted at the fake backend.
 */
#include "menu/TopPanelController.h"

#include "MenuSceneTest.h"
#include "backend/BackEndManager.h"
#include "core/ConvertUtils.h"
#include "engine/presentation/Graphic.h"
#include "garage/PlatinumDigits.h"
#include "garage/PlatinumIndicator.h"
#include "menu/MenuManager.h"
#include "menu/RightPanelController.h"
#include "profile/UserManager.h"

namespace zv::test {
namespace {

class TopBarTest : public MenuSceneTest {
protected:
    // A failed ASSERT here keeps the test body from running, so tests use both pointers without
    // checking them.
    void SetUp() override {
        MenuSceneTest::SetUp();
        top = TopPanelController::Instance();
        ASSERT_NE(top, nullptr);
        indicator = top->platinumIndicator.Get();
        ASSERT_NE(indicator, nullptr);
    }
    // An empty reference counts as not shown, which lets the helpers below walk lists with missing
    // entries.
    static bool Active(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveSelf(); }
    static int StarsOn(const TopPanelController& bar) {
        int n = 0;
        for (auto& s : bar.stripStarsOn) n += Active(s) ? 1 : 0;
        return n;
    }
    // The shown branchlet and rank, 0 for the basic one, -1 for none.
    static int Shown(const std::vector<engine::Ref<engine::SceneObject>>& list, const engine::Ref<engine::SceneObject>& basic) {
        // List entries count from 1 because 0 stands for the basic object. If several are active
        // the last one wins, and any active entry overrides the basic one.
        int shown = Active(basic) ? 0 : -1;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (Active(list[i])) shown = static_cast<int>(i) + 1;
        return shown;
    }
    // Gives the date that many hours from now, negative for the past. Fractions of a second are
    // dropped, so the result can lie up to one second early.
    static std::string DateIn(double hours) {
        DateTime at{DateTime::Now().Ticks + static_cast<std::int64_t>(hours * DateTime::TicksPerHour)};
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", at.Year(), at.Month(), at.Day(), at.Hour(),
                      at.Minute(), at.Second());
        return text;
    }
    // A backend that takes backups at once.
    static void ReadyBackend() {
        BackEndManager::IsReady(true);
        BackEndManager::Instance()->IsBestBackupUploaded = true;
    }

    // The digit places, "-" for an empty one and "h" for the hour mark.
    std::string Shown() const {
        // One character per place, left to right: "2-h" is a 2, an empty middle place and the hour
        // mark.
        std::string out;
        for (PlatinumDigits* place : {indicator->placeDigit1.Get(), indicator->placeDigit2.Get(), indicator->placeDigit3.Get()}) {
            const int entry = place->ShownEntry();
            out += entry < 0 ? "-" : entry == 10 ? "h" : std::to_string(entry);
        }
        return out;
    }

    TopPanelController* top = nullptr;
    PlatinumIndicator* indicator = nullptr;
};

TEST_F(TopBarTest, CoinsShowAsMoney) {
    struct Case {
        int coins;
        const char* label;
    } cases[] = {{0, "0.-"}, {999, "999.-"}, {1234567, "1,234,567.-"}};
    for (const Case& c : cases) {
        UserManager::Coins(c.coins);
        top->RefreshTopMenu();
        EXPECT_EQ(top->CoinsLabel->GetText(), c.label);
    }
}

// Four stars, three ranks and two branchlets in the menu: five levels a rank, twenty a branchlet.
TEST_F(TopBarTest, InsigniaCountsStarsRanksAndBranchletsUpToTheTop) {
    // Level 27 is 20 + 5 + 2, so one branchlet, one rank and two stars. The basic rank and
    // branchlet count as steps too, which makes the top 3 * 4 * 5 - 1 = 59: 70 shows the same as
    // 59, and -3 the same as 0.
    struct Case {
        int level, branchlet, rank, stars;
    } cases[] = {{0, 0, 0, 0},  {4, 0, 0, 4},  {5, 0, 1, 0},  {19, 0, 3, 4},
                 {20, 1, 0, 0}, {27, 1, 1, 2}, {59, 2, 3, 4}, {70, 2, 3, 4}, {-3, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        top->SetRanks(c.level);
        EXPECT_EQ(top->maxLevel, 59);
        EXPECT_EQ(Shown(top->branchlets, top->basicBranchlets), c.branchlet);
        EXPECT_EQ(Shown(top->ranks, top->basicRank), c.rank);
        EXPECT_EQ(StarsOn(*top), c.stars);
        // Every star position shows either its "on" or its "off" object, so the two counts add up
        // to four.
        int off = 0;
        for (auto& s : top->stripStarsOff) off += Active(s) ? 1 : 0;
        EXPECT_EQ(off, 4 - c.stars);
    }
}

// Scene data that does not match: fewer "off" stars than "on" stars, and a missing entry.
TEST_F(TopBarTest, InsigniaWithUnequalArraysShowsWhatExists) {
    auto& bar = engine().CreateObject("OtherTop").AddComponent<TopPanelController>();
    std::vector<engine::SceneObject*> made;
    auto make = [&] {
        made.push_back(&engine().CreateObject("part"));
        return engine::Ref<engine::SceneObject>(made.back());
    };
    for (int i = 0; i < 3; ++i) bar.stripStarsOn.push_back(make());
    bar.stripStarsOff.push_back(make());
    // The second rank is an empty reference but still counts as a step: (2 + 1) * (3 + 1) = 12
    // levels a branchlet and (1 + 1) * 12 - 1 = 23 at the top.
    bar.ranks = {make(), engine::Ref<engine::SceneObject>()};
    bar.branchlets = {make()};
    // Three stars and two ranks: four levels a rank, twelve a branchlet, 23 the top.
    struct Case {
        int level, stars;
    } cases[] = {{2, 2}, {3, 3}, {11, 3}, {15, 3}, {1000, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        bar.SetRanks(c.level);
        EXPECT_EQ(bar.maxLevel, 23);
        EXPECT_EQ(StarsOn(bar), c.stars);
        // Each case has at least one star on, so the single "off" star at the first position stays
        // hidden.
        EXPECT_FALSE(Active(bar.stripStarsOff[0]));
    }
    // The last case, 1000, is held at 23 = 12 + 2 * 4 + 3: the first branchlet, and the second
    // rank, whose object is missing. The first rank must not stand in for it.
    EXPECT_TRUE(Active(bar.branchlets[0]));
    EXPECT_FALSE(Active(bar.ranks[0]));
}

TEST_F(TopBarTest, PremiumTimeShowsHoursBelowTwoDaysElseWholeDaysRoundedUp) {
    struct Case {
        double hoursLeft;
        const char* shown;
    } cases[] = {{20, "20h"}, {1.5, "2-h"}, {30, "-2-"}, {49, "-3-"}, {24 * 400.0, "400"}};
    PropertiesManager::IsPlatinum(true);
    PropertiesManager::StartPlatinum(DateIn(-1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoursLeft);
        PropertiesManager::EndPlatinum(DateIn(c.hoursLeft));
        top->RefreshPlatinumAccount();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_TRUE(PropertiesManager::IsPlatinum());
    }
}

TEST_F(TopBarTest, PremiumPeriodEndsAMinuteEarlyResetsTheDatesAndBacksUpAtOnce) {
    ReadyBackend();
    PropertiesManager::IsPlatinum(true);
    PropertiesManager::StartPlatinum(DateIn(-48));
    // 70 seconds left, above the one minute margin even after DateIn drops its fraction.
    PropertiesManager::EndPlatinum(DateIn(70.0 / 3600.0));
    top->RefreshPlatinumAccount();
    EXPECT_TRUE(PropertiesManager::IsPlatinum());
    EXPECT_TRUE(indicator->GetGameObject().ActiveSelf());

    // Now at most 55 seconds remain. The end date is still ahead, yet the period counts as over.
    clock().Advance(15.0);
    top->RefreshPlatinumAccount();
    EXPECT_FALSE(indicator->GetGameObject().ActiveSelf());
    EXPECT_FALSE(PropertiesManager::IsPlatinum());
    EXPECT_EQ(PropertiesManager::StartPlatinum(), "2000-01-01 00:00");
    EXPECT_EQ(PropertiesManager::EndPlatinum(), "2000-01-01 00:00");
    EXPECT_TRUE(RunUntil([&] { return backend.Count("UploadUserData.php") == 1; }, 10, 0.0f));
}

TEST_F(TopBarTest, UnparsableEndDateIsLoggedAndLeft) {
    PropertiesManager::IsPlatinum(true);
    PropertiesManager::StartPlatinum("2026-12-01 10:00");
    PropertiesManager::EndPlatinum("soon");
    top->RefreshPlatinumAccount();
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "refresh platinum account: the end date is not a date and time date start: "
                              "2026-12-01 10:00 date end: soon"));
    // Only the log tells of the bad date: the flag, the stored text and the indicator stay as they
    // were, with no digit shown.
    EXPECT_TRUE(PropertiesManager::IsPlatinum());
    EXPECT_EQ(PropertiesManager::EndPlatinum(), "soon");
    EXPECT_TRUE(indicator->GetGameObject().ActiveSelf());
    EXPECT_EQ(Shown(), "---");
}

TEST_F(TopBarTest, PremiumBattlesShowTheCountAndBackUpOnceHoweverOftenRefreshed) {
    ReadyBackend();
    PropertiesManager::PlatinumBattles(12);
    // Twenty refreshes 0.2 s apart span four seconds, during which no upload may arrive; a single
    // one follows.
    for (int i = 0; i < 20; ++i) {
        top->RefreshPlatinumBattles();
        RunFor(0.2);
    }
    EXPECT_EQ(indicator->CountLabel->GetText(), "12");
    EXPECT_EQ(backend.Count("UploadUserData.php"), 0);
    ASSERT_TRUE(RunUntil([&] { return backend.Count("UploadUserData.php") == 1; }, 10));
    // Leaves time for a surplus upload to show up before the count is checked again.
    RunFor(1.0);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 1);

    // Refreshes 6 s apart with nothing new upload nothing more; a change is backed up once.
    for (int i = 0; i < 5; ++i) {
        top->RefreshPlatinumBattles();
        RunFor(6.0);
    }
    EXPECT_EQ(backend.Count("UploadUserData.php"), 1);
    // The count drops from 12 to 11. The first refresh has a change to save, the two after it do
    // not, so the total rises by exactly one.
    PropertiesManager::PlatinumBattles(11);
    for (int i = 0; i < 3; ++i) {
        top->RefreshPlatinumBattles();
        RunFor(6.0);
    }
    ASSERT_TRUE(RunUntil([&] { return backend.Count("UploadUserData.php") == 2; }, 10));
    RunFor(6.0);
    EXPECT_EQ(backend.Count("UploadUserData.php"), 2);

    // None left: the indicator goes, even while premium time remains.
    PropertiesManager::PlatinumBattles(0);
    // Premium time with 40 hours left would show the indicator by itself, so its absence comes
    // from the zero battle count.
    PropertiesManager::IsPlatinum(true);
    PropertiesManager::StartPlatinum(DateIn(-1));
    PropertiesManager::EndPlatinum(DateIn(40));
    top->RefreshTopMenu();
    EXPECT_FALSE(indicator->GetGameObject().ActiveSelf());
}

TEST_F(TopBarTest, TankTapAreaFollowsTheRightBarAfterOneAndAHalfSeconds) {
    RightPanelController* right = RightPanelController::Instance();
    engine::SceneObject& area = *top->mainMenuTankCollider;
    right->ShowPanel();
    // 1.4 s and then 1.6 s lie on either side of the delay. Hiding has no delay, so its check
    // follows without running any time.
    RunFor(1.4);
    EXPECT_FALSE(area.ActiveSelf());
    RunFor(0.2);
    EXPECT_TRUE(area.ActiveSelf());
    right->HidePanel();
    EXPECT_FALSE(area.ActiveSelf());

    // Hidden again before the delay is over: the area stays away.
    right->ShowPanel();
    RunFor(1.0);
    right->HidePanel();
    // This passes the 1.5 s mark counted from ShowPanel, where an activation still pending from
    // before the hide would bring the area back.
    RunFor(1.0);
    EXPECT_FALSE(area.ActiveSelf());
}

TEST_F(TopBarTest, QuickTapOnTheVehicleOpensTheShowroomAHeldOneDoesNot) {
    RightPanelController::Instance()->ShowPanel();
    // The area appears 1.5 s after the panel, and the tap needs it active.
    RunFor(1.6);
    engine::SceneObject& area = *top->mainMenuTankCollider;
    ASSERT_TRUE(area.ActiveInHierarchy());
    // The log line is the witness of an accepted tap. The held one comes first because the count
    // adds up: it must still be 0 here and 1 after the short tap.
    Tap(area, 0.8);
    EXPECT_EQ(log->Count("Click to MainMenuTankCollider"), 0);
    Tap(area, 0.2);
    EXPECT_EQ(log->Count("Click to MainMenuTankCollider"), 1);
}

TEST_F(TopBarTest, MenuButtonTakesTouchesAgainAfterTheSlide) {
    top->DisableMenuButtonCollider();
    EXPECT_FALSE(top->MenuButtonColliter->Enabled());
    // Enabling is delayed, unlike disabling: the collider must still be off at 0.8 s and on by 0.9
    // s.
    top->EnableMenuButtonCollider();
    RunFor(0.8);
    EXPECT_FALSE(top->MenuButtonColliter->Enabled());
    RunFor(0.1);
    EXPECT_TRUE(top->MenuButtonColliter->Enabled());
}

TEST_F(TopBarTest, CoinImageComesAndGoesWithTheBar) {
    top->ShowPanel();
    EXPECT_TRUE(top->CoinImage->ActiveSelf());
    EXPECT_EQ(top->topAnimator->GetInteger("State"), 1);
    // PlayAnimation finds the bar shown by ShowPanel and puts it away, so it depends on the call
    // before it.
    top->PlayAnimation();
    EXPECT_FALSE(top->ShowNow);
    EXPECT_FALSE(top->CoinImage->ActiveSelf());
    EXPECT_EQ(top->topAnimator->GetInteger("State"), 0);
}

} // namespace
} // namespace zv::test
