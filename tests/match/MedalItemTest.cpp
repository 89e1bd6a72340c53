/*
 * Checks how one medal entry turns stored numbers into a count, a title, a picture and an animator
 * state. Lifetime medals take their level from saved tank statistics divided by a step count,
 * while match medals take theirs from the counters in PropertiesManager. Either source must be
 * written before Setup or CheckMedalCount reads it. Scrolling is separate: Hide and Load only move
 * an integer in the animator. The last test covers the achievement highlight, which depends on the
 * recorded step.
 */
#include "match/MedalItem.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/SceneObject.h"
#include "garage/TankStats.h"
#include "match/MedalController.h"
#include "match/NewAchievementEmmitterComponent.h"
#include "profile/PropertiesManager.h"
#include "support/EngineTest.h"

namespace zv::test {
namespace {

// One entry of the statistics panel's medal list with its texts and picture.
class MedalItemTest : public EngineTest {
protected:
    // Builds an item with its animator, texts and picture. The fixture's pointers are replaced on
    // each call, so count, titleText and image belong to the item made last.
    MedalItem& Item(MedalType type, bool lifetime, int steps, const std::string& title = "") {
        engine::SceneObject& object = engine().CreateObject("Medal");
        auto controller = std::make_shared<engine::AnimatorController>();
        // The item reports its state through this integer, so the controller must have the
        // parameter before the item uses it.
        controller->AddParameter(MedalItem::STATE_NAME, engine::AnimatorControllerParameterType::Int);
        controller->AddLayer("Base Layer");
        controller->AddState(0, "Waiting");
        object.AddComponent<engine::Animator>().Controller(controller);
        count = &engine().CreateObject("Count").AddComponent<engine::Text>();
        // The question mark tells a text that was never written from one set to 0.
        count->SetText("?");
        titleText = &engine().CreateObject("Title").AddComponent<engine::Text>();
        titleText->SetText("template title");
        image = &engine().CreateObject("Image");
        // Fields as the scene sets them, before the item wakes.
        auto& item = object.AddComponent<MedalItem>();
        // MedalUsePercents is the switch between the two kinds: true reads lifetime statistics,
        // false the match counters.
        item.MedalUsePercents = lifetime;
        item.TypeOfMedal = type;
        item.MaxStepCount = steps;
        item.Title = title;
        item.TitleText = titleText;
        item.MedalCount = count;
        item.MedalImage = image;
        item.anim = object.GetComponent<engine::Animator>();
        return item;
    }
    // The item is never handed this object, so the battles reach it only through SaveTankStats.
    static void Battles(int battles) {
        TankStats stats(10101);
        stats.Battles(battles);
        stats.SaveTankStats();
    }
    bool CountShown() const { return count->GetGameObject().ActiveSelf(); }

