/*
 * Runs the panel that counts up a match's points. Setup stores the new points and pays a level-up
 * bonus at once; Run then plays the count after a delay, and when it ends the medal controller
 * takes over and lets the next part of the results appear. So saved values can be checked right
 * after Setup, while the final labels, bar and sound need time to pass. Unless a test changes
 * them, that is one second of delay and two of counting, then the medal controller's own delay.
 */
#include "menu/PanelUserRankinguUI.h"

#include "../support/BackendFixture.h"
#include "EngineTest.h"
#include "backend/BackEndManager.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Audio.h"
#include "match/GameStats.h"
#include "match/MedalResultController.h"
#include "menu/FacebookButtonController.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

class PanelUserRankinguUITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        medals = &engine().CreateObject(MedalResultController::ObjectName).AddComponent<MedalResultController>();
        medals->ResultDelayWithoutMedal = 0.5f;
        auto& object = engine().CreateObject("PanelUserRanking");
        panel = &object.AddComponent<PanelUserRankinguUI>();
        medals->panelUserRanking = panel;
        label = &engine().CreateObject("Blitzes").AddComponent<engine::Text>();
        level = &engine().CreateObject("Level").AddComponent<engine::Text>();
        bar = &engine().CreateObject("Slider").AddComponent<engine::Image>();
        marker = &engine().CreateObject("Thumb").AddComponent<engine::Image>();
        levelUp = &engine().CreateObject("LevelUp");
        levelUp->SetActive(false);
        levelUpSound = &levelUp->AddComponent<engine::AudioSource>();
        levelUpSound->clip = std::make_shared<engine::AudioClip>("LevelUp", 1.0f);
        // Switching the object on must not start the clip by itself, or PlayCount would include
        // plays the panel did not ask for.
        levelUpSound->playOnAwake = false;
        next = &engine().CreateObject("Next");
        next->SetActive(false);
        panel->blitzesNumber = label;
        panel->levelNumber = level;
        panel->slider = bar;
        panel->thumbAlpha = marker;
        panel->levelUp = levelUp;
        panel->next = next;
    }
    void StartBackend() {
        backend = std::make_unique<BackendFixture>();
        backend->UseAsBackend();
        backend->Script("ChangeAccountPrice.php", FixtureReply::Ok("OK"));
        engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
        RunFrames(1);
    }

    std::unique_ptr<BackendFixture> backend;
    MedalResultController* medals = nullptr;
    PanelUserRankinguUI* panel = nullptr;
    engine::Text* label = nullptr;
    engine::Text* level = nullptr;
    engine::Image* bar = nullptr;
    engine::Image* marker = nullptr;
    engine::SceneObject* levelUp = nullptr;
    engine::AudioSource* levelUpSound = nullptr;
    engine::SceneObject* next = nullptr;
};

TEST_F(PanelUserRankinguUITest, PointsAreSavedAtOnceAndTwoLevelsPayOneBonus) {
    StartBackend();
    UserManager::Coins(1000);
    PropertiesManager::Blitzes(350);
    panel->Setup(600);
    // 350 + 600 = 950 is stored before any counting, and the 6000 bonus is in the balance too, so
    // neither depends on the animation being played.
    EXPECT_EQ(PropertiesManager::Blitzes(), 950);
    EXPECT_EQ(UserManager::Coins(), 7000);
    EXPECT_EQ(level->GetText(), "1");
    EXPECT_EQ(label->GetText(), "600");
    // The bar covers what is still missing: at 350 of 400 points its fill is 0.125. The marker
    // runs over 940 units from -530, which puts it at 822.5 - 530 = 292.5.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f - 350.0f / 400.0f);
    EXPECT_FLOAT_EQ(marker->GetTransform().LocalPosition().x, 350.0f / 400.0f * 940.0f - 530.0f);
    EXPECT_FLOAT_EQ(marker->color.a, 0.0f);

    panel->Run();
    RunFor(4.0);
    EXPECT_EQ(level->GetText(), "3");
    // Two levels are passed, at 400 and 900 points, and each plays the sound, while the bonus
    // stays a single 6000.
    EXPECT_EQ(levelUpSound->PlayCount(), 2);
    EXPECT_TRUE(levelUp->ActiveSelf());
    EXPECT_FALSE(label->GetGameObject().ActiveSelf());
    // 950 is 50 points into a level 600 points wide that starts at 900.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f - 50.0f / 600.0f);
    // The medal show had nothing to show and let the panel go on.
    EXPECT_TRUE(next->ActiveSelf());
    EXPECT_FALSE(panel->isCounting);

    ASSERT_TRUE(RunUntil([&] { return backend->Count("ChangeAccountPrice.php") >= 1; }, 10, 0.0f));
    RunFrames(3, 0.0f);
    ASSERT_EQ(backend->Count("ChangeAccountPrice.php"), 1);
    EXPECT_EQ(backend->Requests("ChangeAccountPrice.php")[0].Field("type"), "User Rank Up");
    EXPECT_EQ(backend->Requests("ChangeAccountPrice.php")[0].Field("price"), "6000");
    EXPECT_EQ(UserManager::Coins(), 7000);
    EXPECT_EQ(PropertiesManager::Blitzes(), 950);
}

