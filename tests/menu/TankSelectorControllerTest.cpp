#include "menu/TankSelectorController.h"

#include <gtest/gtest.h>

#include "../garage/GarageSceneTest.h"
#include "core/AppManager.h"
#include "engine/presentation/ScrollRect.h"
#include "garage/EventController.h"
#include "menu/MenuManager.h"
#include "menu/StatisticsController.h"

namespace zv::test {
namespace {

// The real menu scene; the selector opened by its button in the top bar.
class TankSelectorControllerTest : public GarageSceneTest {
protected:
    void SetUp() override {
        GarageSceneTest::SetUp();
        if (HasFatalFailure()) return;
        selector = TankSelectorController::Instance();
        ASSERT_NE(selector, nullptr);
        // Past the welcome line, which the announcer would not talk over.
        RunFor(2.0);
    }
    engine::SceneObject& Button(const std::string& name) const {
        engine::SceneObject* found = engine::FindObject(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void Open() {
        Tap(Button("btnGarage"));
        ASSERT_TRUE(selector->ShowNow);
        // Its buttons take touches from the next frame on.
        RunFrames(1);
    }
    // A swipe clear of the garage buttons.
    void SwipeDownBy(float dx, float dy) {
        const engine::Vector2 from{300, 470};
        Touch(from, engine::TouchPhase::Began);
        Touch(from, engine::TouchPhase::Moved);
        Touch({from.x + dx, from.y + dy}, engine::TouchPhase::Moved);
        Touch({from.x + dx, from.y + dy}, engine::TouchPhase::Ended);
    }
    // Past the opening guard.
    void OpenAndSettle() {
        Open();
        RunFor(1.2);
    }
    TankSelectorController* selector = nullptr;
};

TEST_F(TankSelectorControllerTest, JustOpenedRefusesHidingAndGarageButtons) {
    Open();
    EXPECT_FALSE(selector->CanHide());
    EXPECT_FALSE(selector->PlayAnimation());
    selector->HidePanel();
    Back();
    Tap(Button("btnGood"));
    EXPECT_TRUE(selector->ShowNow);
    EXPECT_EQ(garage->selectedGarage.Get(), nullptr);
    EXPECT_EQ(OpenPanelName(), "");

    RunFor(1.2);
    EXPECT_TRUE(selector->PlayAnimation());
    EXPECT_FALSE(selector->ShowNow);
    EXPECT_EQ(StateOf("WW2_Tank_Selector"), TankSelectorController::WW2CloseState);
}

TEST_F(TankSelectorControllerTest, AReleaseLateAfterThePressIsADragAndTheNextQuickTapOpensTheGarage) {
    OpenAndSettle();
    Tap(Button("btnGood"), 0.6);
    EXPECT_EQ(garage->selectedGarage.Get(), nullptr);
    EXPECT_TRUE(selector->ShowNow);

    Tap(Button("btnGood"));
    ASSERT_NE(garage->selectedGarage.Get(), nullptr);
    EXPECT_EQ(garage->selectedGarage->garageId, GarageEnum::Good);
    EXPECT_EQ(OpenPanelName(), MenuManager::vehicleSelectorInfo);
    // The info panel took over: the selector closed without its bars coming back.
    EXPECT_FALSE(selector->ShowNow);
    RunFor(1.5);
    EXPECT_EQ(Bars(), "T---");
}

TEST_F(TankSelectorControllerTest, OneGaragePerOpening) {
    OpenAndSettle();
    selector->OnDownButton();
    selector->OnClickGood();
    selector->OnDownButton();
    selector->OnCLickBad();
    ASSERT_NE(garage->selectedGarage.Get(), nullptr);
    EXPECT_EQ(garage->selectedGarage->garageId, GarageEnum::Good);

    // Backing out of the info panel opens the selector again, and a new opening allows a new choice.
    RunFor(1.0);
    menu->HidePanels();
    ASSERT_TRUE(selector->ShowNow);
    RunFor(1.2);
    selector->OnDownButton();
    selector->OnCLickBad();
    EXPECT_EQ(garage->selectedGarage->garageId, GarageEnum::Bad);
}

TEST_F(TankSelectorControllerTest, BackKeyBringsTheBarsBack1133msLaterUnlessAnotherPanelIsOpenByThen) {
    OpenAndSettle();
    EXPECT_EQ(Bars(), "T---");
    Back();
    EXPECT_FALSE(selector->ShowNow);
    // The main-menu vehicle comes back at once.
    EXPECT_NE(garage->mainTank.Get(), nullptr);
    RunFor(1.0);
    EXPECT_EQ(Bars(), "T---");
    RunFor(0.2);
    EXPECT_EQ(Bars(), "TBRL");

    // Opened again and closed, then the statistics panel opens before the wait is over.
    RunFor(1.0);
    OpenAndSettle();
    Back();
    StatisticsController::Instatce()->ShowNow(true);
    RunFor(1.2);
    EXPECT_EQ(Bars(), "T---");
    StatisticsController::Instatce()->ShowNow(false);

    // A table panel opened within the wait keeps the bars it covers.
    OpenAndSettle();
    Back();
    menu->PlayAnimation(MenuManager::optionsPanelName);
    RunFor(1.2);
    EXPECT_EQ(Bars(), "T---");
    menu->PlayAnimation(MenuManager::optionsPanelName);
    RunFor(1.0);

    // Closed with the flag cleared, as the info panel's opening does: the bars stay where they are.
    OpenAndSettle();
    selector->MenuSidesCanBeLoaded = false;
    selector->HidePanel();
    selector->MenuSidesCanBeLoaded = true;
    ASSERT_FALSE(selector->ShowNow);
    RunFor(1.5);
    EXPECT_EQ(Bars(), "T---");

    // And reopened within the wait: the bars stay away.
    OpenAndSettle();
    Back();
    RunFor(0.1);
    selector->PlayAnimation();
    RunFor(1.2);
    EXPECT_TRUE(selector->ShowNow);
    EXPECT_EQ(Bars(), "T---");
}

TEST_F(TankSelectorControllerTest, OpeningClosesTheOpenTablePanel) {
    menu->PlayAnimation(MenuManager::optionsPanelName);
    ASSERT_EQ(OpenPanelName(), MenuManager::optionsPanelName);
    Open();
    EXPECT_EQ(OpenPanelName(), "");
    EXPECT_FALSE(menu->IsPanelShowNow(MenuManager::optionsPanelName));
}

TEST_F(TankSelectorControllerTest, EachEraOpensItsListAndClosingAlwaysPlaysTheWW2Close) {
    struct Case {
        EnumEra era;
        const char* ww2AfterOpen;
        const char* modernAfterOpen;
    } cases[] = {
        {EnumEra::ww2, TankSelectorController::WW2OpenState, "ModerTankSelectorAnim 0"},
        {EnumEra::modernEra, TankSelectorController::WW2CloseState, TankSelectorController::ModernOpenState},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.era));
        AppManager::era(c.era);
        AnimatorOf("WW2_Tank_Selector")->Play(TankSelectorController::WW2CloseState);
        AnimatorOf("Modern_Tank_Selector")->Play("ModerTankSelectorAnim 0");
        OpenAndSettle();
        EXPECT_EQ(StateOf("WW2_Tank_Selector"), c.ww2AfterOpen);
        EXPECT_EQ(StateOf("Modern_Tank_Selector"), c.modernAfterOpen);
        AnimatorOf("WW2_Tank_Selector")->Play(TankSelectorController::WW2OpenState);
        ASSERT_TRUE(selector->PlayAnimation());
        EXPECT_EQ(StateOf("WW2_Tank_Selector"), TankSelectorController::WW2CloseState);
        EXPECT_EQ(StateOf("Modern_Tank_Selector"), c.modernAfterOpen);
        RunFor(1.5);
    }
}

// A voice line counts while it sounds (1.5 s); each check is made while the last one would.
TEST_F(TankSelectorControllerTest, EveryOpeningButTheBackPathsPlaysTheVoiceCue) {
    Open();
    EXPECT_EQ(VoiceLines("SelectVehicle"), 1);
    RunFor(2.0);
    Tap(Button("btnGood"));
    ASSERT_EQ(OpenPanelName(), MenuManager::vehicleSelectorInfo);
    RunFor(1.0);
    // Backing out of the info panel opens the selector again, silently.
    Back();
    EXPECT_TRUE(selector->ShowNow);
    EXPECT_EQ(VoiceLines("SelectVehicle"), 0);
    RunFor(1.2);
    Back();
    RunFor(1.5);
    Open();
    EXPECT_EQ(VoiceLines("SelectVehicle"), 1);
}

TEST_F(TankSelectorControllerTest, ASwipeDownLongerThanItsDistanceGoesBack) {
    struct Case {
        float dx, dy;
        bool closes;
    } cases[] = {{0, -30, false}, {120, -100, false}, {0, 100, false}, {-60, -100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        if (!selector->ShowNow) OpenAndSettle();
        SwipeDownBy(c.dx, c.dy);
        EXPECT_EQ(selector->ShowNow, !c.closes);
        EXPECT_TRUE(selector->touchPositions.empty());
        RunFor(1.5);
    }
}

TEST_F(TankSelectorControllerTest, TheListsStartAtTheirScrollPositions) {
    EXPECT_FLOAT_EQ(selector->WW2_ScrollRect->HorizontalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(selector->Modern_ScrollRect->HorizontalNormalizedPosition(), 0.0f);
}

TEST_F(TankSelectorControllerTest, AGarageButtonStampsThePressOnlyWhenThePointerGoesDownOnIt) {
    engine::SceneObject& good = Button("btnGood");
    ASSERT_NE(good.GetComponent<EventController>(), nullptr);
    selector->timeDownButton = -5;
    Touch({5, 5}, engine::TouchPhase::Began);
    Touch({5, 5}, engine::TouchPhase::Ended);
    EXPECT_FLOAT_EQ(selector->timeDownButton, -5);
    const float before = engine::Time::TimeSinceStart();
    Touch(CentreOf(good), engine::TouchPhase::Began);
    EXPECT_GE(selector->timeDownButton, before);
    EXPECT_TRUE(log->Contains("btnGood"));
    Touch(CentreOf(good), engine::TouchPhase::Ended);
}

TEST_F(TankSelectorControllerTest, AMissingPanelIsLoggedAndAnswersNone) {
    engine::Destroy(&selector->GetGameObject());
    RunFrames(1);
    EXPECT_EQ(TankSelectorController::Instance(), nullptr);
    EXPECT_TRUE(log->Contains("Not Find TankSelectorPanel"));
}

} // namespace
} // namespace zv::test