    engine::Text* count = nullptr;
    engine::Text* titleText = nullptr;
    engine::SceneObject* image = nullptr;
};

TEST_F(MedalItemTest, LifetimeMedalShowsItsLevelsAndHidesItsCountBelowTheFirst) {
    struct Case {
        int battles;
        bool shown;
        const char* text;
    };
    // Levels are whole steps of 100: 250 battles give 2, 100 give 1, and 99 give 0. At level 0 the
    // count is hidden and its text is not touched, so the question mark remains.
    const Case cases[] = {{250, true, "2"}, {99, false, "?"}, {100, true, "1"}};
    for (const Case& c : cases) {
        // The saved total goes back to 0 first, so a case's level rests on its own battles and not
        // on those saved by the case before.
        TankStats reset(10101);
        reset.battles = 0;
        reset.SaveTankStats();
        Battles(c.battles);
        MedalItem& item = Item(MedalType::Battles, true, 100);
        item.Setup();
        EXPECT_EQ(item.CheckMedalCount(), c.battles / 100) << c.battles;
        EXPECT_EQ(CountShown(), c.shown) << c.battles;
        EXPECT_EQ(count->GetText(), c.text) << c.battles;
        // The picture of a lifetime medal is the scene's own.
        EXPECT_TRUE(image->ActiveSelf());
    }
}

// A step count the scene left at 0 must not divide by zero: it counts as 1.
TEST_F(MedalItemTest, AStepCountBelowOneCountsAsOne) {
    Battles(3);
    MedalItem& item = Item(MedalType::Battles, true, 0);
    item.Setup();
    EXPECT_EQ(item.CheckMedalCount(), 3);
    EXPECT_EQ(count->GetText(), "3");
}

TEST_F(MedalItemTest, MatchMedalCounterShowsThePictureOnlyOnceEarned) {
    MedalItem& item = Item(MedalType::TankKiller, false, 1, "Tank Killer");
    item.Setup();
    EXPECT_FALSE(image->ActiveSelf());
    EXPECT_FALSE(CountShown());
    // Unlike a lifetime medal below its first level, an unearned match medal does write its 0,
    // although the count is hidden.
    EXPECT_EQ(count->GetText(), "0");
    EXPECT_EQ(titleText->GetText(), "Tank Killer");

    // The medal is earned after the item's first Setup. The item itself is not set up again here,
    // so the new count must come through the panel's Setup, which reaches it by MedalItems.
    PropertiesManager::MedalTankKiller(3);
    auto& panel = engine().CreateObject("MedalPanel").AddComponent<MedalController>();
    panel.MedalItems.emplace_back(&item);
    panel.Setup();
    EXPECT_TRUE(image->ActiveSelf());
    EXPECT_TRUE(CountShown());
    EXPECT_EQ(count->GetText(), "3");
}

TEST_F(MedalItemTest, ATypeTheItemDoesNotCountGivesNothing) {
    // Both numbers are stored above 0, so the zeros below come from asking for a type in the wrong
    // kind: Defender as a lifetime medal, Battles as a match medal.
    PropertiesManager::MedalDefender(5);
    Battles(500);
    EXPECT_EQ(Item(MedalType::Defender, true, 1).CheckMedalCount(), 0);
    EXPECT_EQ(Item(MedalType::Battles, false, 1).CheckMedalCount(), 0);
    // An empty title leaves the scene's text.
    EXPECT_EQ(titleText->GetText(), "template title");
}

TEST_F(MedalItemTest, ScrollingMovesTheItemOutAndBackThroughItsFourStates) {
    MedalItem& item = Item(MedalType::Wins, true, 10);
    engine::Animator& animator = *item.anim.Get();
    const struct {
        bool hide;
        // One item goes through all the steps, and each call depends on the state left by the
        // last. Two hides give LOAD then HIDE, two loads give HIDE_BACK then LOAD_BACK, and the
        // next hide starts over at LOAD.
        int state;
    } steps[] = {{true, MedalItem::LOAD}, {true, MedalItem::HIDE}, {false, MedalItem::HIDE_BACK}, {false, MedalItem::LOAD_BACK},
                 {true, MedalItem::LOAD}};
    for (const auto& step : steps) {
        if (step.hide)
            item.Hide();
        else
            item.Load();
        EXPECT_EQ(animator.GetInteger(MedalItem::STATE_NAME), step.state);
    }
}

TEST_F(MedalItemTest, AchievementHighlightStaysOffWhileStepsAreRecorded) {
    engine::SceneObject& object = engine().CreateObject("Sparkle");
    auto& system = object.AddComponent<engine::ParticleSystem>();
    // The particle system is kept from starting by itself, so when it plays, the highlight has
    // started it.
    system.main.playOnAwake = false;
    system.Stop();
    auto& highlight = object.AddComponent<NewAchievementEmmitterComponent>();
    // With a step of 2 recorded, Play must do nothing, neither set the flag nor start the
    // particles. Back at 0 the same call does both.
    PropertiesManager::ActualStep(2);
    highlight.Play();
    EXPECT_FALSE(highlight.IsPlaying);
    EXPECT_FALSE(system.IsPlaying());
    PropertiesManager::ActualStep(0);
    highlight.Play();
    EXPECT_TRUE(highlight.IsPlaying);
    EXPECT_TRUE(system.IsPlaying());
    highlight.Stop();
    EXPECT_FALSE(highlight.IsPlaying);
    EXPECT_FALSE(system.IsPlaying());
}

} // namespace
} // namespace zv::test
