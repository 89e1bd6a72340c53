/*
 * Drives the achievement chain end to end: stored progress, the controller's set-up, the arrow
 * row, the window and the coins. A test writes lifetime totals and chain state into the profile
 * first, then adds the controller, whose set-up reads them at once. Progress is the difference
 * between the totals and the counts saved last time, so a test makes progress by raising the
 * totals and calling Setup again. A claim pays the reward, moves ActualOrder on and clears
 * ActualStep. Controller, row and profile share that state, so the order of the writes matters in
 * nearly every test.
 */
#include "menu/AchievementController.h"

#include "../support/BackendFixture.h"
#include "EngineTest.h"
#include "backend/BackEndManager.h"
#include "core/AudioController.h"
#include "core/StringUtils.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "match/NewAchievementEmmitterComponent.h"
#include "menu/ArrowPanelController.h"
#include "menu/PanelCoinsPurchasedDynauUI.h"
#include "menu/RightPanelController.h"
#include "profile/AchievementuUIList.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

// Lifetime totals live in the per-vehicle records; one vehicle carries them all here.
void SetTotals(int battles, int wins, int kills, int damage) {
    // The first four fields are two date and time pairs; the counts follow in the order battles,
    // wins, kills, damage. The vehicle id is fixed, so a later call replaces the totals instead of
    // adding to them.
    UserSettings::SaveTankStats(10101, "01.01.2018,10:00,01.01.2018,10:00," + std::to_string(battles) + "," +
                                           std::to_string(wins) + "," + std::to_string(kills) + "," +
                                           std::to_string(damage));
}

// A profile that has been through the first set-up and the version upgrade.
void SetChain(int order, int step, int lastUsed) {
    // These three writes keep the controller's set-up from treating the profile as new or
    // outdated, which would overwrite or shift the order set below. The saved battle, win and kill
    // counts are left alone, so a test that needs a baseline writes it itself.
    PropertiesManager::LastAttributesWrited(true);
    PropertiesManager::FullUpgradeWrited(true);
    PropertiesManager::LastAchievementVersion(AchievementController::ActualAchievementVersion);
    PropertiesManager::ActualOrder(order);
    PropertiesManager::ActualStep(step);
    PropertiesManager::LastUsedID(lastUsed);
}

class AchievementControllerTest : public EngineTest {
protected:
    // Adding the component already runs its set-up, so the profile must be prepared before the
    // call. Each call adds another controller to the same manager object.
    AchievementController& Controller() { return manager().AddComponent<AchievementController>(); }
    engine::SceneObject& manager() {
        // Made on first use and owned by the engine. The pointer is not cleared when a test
        // destroys the object, so nothing may ask for the manager after that.
        if (!manager_) manager_ = &engine().CreateObject("Manager");
        return *manager_;
    }
    // A row of arrows for the button, made after the controller so its first redraw finds it.
    ArrowPanelController& Row(int arrows) {
        auto& object = engine().CreateObject("Arrows");
        auto& row = object.AddComponent<ArrowPanelController>();
        for (int i = 0; i < arrows; ++i) {
            auto& arrow = engine().CreateObject("Arrow" + std::to_string(i));
            arrow.AddComponent<engine::Image>();
            row.Arrows.emplace_back(&arrow.AddComponent<ArrowController>());
        }
        return row;
    }
    // Only tests that look at requests need this. Both replies are scripted before the manager
    // exists, and the frame lets it start before the test goes on.
    void StartBackend() {
        backend_ = std::make_unique<BackendFixture>();
        backend_->UseAsBackend();
        backend_->Script("ChangeAccountPrice.php", FixtureReply::Ok("OK"));
        backend_->Script("SaveCoins.php", FixtureReply::Ok("OK"));
        engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
        RunFrames(1);
    }
    std::unique_ptr<BackendFixture> backend_;

private:
    engine::SceneObject* manager_ = nullptr;
};

