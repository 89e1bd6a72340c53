/*
 * Exercises the statistics panel: its toggling, the figures it prints, the gestures that close it,
 * and its dealings with the selector, menu and brigade panels. Most tests use a bare object with
 * the panel, an Animator and five text labels, while the last two run in the full menu scene.
 * PlayAnimation toggles the panel but ignores a call that comes too soon after the previous one,
 * so the tests put running time between toggles. Profile values have to be stored before opening,
 * because the labels are filled then and kept while the nick stays the same.
 */
#include "menu/StatisticsController.h"

#include "EngineTest.h"
#include "community/BrigadeStatistics.h"
#include "../menu/MenuPanelScene.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"
#include "vehicles/TankManager.h"
#include "garage/Garage.h"
#include "garage/GarageManager.h"
#include "garage/GaragePaths.h"
#include "menu/PanelSelectorInfouUI.h"
#include "garage/PathsManager.h"
#include "garage/TankId.h"
#include "platform/CameraPathAnimator.h"
#include "menu/TankSelectorController.h"
#include "menu/TopPanelController.h"
#include "match/MedalItem.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "menu/ScrollStopController.h"
#include "menu/StatsController.h"
#include "profile/UserRanking.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

class StatisticsControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& object = engine().CreateObject(StatisticsController::ThisObjectName);
        animator = &object.AddComponent<engine::Animator>();
        panel = &object.AddComponent<StatisticsController>();
        stats = &object.AddComponent<StatsController>();
        stats->RankValue = &engine().CreateObject("Rank").AddComponent<engine::Text>();
        stats->BattleValue = &engine().CreateObject("Battles").AddComponent<engine::Text>();
        stats->WinValue = &engine().CreateObject("Wins").AddComponent<engine::Text>();
        stats->KillValue = &engine().CreateObject("Kills").AddComponent<engine::Text>();
        stats->TankValue = &engine().CreateObject("Damage").AddComponent<engine::Text>();
        // The label pointers and this link are wired by hand, as the bare object has no scene to
        // supply them.
        panel->statistic_panel = stats;
        // The nick decides whether an opening fills the labels again, so it needs a known value
        // from the start.
        platform::Preferences::SetString("pnkn", "Rex");
    }
    // Feeds the start, the end and the release in a frame each, so that the per-frame input
    // handling sees both positions before the touch ends. With everything in one frame there would
    // be no movement to measure.
    void Swipe(engine::Vector2 from, engine::Vector2 to) {
        engine::Touch touch;
        touch.phase = engine::TouchPhase::Moved;
        touch.position = from;
        engine::Input::InjectTouch(touch);
        RunFrames(1);
        touch.position = to;
        engine::Input::InjectTouch(touch);
        RunFrames(1);
        touch.phase = engine::TouchPhase::Ended;
        engine::Input::InjectTouch(touch);
        RunFrames(1);
    }

    engine::Animator* animator = nullptr;
    StatisticsController* panel = nullptr;
    StatsController* stats = nullptr;
};

TEST_F(StatisticsControllerTest, OpeningShowsTheCareerFiguresOfTheProfile) {
    // The last four fields are battles, wins, kills and damage. Two wins in 3 battles make 66.7 %,
    // which is shown as 67%.
    UserSettings::SaveTankStats(10101, "01.01.2018,10:00,01.01.2018,10:00,3,2,1234,1234567");
    PropertiesManager::Blitzes(950);
    panel->PlayAnimation();
    EXPECT_TRUE(panel->ShowNow());
    EXPECT_EQ(animator->GetInteger("State"), 1);
    RunFor(0.2);
    EXPECT_EQ(stats->BattleValue->GetText(), "3");
    EXPECT_EQ(stats->WinValue->GetText(), "67%");
    // Thousands are separated by a no-break space, U+00A0; a comparison with an ordinary space
    // would fail.
    EXPECT_EQ(stats->KillValue->GetText(), "1\u00A0234");
    EXPECT_EQ(stats->TankValue->GetText(), "1\u00A0234\u00A0567");
    EXPECT_EQ(stats->RankValue->GetText(), "3");

    // Filled once per nick: a later opening with the same nick keeps what is shown.
    UserSettings::SaveTankStats(10101, "01.01.2018,10:00,01.01.2018,10:00,9,2,1234,1234567");
    RunFor(1.0);
    // This call closes the panel and the next one opens it again, each a second after the last so
    // that neither is ignored. The stored record now says 9 battles, yet the label must still read
    // 3.
    panel->PlayAnimation();
    RunFor(1.0);
    panel->PlayAnimation();
    RunFor(0.2);
    EXPECT_EQ(stats->BattleValue->GetText(), "3");
    // Nothing but the nick changes here. The next opening therefore fills the labels anew and
    // brings up the 9 battles saved earlier.
    platform::Preferences::SetString("pnkn", "Max");
    RunFor(1.0);
    panel->PlayAnimation();
    RunFor(1.0);
    panel->PlayAnimation();
    RunFor(0.2);
    EXPECT_EQ(stats->BattleValue->GetText(), "9");
}

