/*
 * Drives the tip controller, the help page switch, the picture switch and the bobbing pointer by
 * running engine frames and reading back which objects are active. The tip tests build cards
 * through one fixture helper, so a card's place in the controller's list equals its place in the
 * local array. The controller then gets a little over three seconds to pick a card, and its
 * Iterator is compared with the card that is visible. Hiding must act on that same card.
 */
#include "menu/TipsAndTricsController.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "EngineTest.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "menu/TeamHelpPanel.h"
#include "menu/TextureDyna.h"
#include "menu/TipsAndTricsVisibilityCtrl.h"
#include "menu/UpDownAnimation.h"

namespace zv::test {
namespace {

class TipsAndTricsControllerTest : public EngineTest {
protected:
    // The card starts inactive, so a card seen active later was switched on by the controller. Its
    // animator and its one pointer object are what the hide checks read.
    TipsAndTricsVisibilityCtrl& Tip(TipsAndTricsController& tips, const std::string& name) {
        auto& card = engine().CreateObject(name);
        auto& ctrl = card.AddComponent<TipsAndTricsVisibilityCtrl>();
        ctrl.Anim = &card.AddComponent<engine::Animator>();
        ctrl.Indicators = {&engine().CreateObject(name + "Pointer")};
        card.SetActive(false);
        tips.TipsAndTrics.emplace_back(&card);
        return ctrl;
    }
};

TEST_F(TipsAndTricsControllerTest, OneTipShowsAfterThreeSecondsAndStays) {
    auto& tips = engine().CreateObject("Tips").AddComponent<TipsAndTricsController>();
    // A braced list is evaluated left to right, so A, B and C land in TipsAndTrics at 0, 1 and 2
    // and Iterator can index this array directly.
    TipsAndTricsVisibilityCtrl* cards[] = {&Tip(tips, "A"), &Tip(tips, "B"), &Tip(tips, "C")};
    auto shown = [&] {
        int n = 0;
        for (auto* card : cards) n += card->GetGameObject().ActiveSelf() ? 1 : 0;
        return n;
    };
    // 2.9 s and then 0.2 s more put the two checks on either side of the three second delay.
    RunFor(2.9);
    EXPECT_EQ(shown(), 0);
    RunFor(0.2);
    ASSERT_EQ(shown(), 1);
    TipsAndTricsVisibilityCtrl* picked = cards[tips.Iterator];
    EXPECT_TRUE(picked->GetGameObject().ActiveSelf());
    EXPECT_EQ(picked->Anim->CurrentStateName(), "TIPSAndTricsVisible");
    // Ten further seconds would reveal a tip that times out or gives way to another.
    RunFor(10);
    EXPECT_TRUE(picked->GetGameObject().ActiveSelf());
    EXPECT_EQ(shown(), 1);

    tips.HideTipsAndTrics();
    EXPECT_FALSE(picked->Indicators[0]->ActiveSelf());
    EXPECT_EQ(picked->Anim->CurrentStateName(), "TIPSAndTricsVisible 0");
}

// Tips left on as authored: the controller switches the others off, and the tip it hides later is
// the one it picked.
TEST_F(TipsAndTricsControllerTest, TheTipIsPickedAtRandomAndTheOnePickedIsTheOneHidden) {
    std::set<int> picked;
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // Seeded before the controller exists, so that each round's draw is repeatable.
        engine::Random::InitState(seed);
        auto& tips = engine().CreateObject("Tips").AddComponent<TipsAndTricsController>();
        TipsAndTricsVisibilityCtrl* cards[] = {&Tip(tips, "A"), &Tip(tips, "B"), &Tip(tips, "C")};
        // With three cards on, exactly one left on proves that the other two were switched off.
        for (auto* card : cards) card->GetGameObject().SetActive(true);
        RunFor(3.1);
        std::vector<int> shown;
        for (int i = 0; i < 3; ++i)
            if (cards[i]->GetGameObject().ActiveSelf()) shown.push_back(i);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(tips.Iterator, shown[0]);
        picked.insert(shown[0]);
        tips.HideTipsAndTrics();
        EXPECT_EQ(cards[shown[0]]->Anim->CurrentStateName(), "TIPSAndTricsVisible 0");
        // The controller and its cards go before the next seed, and a frame runs in between, so
        // rounds do not overlap.
        engine::Destroy(&tips.GetGameObject());
        for (auto* card : cards) engine::Destroy(&card->GetGameObject());
        RunFrames(1);
    }
    // A pick that ignored the random state would leave one index in the set after all eight seeds.
    EXPECT_GT(picked.size(), 1u);
}

TEST_F(TipsAndTricsControllerTest, SingleTipAlwaysShowsAndAnEmptyListShowsNothingWithOneLine) {
    auto& one = engine().CreateObject("One").AddComponent<TipsAndTricsController>();
    TipsAndTricsVisibilityCtrl& only = Tip(one, "Only");
    auto& none = engine().CreateObject("None").AddComponent<TipsAndTricsController>();
    RunFor(3.1);
    EXPECT_TRUE(only.GetGameObject().ActiveSelf());
    EXPECT_EQ(one.Iterator, 0);
    // Two controllers ran but one line is expected, since only the empty one has reason to report.
    EXPECT_EQ(log->Count("TipsAndTricsController: no tips to show"), 1);
    // No expectation follows: the call only has to return with no tip to hide.
    none.HideTipsAndTrics();
}

TEST_F(TipsAndTricsControllerTest, HelpPagesSwitchAndPicturesSwitchOff) {
    auto& help = engine().CreateObject("Help").AddComponent<TeamHelpPanel>();
    auto& eng = engine().CreateObject("ENG");
    auto& rus = engine().CreateObject("RUS");
    help.engHelp = &eng;
    help.rusHelp = &rus;
    help.OnClickRUS();
    EXPECT_FALSE(eng.ActiveSelf());
    EXPECT_TRUE(rus.ActiveSelf());
    help.OnClickENG();
    EXPECT_TRUE(eng.ActiveSelf());
    EXPECT_FALSE(rus.ActiveSelf());

    auto& pictureObj = engine().CreateObject("Picture");
    auto& texture = pictureObj.AddComponent<TextureDyna>();
    auto& picture = engine().CreateObject("Texture");
    texture.texture = &picture;
    // The first call switches off only the referenced object; the component's own object stays on
    // until DeactivateTexture.
    texture.StartDeactivateTexture();
    EXPECT_FALSE(picture.ActiveSelf());
    EXPECT_TRUE(pictureObj.ActiveSelf());
    texture.DeactivateTexture();
    EXPECT_FALSE(pictureObj.ActiveSelf());
}

TEST_F(TipsAndTricsControllerTest, BobbingTurnsAtTheFirstFramePastEachEnd) {
    auto& obj = engine().CreateObject("Pointer");
    obj.GetTransform().SetPosition({0, 10, 0});
    auto& bob = obj.AddComponent<UpDownAnimation>();
    float previous = 10;
    int turnsDown = 0, turnsUp = 0;
    bool wasUp = true;
    // The 0.75 rise takes about 25 steps of 0.03, so a full cycle is about 50 frames and 200
    // frames hold more than the two turns each way asked for below.
    for (int frame = 0; frame < 200; ++frame) {
        RunFrames(1);
        const float y = obj.GetTransform().Position().y;
        // A fixed step of 0.03 a frame, whatever the frame time.
        EXPECT_NEAR(std::abs(y - previous), 0.03f, 1e-4f);
        // The flag flips in the frame that crosses the end: y is already past 10.75 while the
        // previous height was not. The movement itself reverses one frame later, so the step check
        // above holds on turning frames too.
        if (wasUp && !bob.bUp) {
            ++turnsDown;
            EXPECT_GT(y, 10.75f);
            EXPECT_LE(previous, 10.75f);
        }
        if (!wasUp && bob.bUp) {
            ++turnsUp;
            EXPECT_LT(y, 10.0f);
            EXPECT_GE(previous, 10.0f);
        }
        wasUp = bob.bUp;
        previous = y;
    }
    EXPECT_GE(turnsDown, 2);
    EXPECT_GE(turnsUp, 2);
}

} // namespace
} // namespace zv::test