// Orders count from 1. Order 41 lies past the end and must give the same task as 40, so a lookup
// beyond the chain stays on the last entry.
TEST_F(AchievementControllerTest, ChainHoldsFortyTasksInOrder) {
    EXPECT_EQ(AchievementuUIList::GetAchievementCount(), 40);
    struct Case {
        int order;
        const char* name;
        const char* text;
        int steps;
        AchievementType type;
        int reward;
    } cases[] = {
        {1, "ROBOT MASTER", "PARTICIPATE  IN  %value%  BATTLES", 5, AchievementType::Battles, 1250},
        {4, "UPGRADE EXPERT 1", "FULLY UPGRADE  %value%  ROBOTS", 1, AchievementType::FullUpgrade, 1295},
        {7, "ROBOT ACE 2", "DESTROY  %value%  ENEMY  ROBOTS", 5, AchievementType::Kills, 2500},
        {24, "UPGRADE EXPERT 6", "FULLY UPGRADE  %value%  ROBOTS", 2, AchievementType::FullUpgrade, 26160},
        {38, "SUPREME OPERATOR 10", "WIN  %value%  BATTLES", 475, AchievementType::Wins, 237500},
        {40, "UPGRADE EXPERT 10", "FULLY UPGRADE  %value%  ROBOTS", 2, AchievementType::FullUpgrade, 54256},
        {41, "UPGRADE EXPERT 10", "FULLY UPGRADE  %value%  ROBOTS", 2, AchievementType::FullUpgrade, 54256},
    };
    for (const Case& c : cases) {
        const AchievementuUI& a = AchievementuUIList::GetAchievement(c.order);
        EXPECT_EQ(a.QuestName(), c.name) << c.order;
        EXPECT_EQ(a.QuestText(), c.text) << c.order;
        EXPECT_EQ(a.MaxSteps(), c.steps) << c.order;
        EXPECT_EQ(a.Type(), c.type) << c.order;
        EXPECT_EQ(a.Reward(), c.reward) << c.order;
    }
}

// The saved counts start at the present totals, not at zero: with 7 battles already fought the
// first task still asks for 5 more.
TEST_F(AchievementControllerTest, NewProfileStartsAtTheFirstTaskFromTheCurrentTotals) {
    SetTotals(7, 3, 4, 900);
    AchievementController& c = Controller();
    EXPECT_EQ(PropertiesManager::ActualOrder(), 1);
    EXPECT_EQ(PropertiesManager::LastUsedID(), 0);
    EXPECT_EQ(PropertiesManager::ActualStep(), 0);
    EXPECT_EQ(PropertiesManager::LastBattlesCount(), 7);
    EXPECT_EQ(PropertiesManager::LastWinsCount(), 3);
    EXPECT_EQ(PropertiesManager::LastKillsCount(), 4);
    EXPECT_EQ(PropertiesManager::LastDamageCount(), 900);
    EXPECT_TRUE(PropertiesManager::LastAttributesWrited());
    EXPECT_EQ(PropertiesManager::LastAchievementVersion(), 2016040401);
    EXPECT_EQ(c.quest_name, "ROBOT MASTER");
    EXPECT_EQ(c.quest_text, "PARTICIPATE  IN  5  BATTLES");
    // The digits are grouped with a no-break space. The escape takes exactly four hex digits, so
    // the 250 after it stays text.
    EXPECT_EQ(c.reward, "REWARD 1\u00A0250 COINS!");
}