TEST_F(StatisticsControllerTest, OpeningHidesTheStandsTouchAreaAndClosingOverTheSelectorInfoSetsItsVehicle) {
    auto& top = engine().CreateObject(TopPanelController::ObjectName).AddComponent<TopPanelController>();
    auto& touchArea = engine().CreateObject("StandTouchArea");
    top.mainMenuTankCollider = &touchArea;
    // A garage of one vehicle with its three kinds of path, one made active per case.
    auto& garage = engine().CreateObject(GarageManager::ObjectName).AddComponent<GarageManager>();
    auto& paths = engine().CreateObject("Paths").AddComponent<PathsManager>();
    garage.pathsManager = &paths;
    auto& mainPath = engine().CreateObject("MainPath");
    paths.mainMenuPath = &mainPath.AddComponent<platform::CameraPathAnimator>();
    auto& showRoomPath = engine().CreateObject("ShowRoomPath");
    paths.showRoomPath = &showRoomPath.AddComponent<platform::CameraPathAnimator>();
    auto& garagePaths = engine().CreateObject("GaragePaths");
    paths.tankSelectorPaths = &garagePaths.AddComponent<GaragePaths>();
    auto& slot = engine().CreateObject("010103_Kruger-icon");
    slot.AddComponent<TankId>().tankId = 10103;
    auto& one = engine().CreateObject("Garage").AddComponent<Garage>();
    one.tankInGarage.emplace_back(&slot);
    garage.selectedGarage = &one;
    auto& info = engine().CreateObject(PanelSelectorInfouUI::ObjectName).AddComponent<PanelSelectorInfouUI>();
    auto& shownName = engine().CreateObject("TankNameLabel").AddComponent<engine::Text>();
    info.tankNameLabel = &shownName;
    // A vehicleSet of 0 means that closing must leave the name label as it was cleared.
    struct Case {
        engine::SceneObject* pathAtClose;
        int vehicleSet;
    } cases[] = {{&garagePaths, 10103}, {&mainPath, 0}, {&showRoomPath, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pathAtClose->Name());
        // Both results are reset for each case; otherwise a hidden touch area or a name left by an
        // earlier case could pass for a fresh one.
        touchArea.SetActive(true);
        shownName.SetText("");
        panel->PlayAnimation();
        ASSERT_TRUE(panel->ShowNow());
        EXPECT_FALSE(touchArea.ActiveSelf());
        RunFor(1.0);
        // The paths are switched after the opening, with one active at a time, so the result
        // depends on the path in force when the panel closes.
        for (engine::SceneObject* path : {&mainPath, &showRoomPath, &garagePaths}) path->SetActive(path == c.pathAtClose);
        panel->PlayAnimation();
        EXPECT_FALSE(panel->ShowNow());
        EXPECT_EQ(animator->GetInteger("State"), 0);
        // With the garage paths active, closing finds 10103, the sole vehicle of the selected
        // garage, and writes its name. The main menu and show room paths write nothing.
        EXPECT_EQ(shownName.GetText(), c.vehicleSet ? TankManager::Instance().ResolveNameById(c.vehicleSet) : "");
        // Lets the closing animation pass, or the next case's opening call would be ignored.
        RunFor(1.0);
    }
}