TEST_F(PanelUserRankinguUITest, CountingTakesTheSameTimeAtAnyFrameRate) {
    // The long medal delay keeps the controller from taking over while the three rounds run.
    medals->ResultDelayWithoutMedal = 100;
    for (float dt : {1.0f / 20, 1.0f / 60, 1.0f / 144}) {
        PropertiesManager::Blitzes(0);
        panel->Setup(300);
        panel->Run();
        RunFor(1.0 + 1.0, dt);  // the delay, then half the counting
        // Halfway through, 150 of the 300 points are due. At 150 points a second the tolerance of
        // 300 * dt is two frames' worth, plus one point: 16 at 20 frames a second.
        EXPECT_NEAR(panel->blitzes, 150.0f, 300.0f * dt + 1) << dt;
        EXPECT_TRUE(panel->isCounting) << dt;
        RunFor(1.2, dt);
        EXPECT_EQ(label->GetText(), "0") << dt;
        EXPECT_FALSE(panel->isCounting) << dt;
    }
}

TEST_F(PanelUserRankinguUITest, NoPointsEndTheCountingOnItsFirstFrameWithoutLevelUp) {
    // 400 is exactly the top of level 1, so with nothing added the level must stay 1 and no bonus
    // is paid.
    PropertiesManager::Blitzes(400);
    UserManager::Coins(0);
    panel->Setup(0);
    panel->Run();
    RunFor(1.0);
    RunFrames(2);
    RunFor(0.6);
    EXPECT_TRUE(next->ActiveSelf());
    EXPECT_EQ(levelUpSound->PlayCount(), 0);
    EXPECT_EQ(UserManager::Coins(), 0);
    EXPECT_EQ(level->GetText(), "1");
}

TEST_F(PanelUserRankinguUITest, ZeroCountingTimeShowsEverythingAtOnce) {
    PropertiesManager::Blitzes(0);
    panel->countingDuration = 0;
    panel->countingDelay = 0;
    panel->Setup(500);
    panel->Run();
    // With both times at zero, two frames must be enough to reach the end values; 500 is past 400,
    // hence level 2.
    RunFrames(2);
    EXPECT_EQ(panel->userRanking.NewBlitzes(), 500);
    EXPECT_EQ(level->GetText(), "2");
    EXPECT_EQ(label->GetText(), "0");
    RunFor(0.6);
    EXPECT_TRUE(next->ActiveSelf());
}

TEST_F(PanelUserRankinguUITest, MedalsHandOverToTheRestOfTheResults) {
    PropertiesManager::Blitzes(0);
    panel->Setup(10);
    panel->Run();
    // The count ends at 3.0 seconds, 1 of delay and 2 of counting, so about 0.2 of the medal
    // delay's 0.5 have passed and next is still off.
    RunFor(3.2);
    EXPECT_FALSE(panel->isCounting);
    EXPECT_FALSE(next->ActiveSelf());
    RunFor(1.0);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_TRUE(next->ActiveSelf());
}

TEST_F(PanelUserRankinguUITest, LikeButtonAsksOnlyAfterAVictoryWithMoreThanSixWins) {
    engine::SceneObject& likeObject = engine().CreateObject(FacebookButtonController::ObjectName);
    likeObject.AddComponent<FacebookButtonController>();
    // The button itself is the controller object's first child.
    engine::SceneObject& button = engine().CreateObject("ButtonLikeUs");
    button.GetTransform().SetParent(&likeObject.GetTransform());
    PropertiesManager::IsAppRated(true);
    struct Case {
        GameResultEnum result;
        int wins;
        bool liked;
        bool asks;
    } cases[] = {
        {GameResultEnum::Victory, 7, false, true},  {GameResultEnum::Victory, 6, false, false},
        {GameResultEnum::Defeat, 9, false, false},  {GameResultEnum::Victory, 9, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + (c.liked ? " wins, liked" : " wins"));
        button.SetActive(false);
        GameStats::GameResult(c.result);
        // The win count is the sixth comma-separated field; 6 wins must not ask while 7 do.
        UserSettings::SaveTankStats(10101, "01.01.2018,10:00,01.01.2018,10:00,20," + std::to_string(c.wins) + ",0,0");
        PropertiesManager::IsFacebookLiked(c.liked);
        panel->GetGameObject().SetActive(true);
        panel->HideAndGoToNext();
        EXPECT_EQ(button.ActiveSelf(), c.asks);
    }
}

} // namespace
} // namespace zv::test