// In the pairs below one task is added after every three old ones, so the new order is before +
// (before - 1) / 3 in whole numbers: 4 becomes 4 + 1 = 5 and 30 becomes 30 + 9 = 39. The step and
// the last used ID must survive the move.
TEST_F(AchievementControllerTest, VersionUpgradeMovesTheOrderPastTheUpgradeTasks) {
    struct Case {
        int before, after;
        const char* name;
    } cases[] = {{1, 1, "ROBOT MASTER"},   {3, 3, "ROBOT ACE"},          {4, 5, "ROBOT MASTER 2"},
                 {6, 7, "ROBOT ACE 2"},    {7, 9, "ROBOT MASTER 3"},     {30, 39, "ROBOT ACE 10"}};
    for (const Case& c : cases) {
        SetChain(c.before, 1, 0);
        PropertiesManager::LastAchievementVersion(0);
        AchievementController& controller = Controller();
        EXPECT_EQ(PropertiesManager::ActualOrder(), c.after) << c.before;
        EXPECT_EQ(PropertiesManager::ActualStep(), 1) << c.before;
        EXPECT_EQ(PropertiesManager::LastUsedID(), 0) << c.before;
        EXPECT_EQ(controller.quest_name, c.name) << c.before;
        // The next case needs a fresh set-up, so the old controller has to be gone before another
        // is added to the same manager.
        engine().Destroy(controller);
        RunFrames(1);
    }
}

// Set-up and claim format the reward differently, and both forms are pinned here. After the claim
// the name and text already belong to order 14.
TEST_F(AchievementControllerTest, RewardTextGroupsDigitsAfterSetupButNotAfterAClaim) {
    SetChain(13, 0, 12);
    AchievementController& c = Controller();
    EXPECT_EQ(c.reward, "REWARD 12\u00A0500 COINS!");
    EXPECT_EQ(c.quest_text, "PARTICIPATE  IN  50  BATTLES");
    SetChain(13, 0, 12);
    c.ResetAchievement();
    EXPECT_EQ(c.reward, "REWARD 12500 COINS!");
    EXPECT_EQ(c.quest_name, "SUPREME OPERATOR 4");
    EXPECT_EQ(c.quest_text, "WIN  25  BATTLES");
}

// The text shows target minus ActualStep, 5 - 2 = 3, and every placeholder in it is replaced. The
// call is static and needs only the profile.
TEST_F(AchievementControllerTest, QuestTextShowsTheStepsStillToGo) {
    PropertiesManager::ActualStep(2);
    EXPECT_EQ(AchievementController::GetTextWithValue("PARTICIPATE  IN  %value%  BATTLES", 5),
              "PARTICIPATE  IN  3  BATTLES");
    EXPECT_EQ(AchievementController::GetTextWithValue("%value%/%value%", 5), "3/3");
}