// The two halves show the rule: 1 of 8 is 12.5 and goes down to 12, while 3 of 8 is 37.5 and goes
// up to 38. No battles at all gives 0% instead of a division by zero.
TEST_F(StatisticsControllerTest, WinShareRoundsHalvesToEven) {
    struct Case {
        int wins, battles;
        const char* text;
    } cases[] = {{2, 3, "67%"}, {1, 8, "12%"}, {3, 8, "38%"}, {0, 0, "0%"}, {5, 5, "100%"}};
    for (const Case& c : cases) EXPECT_EQ(StatsController::WinShare(c.wins, c.battles), c.text);
}

TEST_F(StatisticsControllerTest, SecondTapWithinTheAnimationDoesNothing) {
    panel->PlayAnimation();
    RunFor(0.3);
    // Comes 0.3 seconds after the opening and is dropped, not queued: the panel is still open when
    // the third call, a full second after the opening, closes it.
    panel->PlayAnimation();
    EXPECT_TRUE(panel->ShowNow());
    RunFor(0.7);
    panel->PlayAnimation();
    EXPECT_FALSE(panel->ShowNow());
    EXPECT_EQ(animator->GetInteger("State"), 0);
}

// The selector's own opening also blocks this panel for a while. At 0.5 seconds the call is
// refused and the selector stays; at 1.5 seconds the panel opens and closes the selector in turn.
TEST_F(StatisticsControllerTest, VehicleSelectorJustOpenedKeepsThePanelClosed) {
    auto& selector = engine().CreateObject(TankSelectorController::ObjectName).AddComponent<TankSelectorController>();
    selector.PlayAnimation();
    RunFor(0.5);
    panel->PlayAnimation();
    EXPECT_FALSE(panel->ShowNow());
    EXPECT_TRUE(selector.ShowNow);
    RunFor(1.0);
    panel->PlayAnimation();
    EXPECT_TRUE(panel->ShowNow());
    EXPECT_FALSE(selector.ShowNow);
}

TEST_F(StatisticsControllerTest, SwipeRightOrDownClosesThePanel) {
    // Positions are fractions of the screen size, so the cases hold at any resolution. The y axis
    // points up: the swipe down runs from 0.8 to 0.2 of the height.
    float w = static_cast<float>(engine::Screen::Width());
    float h = static_cast<float>(engine::Screen::Height());
    struct Case {
        engine::Vector2 from, to;
        bool closes;
    } cases[] = {
        {{0.2f * w, 0.5f * h}, {0.8f * w, 0.56f * h}, true},    // right, and more than 5 % of the height
        {{0.2f * w, 0.5f * h}, {0.8f * w, 0.52f * h}, false},   // right, too flat
        {{0.8f * w, 0.5f * h}, {0.2f * w, 0.6f * h}, false},    // left
        {{0.5f * w, 0.8f * h}, {0.5f * w, 0.2f * h}, true},     // down
        {{0.5f * w, 0.2f * h}, {0.5f * w, 0.8f * h}, false},    // up
    };
    for (const Case& c : cases) {
        panel->PlayAnimation();
        RunFor(0.7);
        ASSERT_TRUE(panel->ShowNow());
        Swipe(c.from, c.to);
        EXPECT_EQ(!panel->ShowNow(), c.closes) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        RunFor(0.7);
        // A swipe that does not count leaves the panel open. It is closed here, because the next
        // case's PlayAnimation would otherwise close it and the ASSERT after it would fail.
        if (panel->ShowNow()) {
            panel->PlayAnimation();
            RunFor(0.7);
        }
    }
}

// The statistics panel is never opened in this test, so the keys have to work without it. Up steps
// forward through the medals and Down steps back, stopping at either end without wrapping round.
TEST_F(StatisticsControllerTest, ArrowKeysStepTheMedalsEvenWhileHidden) {
    auto& stepper = engine().CreateObject("Medals").AddComponent<ScrollStopController>();
    std::vector<engine::Animator*> medals;
    for (int i = 0; i < 3; ++i) {
        auto& medal = engine().CreateObject("Medal" + std::to_string(i));
        medals.push_back(&medal.AddComponent<engine::Animator>());
        medal.AddComponent<MedalItem>();
        stepper.Medals.emplace_back(&medal);
    }
    // Runs three frames after the tap, so the key is handled before the iterator is read.
    auto press = [&](engine::KeyCode key) {
        engine::Input::InjectKeyTap(key);
        RunFrames(3);
    };
    press(engine::KeyCode::DownArrow);  // back at the first: nothing
    EXPECT_EQ(stepper.Iterator, 0);
    press(engine::KeyCode::UpArrow);
    EXPECT_EQ(stepper.Iterator, 1);
    EXPECT_EQ(medals[1]->GetInteger("State"), 1);
    // From index 1 this press reaches 2, the last of three medals; the one after it must leave the
    // index there.
    press(engine::KeyCode::UpArrow);
    press(engine::KeyCode::UpArrow);  // at the last: nothing
    EXPECT_EQ(stepper.Iterator, 2);
    press(engine::KeyCode::DownArrow);
    EXPECT_EQ(stepper.Iterator, 1);
    // Stepping back sends the medal that leaves to State 0 and the one that returns to 3. The same
    // medal got 1 when it was reached going forward, so the value also tells the direction of
    // entry.
    EXPECT_EQ(medals[2]->GetInteger("State"), 0);
    EXPECT_EQ(medals[1]->GetInteger("State"), 3);

    auto& single = engine().CreateObject("One").AddComponent<ScrollStopController>();
    // A lone entry without Animator or MedalItem: there is nowhere to step, and the index stays 0.
    single.Medals.emplace_back(&engine().CreateObject("Only"));
    single.MoveDown();
    EXPECT_EQ(single.Iterator, 0);
}

using StatisticsOverTheMenuTest = MenuPanelScene;

// The menu's selector info panel comes last in the cases on purpose of the steps after the loop:
// closing the statistics returns to it, and the final part starts from there.
TEST_F(StatisticsOverTheMenuTest, OpeningClosesTheMenusPanelAndClosingOnTheSelectorInfoPathReopensIt) {
    StatisticsController* panel = StatisticsController::Instatce();
    GarageManager* garage = GarageManager::Instance();
    struct Case {
        const char* open;
        int standRecreated;
    } cases[] = {{"BoosterPanel1", 0}, {"VehicleSelectorInfouUI", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        menu->PlayAnimation(c.open);
        // Taken after the menu panel has opened and before the statistics do, so a difference is
        // due to ShowPanel. The old pointer is only compared, never dereferenced, since its object
        // may be gone by then.
        const engine::SceneObject* stand = garage->mainTank.Get();
        panel->ShowPanel();
        EXPECT_TRUE(panel->ShowNow());
        EXPECT_EQ(menu->CurrentPanel, nullptr);
        EXPECT_FALSE(menu->IsPanelShowNow(c.open));
        // Leaving the garage view puts a new model of the selected vehicle on the stand.
        EXPECT_EQ(garage->mainTank.Get() != stand, c.standRecreated == 1);
        EXPECT_NE(garage->mainTank.Get(), nullptr);
        panel->HidePanel();
    }
    // Opened from the selector info panel, closing goes back to it.
    panel->ShowPanel();
    // The selection changes while the statistics are open, and the garage is then moved to match.
    // Closing has to pick up 10104, not the vehicle that was selected at opening.
    PropertiesManager::SelectedTankId(10104);
    garage->SetGarageBySelectedTank();
    // Cleared so that the name found at the end must have been written by HidePanel.
    PanelSelectorInfouUI::Instance()->tankNameLabel->SetText("");
    panel->HidePanel();
    EXPECT_FALSE(panel->ShowNow());
    EXPECT_TRUE(menu->IsPanelShowNow("VehicleSelectorInfouUI"));
    EXPECT_EQ(PanelSelectorInfouUI::Instance()->tankNameLabel->GetText(), TankManager::Instance().ResolveNameById(10104));
}

TEST_F(StatisticsOverTheMenuTest, OpeningClosesTheBrigadeStatisticsPanel) {
    BrigadeStatistics* brigade = BrigadeStatistics::Instatce();
    ASSERT_NE(brigade, nullptr);
    brigade->ShowPanel();
    // Makes sure the brigade panel really was open; without this the last check would pass even if
    // it had never shown.
    ASSERT_TRUE(brigade->ShowNow());
    StatisticsController* panel = StatisticsController::Instatce();
    panel->ShowPanel();
    EXPECT_TRUE(panel->ShowNow());
    EXPECT_FALSE(brigade->ShowNow());
}

} // namespace
} // namespace zv::test