// The sum is 100 + 1250 = 1350, paid as soon as Setup sees the target reached. The requests and
// the coin panel come later and must not change it.
TEST_F(AchievementControllerTest, ReachingTheTargetPaysTheRewardOnceAtTheClaim) {
    StartBackend();
    UserManager::Coins(100);
    SetTotals(10, 0, 0, 0);
    SetChain(1, 3, 0);
    // The baseline equals the 10 battles in the totals, so creating the controller finds no
    // progress and the step stays at 3.
    PropertiesManager::LastBattlesCount(10);
    AchievementController& c = Controller();
    ArrowPanelController& row = Row(5);
    c.ExternArrPCtrl = &row;
    // The panel is never handed to the controller; its object carries the agreed name instead.
    auto& panelObject = engine().CreateObject(PanelCoinsPurchasedDynauUI::ObjectName);
    auto& panel = panelObject.AddComponent<PanelCoinsPurchasedDynauUI>();
    auto& coinsLabel = panelObject.AddComponent<engine::Text>();
    panel.labelCoinsValue = &coinsLabel;

    SetTotals(14, 2, 0, 0);  // four more battles: 7 of 5 steps, the extra two are lost
    c.Setup();
    EXPECT_EQ(UserManager::Coins(), 1350);
    EXPECT_EQ(PropertiesManager::ActualOrder(), 2);
    EXPECT_EQ(PropertiesManager::LastUsedID(), 1);
    EXPECT_EQ(PropertiesManager::ActualStep(), 0);
    EXPECT_EQ(c.quest_name, "SUPREME OPERATOR");
    EXPECT_EQ(c.actual_achievement_type, AchievementType::Wins);
    EXPECT_EQ(row.actual_step, 0);

    // Requests go out over later frames, so wait for both. The first carries the reward alone, the
    // second the new balance.
    ASSERT_TRUE(RunUntil([&] { return backend_->Count("ChangeAccountPrice.php") == 1 && backend_->Count("SaveCoins.php") == 1; }));
    auto change = backend_->Requests("ChangeAccountPrice.php")[0];
    EXPECT_EQ(change.Field("type"), "Achievement 1");
    EXPECT_EQ(change.Field("price"), "1250");
    EXPECT_EQ(backend_->Requests("SaveCoins.php")[0].Field("coins"), "1350");

    // The panel shows the reward later and adds nothing; a second set-up finds no progress.
    RunFor(5.0);
    EXPECT_EQ(coinsLabel.GetText(), StringUtils::ToMoney(1250));
    c.Setup();
    RunFor(1.0);
    EXPECT_EQ(UserManager::Coins(), 1350);
    EXPECT_EQ(backend_->Count("ChangeAccountPrice.php"), 1);
    // Wins made while the battles task was current do not count for the wins task.
    EXPECT_EQ(PropertiesManager::ActualStep(), 0);
    // The claim left the wins baseline at 2, so a third win counts as exactly one step.
    SetTotals(14, 3, 0, 0);
    c.Setup();
    EXPECT_EQ(PropertiesManager::ActualStep(), 1);
}

// Step 1 is still short of the target when the controller is created. Raising it to 2 by hand and
// then adding 0 steps triggers the claim without new totals. Destroying the manager cuts off
// whatever was to follow, and the coins must already be there.
TEST_F(AchievementControllerTest, LeavingTheMenuRightAfterAClaimKeepsTheCoins) {
    UserManager::Coins(0);
    SetChain(2, 1, 1);
    AchievementController& c = Controller();
    ArrowPanelController& row = Row(2);
    c.ExternArrPCtrl = &row;
    PropertiesManager::ActualStep(2);
    c.DoAchievementStep(0);
    EXPECT_EQ(UserManager::Coins(), 1250);
    engine().Destroy(manager());
    RunFor(5.0);
    EXPECT_EQ(UserManager::Coins(), 1250);
}

// Order 40 with last used ID 39 means the last task is still open; 40 with 40 means the chain is
// finished. The order cannot move on, so only the ID stops a second payment.
TEST_F(AchievementControllerTest, LastTaskPaysOnceAndFinishesTheChain) {
    UserManager::Coins(0);
    SetChain(40, 2, 39);
    AchievementController& c = Controller();
    auto& buttonObject = engine().CreateObject("AchievementButton");
    c.AchievementButton = &buttonObject.AddComponent<engine::Image>();
    ArrowPanelController& row = Row(4);
    c.ExternArrPCtrl = &row;
    c.Setup();
    EXPECT_EQ(UserManager::Coins(), 54256);
    EXPECT_EQ(PropertiesManager::ActualOrder(), 40);
    EXPECT_EQ(PropertiesManager::LastUsedID(), 40);
    EXPECT_TRUE(AchievementController::IsChainFinished());

    // The row still holds the last target; redrawing it or setting up again pays nothing.
    row.actual_step = 2;
    row.max_step = 2;
    row.SetAchievement();
    c.Setup();
    EXPECT_EQ(UserManager::Coins(), 54256);
    EXPECT_FALSE(buttonObject.ActiveSelf());
}

// A step is the present number of fully upgraded robots minus the saved one. The profile has none,
// so a saved -1 gives 0 - (-1) = 1; the call then saves 0 and the second call finds no difference.
TEST_F(AchievementControllerTest, FullUpgradeStepsCountNewFullyUpgradedRobots) {
    SetChain(4, 0, 3);
    AchievementController& c = Controller();
    EXPECT_EQ(c.actual_achievement_type, AchievementType::FullUpgrade);
    // Written after the controller exists, so that the calls below meet the difference and not its
    // set-up.
    PropertiesManager::LastFullUpgraded(-1);  // one more fully upgraded robot than at the last check
    UserManager::Coins(0);
    c.DoFullUpgradeStep();
    EXPECT_EQ(PropertiesManager::ActualStep(), 1);
    EXPECT_EQ(PropertiesManager::LastFullUpgraded(), 0);
    c.DoFullUpgradeStep();
    EXPECT_EQ(PropertiesManager::ActualStep(), 1);
}

TEST_F(AchievementControllerTest, ArrowsGoDarkWithTheStepsDone) {
    SetChain(1, 0, 0);
    AchievementController& c = Controller();
    auto& buttonObject = engine().CreateObject("AchievementButton");
    c.AchievementButton = &buttonObject.AddComponent<engine::Image>();
    c.ActualAchievement = std::make_shared<engine::Sprite>();
    struct Case {
        int arrows, step, max, dark, percentToGo;
    } cases[] = {{5, 2, 5, 2, 60}, {4, 1, 8, 0, 88}, {4, 3, 8, 2, 62}, {4, 0, 10, 0, 100}, {3, 0, 0, 3, 0}};
    for (const Case& k : cases) {
        ArrowPanelController& row = Row(k.arrows);
        row.actual_step = k.step;
        row.max_step = k.max;
        row.SetLightArrowCount();
        EXPECT_EQ(row.light_arrow_count, k.dark) << k.step << "/" << k.max;
        EXPECT_EQ(row.GetPercent(), k.percentToGo) << k.step << "/" << k.max;
        // Only rows with steps left are redrawn here; the zero target stops at the numbers.
        if (k.step >= k.max) continue;
        row.SetArrowAlpha();
        for (int i = 0; i < k.arrows; ++i)
            EXPECT_FLOAT_EQ(row.Arrows[i]->GetComponent<engine::Image>()->color.a, i < k.dark ? 0.0f : 230.0f / 255.0f);
        EXPECT_EQ(c.AchievementButton->sprite, c.ActualAchievement);
    }
    // A value above 255 gives 0, fully transparent, and is not clamped to 1.
    EXPECT_FLOAT_EQ(ArrowController::ConvertAlphaValue(300), 0.0f);
    EXPECT_FLOAT_EQ(ArrowController::ConvertAlphaValue(255), 1.0f);
}

// The row counts what is still to go, the window what is done: step 2 of 5 leaves 60 and shows
// 40%.
TEST_F(AchievementControllerTest, WindowShowsTheShareDoneAndAFullBarOnceFinished) {
    SetChain(1, 2, 0);
    AchievementController& c = Controller();
    ArrowPanelController& row = Row(5);
    c.ExternArrPCtrl = &row;
    c.PrintStepGraphic();
    auto& window = engine().CreateObject("AchievementWindow");
    window.SetActive(false);
    c.AchievementWindow = &window;
    c.PercentText = &window.AddComponent<engine::Text>();
    c.RewardText = &engine().CreateObject("Reward").AddComponent<engine::Text>();
    auto& barObject = engine().CreateObject("Bar");
    c.ProgressBar = &barObject.AddComponent<engine::Image>();

    c.ShowAchievementWindow();
    EXPECT_TRUE(window.ActiveSelf());
    EXPECT_TRUE(c.AchievementWindowShown);
    EXPECT_EQ(c.PercentText->GetText(), "40%");
    EXPECT_FLOAT_EQ(c.ProgressBar->FillAmount(), 0.4f);
    EXPECT_EQ(c.RewardText->GetText(), "REWARD 1\u00A0250 COINS!");
    c.HideAchievementWindow();
    EXPECT_FALSE(window.ActiveSelf());
    EXPECT_FALSE(c.AchievementWindowShown);

    // Step 0 of 2 would read 0%, so the full bar must come from the finished chain and not from
    // the step.
    SetChain(40, 0, 40);
    c.ShowAchievementWindow();
    EXPECT_EQ(c.PercentText->GetText(), "100%");
    EXPECT_FLOAT_EQ(c.ProgressBar->FillAmount(), 1.0f);
}

// Hiding stops the effect and notes in emitterMustPlay that it was running. Showing the button
// plays it again and clears the note, hence at least two plays.
TEST_F(AchievementControllerTest, HiddenButtonKeepsTheEffectForItsReturn) {
    SetChain(1, 0, 0);
    AchievementController& c = Controller();
    auto& effectObject = engine().CreateObject("Emitter");
    auto& system = effectObject.AddComponent<engine::ParticleSystem>();
    auto& effect = effectObject.AddComponent<NewAchievementEmmitterComponent>();
    c.NewAchievementEmitterCtrl = &effect;
    c.Setup();
    EXPECT_TRUE(effect.IsPlaying);
    c.HideAchievementButton();
    EXPECT_FALSE(effect.IsPlaying);
    EXPECT_TRUE(c.emitterMustPlay);
    EXPECT_FALSE(effectObject.ActiveSelf());
    c.ShowAchievementButton(0);
    EXPECT_TRUE(effectObject.ActiveSelf());
    EXPECT_TRUE(effect.IsPlaying);
    EXPECT_FALSE(c.emitterMustPlay);
    EXPECT_GE(system.PlayCount(), 2);
}

// The delay is 0.5 seconds, so the checks fall at 0.4 and 0.6. With the right panel hidden the row
// must stay away even after the delay.
TEST_F(AchievementControllerTest, DelayedButtonComesBackOnlyWhileTheRightPanelIsShown) {
    SetChain(1, 0, 0);
    AchievementController& c = Controller();
    ArrowPanelController& row = Row(2);
    c.ExternArrPCtrl = &row;
    auto& right = engine().CreateObject(RightPanelController::ObjectName).AddComponent<RightPanelController>();
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "right panel shown" : "right panel hidden");
        c.HideAchievementButton();
        ASSERT_FALSE(row.GetGameObject().ActiveSelf());
        right.ShowNow = shown;
        c.ShowAchievementButton(0.5f);
        RunFor(0.4);
        EXPECT_FALSE(row.GetGameObject().ActiveSelf());
        RunFor(0.2);
        EXPECT_EQ(row.GetGameObject().ActiveSelf(), shown);
    }
}

// The announcement is due about 4 seconds after the claim: nothing new at 3.9, one more at 4.2.
// The scene is loaded because it brings the AudioController.
TEST_F(AchievementControllerTest, ClaimAnnouncesTheNewAchievementAfterTheFanfare) {
    engine::SceneManager::LoadScene("Scene000_DynaUI");
    RunFrames(2);
    AudioController* announcer = AudioController::Instance();
    ASSERT_NE(announcer, nullptr);
    // Counts the one-shots of that clip over all audio lists. They add up over the test, so the
    // caller compares with an earlier count.
    auto announced = [&](const std::string& clip) {
        int n = 0;
        for (auto& list : announcer->AudioLists)
            for (const auto& shot : list->MainSource->OneShots())
                if (shot.clip && shot.clip->name == clip) ++n;
        return n;
    };
    SetChain(1, 5, 0);
    AchievementController& c = Controller();
    const int before = announced("NewAchievement");
    c.ResetAchievement();
    RunFor(3.9);
    EXPECT_EQ(announced("NewAchievement"), before);
    RunFor(0.3);
    EXPECT_EQ(announced("NewAchievement"), before + 1);
    EXPECT_EQ(announced("Achievement"), 1);  // the jingle of the same occasion
}

} // namespace
} // namespace zv::test
