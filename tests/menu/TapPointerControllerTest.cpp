/*
 * Checks the tutorial hand that points at menu controls and pays coins for following it.
 * Unfinished hints are set bits in the profile's HelpHand value, and each scene level owns a run
 * of them: level 1 has bits 0 to 16, and level 2 starts at bit 17. ShowTapPointer looks for the
 * first set bit of the current level and hangs the hand on that hint's control. A tap there clears
 * the bit, pays 250 coins unless it is a back control, uploads the value and moves the hand along
 * its chain. The next chain waits for another showing.
 */
#include "menu/TapPointerController.h"

#include <string>

#include "MenuSceneTest.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Selectable.h"
#include "menu/EraSelectorController.h"
#include "menu/MenuManager.h"
#include "menu/TapHereIndicator.h"
#include "menu/TapPointer.h"
#include "menu/TapPointerCashIndicator.h"
#include "menu/TapPointerIndicator.h"

namespace zv::test {
namespace {

// The twenty low bits, 0 to 19: all 17 hints of level 1 and the first three of level 2.
constexpr int kAllHints = 0xFFFFF;

// The real menu scene's hint chains, the profile's hint bits set as each test needs.
class TapPointerTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        pointers = TapPointerController::Instance();
        ASSERT_NE(pointers, nullptr);
        // Eleven chains hold the 17 hints of a level: ten upgrade hints, two for the booster slot
        // and five single ones.
        ASSERT_EQ(pointers->Pointers.size(), 11u);
        // The era selector pauses the hand's effects while it is up, so it is put away before each
        // test.
        if (EraSelectorController* era = EraSelectorController::Instance()) era->GetGameObject().SetActive(false);
    }
    // The control that carries the hand, or "" without a hand.
    std::string HandOn() const {
        // The hand is a child of the control it points at, so the parent's name tells where it is.
        engine::SceneObject* hand = pointers->PointerInstance.Get();
        return hand ? hand->GetTransform().Parent()->GetGameObject().Name() : "";
    }
    void Show(int helpHand) {
        // The bits go in first, because ShowTapPointer chooses the hint from the profile.
        PropertiesManager::HelpHand(helpHand);
        pointers->ShowTapPointer();
        RunFrames(1);
    }
    // Needs a hand on screen: unlike HandOn it does not check for an empty PointerInstance, so
    // assert HandOn first.
    engine::SceneObject& HandControl() const { return pointers->PointerInstance->GetTransform().Parent()->GetGameObject(); }
    // Fires the click handlers directly, without a touch, so it does not matter whether something
    // covers the control.
    static void Press(engine::SceneObject& control) { control.GetComponent<engine::Button>()->onClick.Invoke(); }
    // Waits until at least this many uploads have arrived. The count is a running total, so a
    // second upload is awaited with 2.
    bool Uploaded(int count) { return RunUntil([&] { return backend.Count("SaveTapPointer.php") >= count; }, 10, 0.0f); }
    // False without a hand or without a particle system under it, so a false result alone does not
    // prove that a hand is there and paused; the tests check HandOn as well.
    bool Glowing() const {
        engine::SceneObject* hand = pointers->PointerInstance.Get();
        auto* glow = hand ? hand->GetComponentInChildren<engine::ParticleSystem>() : nullptr;
        return glow && glow->IsPlaying();
    }

    TapPointerController* pointers = nullptr;
};

// A hint's bit is its level's first bit plus its place in the level. On level 2, bit 17 is place
// 0, btnUpgrade1, and bit 19 is place 2, the start of the second chain, btnUpgrade2. Bits of
// another level are left alone, which is why level 1 offers nothing for bit 17.
TEST_F(TapPointerTest, FirstUnfinishedHintIsOfferedByItsBitAndItsScenesOffset) {
    struct Case {
        const char* what;
        int sceneLevel;
        int helpHand;
        const char* handOn;
    } cases[] = {
        {"all hints left", 1, kAllHints, "btnUpgrade1"},
        {"first chain done", 1, kAllHints & ~0b11, "btnUpgrade2"},
        {"second of a chain", 1, kAllHints & ~0b1, "Imagebtback"},
        {"only the last", 1, 1 << 16, "PlatinumButton"},
        {"only the next level's", 1, 1 << 17, ""},
        {"no hints", 1, 0, ""},
        {"second level starts at bit 17", 2, 1 << 17, "btnUpgrade1"},
        {"second level, third hint", 2, 1 << 19, "btnUpgrade2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pointers->SceneLevel = c.sceneLevel;
        Show(c.helpHand);
        EXPECT_EQ(HandOn(), c.handOn);
    }
    // 131072 is 1 << 17: the line gives the number of the offered bit, 17, and then the whole
    // profile value.
    EXPECT_TRUE(log->Contains("SHOW TAP POINTER \u010D.17 HEHA: 131072"));
}

TEST_F(TapPointerTest, TapPaysOnceClearsItsBitUploadsAndMovesTheHandAlongItsChain) {
    Show(kAllHints);
    ASSERT_EQ(HandOn(), "btnUpgrade1");
    PropertiesManager::Coins(1000);
    Tap(*engine::FindObject("btnUpgrade1"));
    EXPECT_EQ(PropertiesManager::Coins(), 1250);
    EXPECT_EQ(PropertiesManager::HelpHand(), kAllHints & ~1);
    // The hand goes on to the open panel's back control; the coin burst stays where it was.
    EXPECT_EQ(HandOn(), "Imagebtback");
    engine::SceneObject* burst = pointers->CashPointer.Get();
    ASSERT_NE(burst, nullptr);
    // The burst hangs on a parent of its own and not on the hand, so it stays behind when the hand
    // moves on.
    EXPECT_EQ(burst->GetTransform().Parent(), &pointers->CashPointerParent->GetTransform());
    EXPECT_TRUE(burst->GetComponent<TapPointerCashIndicator>()->CashEmitter->ActiveSelf());
    ASSERT_TRUE(Uploaded(1));
    EXPECT_EQ(backend.Requests("SaveTapPointer.php")[0].Field("heha"), std::to_string(kAllHints & ~1));
    // Still there after 0.9 s and gone after 1.1 s.
    RunFor(0.9);
    EXPECT_TRUE(pointers->CashPointer);
    RunFor(0.2);
    EXPECT_FALSE(pointers->CashPointer);

    // A tap on another control is ignored.
    pointers->Pointers[0]->Click("btnLogin");
    EXPECT_EQ(PropertiesManager::HelpHand(), kAllHints & ~1);

    // The back control pays nothing, clears its bit and ends the chain.
    Press(HandControl());
    EXPECT_EQ(PropertiesManager::Coins(), 1250);
    EXPECT_EQ(PropertiesManager::HelpHand(), kAllHints & ~0b11);
    EXPECT_EQ(HandOn(), "");
    // The back control pays nothing, so it must not leave a new burst either.
    RunFrames(1);
    EXPECT_FALSE(pointers->CashPointer);
    ASSERT_TRUE(Uploaded(2));

    // The next chain waits for the next showing.
    Show(PropertiesManager::HelpHand());
    EXPECT_EQ(HandOn(), "btnUpgrade2");
}

// Past the upgrade hints 0 to 9: the booster slot's hint and its panel's back control, then each
// side-bar button's hint, one a showing, each paid once.
TEST_F(TapPointerTest, HintsAfterTheUpgradesShowOnTheirControlsAndPayOnceEach) {
    // Clearing 0x3FF removes bits 0 to 9, which makes bit 10 the first one left.
    Show(kAllHints & ~0x3FF);
    ASSERT_EQ(HandOn(), "BoosterSlot1");
    PropertiesManager::Coins(0);
    HandControl().GetComponent<TapPointerIndicator>()->OnClick();
    EXPECT_EQ(PropertiesManager::Coins(), 250);
    ASSERT_EQ(HandOn(), "Imagebtback");
    // Back controls of different panels share one name, so the parent panel is what identifies
    // this one.
    EXPECT_EQ(HandControl().GetTransform().Parent()->GetGameObject().Name(), "BoosterPanel1");
    HandControl().GetComponent<TapPointerIndicator>()->OnClick();
    EXPECT_EQ(PropertiesManager::HelpHand(), kAllHints & ~0xFFF);
    int coins = 250;
    for (const char* control : {"btnCommCenter", "btnLogin", "btnMenu", "btnPlay", "PlatinumButton"}) {
        SCOPED_TRACE(control);
        Show(PropertiesManager::HelpHand());
        ASSERT_EQ(HandOn(), control);
        TapPointerIndicator* hint = HandControl().GetComponent<TapPointerIndicator>();
        hint->OnClick();
        // The second click finds the bit already cleared and must add nothing. The five hints take
        // the balance from 250 to 1500.
        hint->OnClick();
        coins += 250;
        EXPECT_EQ(PropertiesManager::Coins(), coins);
    }
    // Bits 0 to 16 are clear by now. Bits 17 to 19 are still set, but they belong to level 2, so
    // the next showing on level 1 offers nothing.
    EXPECT_EQ(PropertiesManager::HelpHand(), kAllHints & ~0x1FFFF) << "scene level 1 is done";
    Show(PropertiesManager::HelpHand());
    EXPECT_EQ(HandOn(), "");
}

TEST_F(TapPointerTest, ClosingAPanelAnswersForItsBackControlWithoutPay) {
    Show(kAllHints);
    MenuManager* menu = MenuManager::Instance();
    Press(*engine::FindObject("btnUpgrade1"));
    ASSERT_TRUE(menu->IsPanelShowNow("UpgradePanel_FirePower"));
    ASSERT_EQ(HandOn(), "Imagebtback");
    // Read after the first hint has paid, so any change from here on would come from closing the
    // panel.
    const int coins = PropertiesManager::Coins();
    // Calling this for an open panel closes it. That counts as following the back hint, although
    // its control was never pressed.
    menu->PlayAnimation("UpgradePanel_FirePower");
    EXPECT_EQ(PropertiesManager::Coins(), coins);
    EXPECT_EQ(PropertiesManager::HelpHand(), kAllHints & ~0b11);
    EXPECT_EQ(HandOn(), "");
}

TEST_F(TapPointerTest, HintPaysOnlyWhenItsBitIsCleared) {
    // A chain walks on to its next control without asking its bit; a done hint pays no second time.
    Show(kAllHints & ~0b10);
    ASSERT_EQ(HandOn(), "btnUpgrade1");
    PropertiesManager::Coins(0);
    Press(*engine::FindObject("btnUpgrade1"));
    EXPECT_EQ(PropertiesManager::Coins(), 250);
    // Puts the hand on the second chain directly, since ShowTapPointer would offer nothing once
    // the profile value is 0. The press then finds no bit to clear, and so it must not pay.
    pointers->Pointers[1]->Activate(0);
    pointers->pointer_Type = 1;
    PropertiesManager::HelpHand(0);
    Press(*engine::FindObject("btnUpgrade2"));
    EXPECT_EQ(PropertiesManager::Coins(), 250);
    EXPECT_EQ(PropertiesManager::HelpHand(), 0);
}

// Starts from -1, all 32 bits set, so that each press shows exactly which bit it takes: 17 + 0 for
// the first hint and 17 + 1 for the second.
TEST_F(TapPointerTest, SecondLevelTapOnTheSecondHintOfItsFirstChainClearsBit18) {
    pointers->SceneLevel = 2;
    Show(-1);
    ASSERT_EQ(HandOn(), "btnUpgrade1");
    Press(*engine::FindObject("btnUpgrade1"));
    EXPECT_EQ(PropertiesManager::HelpHand(), ~(1 << 17));
    Press(HandControl());
    EXPECT_EQ(PropertiesManager::HelpHand(), ~(1 << 17) & ~(1 << 18));
}

// 150 becomes 100, -5 becomes 0, and 40 is kept. The limit is applied by ShowTapPointer, which
// writes the result back to the field.
TEST_F(TapPointerTest, ProbabilityIsClampedAndStoredBack) {
    for (auto [given, stored] : {std::pair{150, 100}, {-5, 0}, {40, 40}}) {
        pointers->VisibleProbabilityInPercent = given;
        pointers->ShowTapPointer();
        EXPECT_EQ(pointers->VisibleProbabilityInPercent, stored);
    }
}

TEST_F(TapPointerTest, EffectsPauseWhileTheEraSelectorIsUpOrTheControlIsHidden) {
    Show(kAllHints);
    ASSERT_EQ(HandOn(), "btnUpgrade1");
    RunFor(0.1);
    EXPECT_TRUE(Glowing());
    EraSelectorController& era = *EraSelectorController::Instance();
    era.GetGameObject().SetActive(true);
    RunFor(0.1);
    EXPECT_FALSE(pointers->EmitterShown);
    EXPECT_FALSE(Glowing());
    // Only the effects stop; the hand keeps its place, so they can resume without another showing.
    EXPECT_EQ(HandOn(), "btnUpgrade1");
    era.GetGameObject().SetActive(false);
    RunFor(0.1);
    EXPECT_TRUE(Glowing());
    engine::SceneObject& control = HandControl();
    control.SetActive(false);
    RunFor(0.1);
    EXPECT_FALSE(pointers->EmitterShown);
    control.SetActive(true);
    RunFor(0.1);
    EXPECT_TRUE(pointers->EmitterShown);
    EXPECT_TRUE(Glowing());
    // The coin emitter is never started with the idle effects.
    EXPECT_FALSE(pointers->PointerInstance->GetComponent<TapPointerCashIndicator>()->CashEmitter->ActiveSelf());
}

TEST_F(TapPointerTest, TapHereAnimationPlaysOnlyUntilTapped) {
    TapHereIndicator* tapHere = TapHereIndicator::Instance();
    ASSERT_NE(tapHere, nullptr);
    engine::SceneObject& animation = tapHere->anim->GetGameObject();
    tapHere->PlayAnimation();
    // Playing this animation also clears the era selector's FirstShow flag.
    EXPECT_FALSE(EraSelectorController::Instance()->FirstShow);
    // Hidden at 1.9 s and shown at 2.1 s; then still shown at 9.0 s and hidden by 9.1 s.
    RunFor(1.9);
    EXPECT_FALSE(animation.ActiveSelf());
    RunFor(0.2);
    EXPECT_TRUE(animation.ActiveSelf());
    EXPECT_EQ(tapHere->anim->GetInteger("State"), 1);
    RunFor(6.9);
    EXPECT_TRUE(animation.ActiveSelf());
    RunFor(0.1);
    EXPECT_FALSE(animation.ActiveSelf());

    tapHere->SetAsTapped();
    EXPECT_EQ(platform::Preferences::GetString("TapRank", ""), "true");
    tapHere->PlayAnimation();
    // Well past the delay of about 2 s after which the animation would have started.
    RunFor(3);
    EXPECT_FALSE(animation.ActiveSelf());
}

// The scene counts come from the profile; what they say decides the bits a level owns.
class TapPointerSceneCountsTest : public TapPointerTest {
protected:
    // Stores the counts as text separated by a semicolon, and then drops the cached profile so
    // that the next read sees them. The first count is where level 2's bits begin.
    void Counts(const std::string& text) {
        DaoManagerEncrypted().WriteString("tapPointerKey", text);
        PropertiesManager::ResetCache();
    }
};

// "x" counts as 0, so level 2 begins at bit 0 and the value 1 offers its first hint.
TEST_F(TapPointerSceneCountsTest, MalformedCountIsZeroWithTheConversionsLogLine) {
    Counts("x;3");
    pointers->SceneLevel = 2;
    Show(1);
    EXPECT_EQ(HandOn(), "btnUpgrade1");
    EXPECT_TRUE(log->ContainsSubstring("StringToInt s: x"));
}

// With 30 as the first count, the level's hints would take bits 30, 31, 32 and so on. Bit 30 is
// the last one in use, although -1 sets the sign bit too.
TEST_F(TapPointerSceneCountsTest, BitsOutsideTheProfileValueAreNeverOfferedClearedOrShifted) {
    Counts("30;3");
    pointers->SceneLevel = 2;
    Show(-1);
    // Bits 30 and up: only the first hint of the level has one.
    EXPECT_EQ(HandOn(), "btnUpgrade1");
    Press(HandControl());
    EXPECT_EQ(PropertiesManager::HelpHand(), ~(1 << 30));
    // The hand has moved on to the back control, which has no usable bit, so this press leaves the
    // value as it was.
    Press(HandControl());
    EXPECT_EQ(PropertiesManager::HelpHand(), ~(1 << 30));
    Show(~(1 << 30));
    EXPECT_EQ(HandOn(), "");
    // A negative count leaves the level's first hints without bits.
    Counts("-4;3");
    Show(-1);
    // Starting at -4, the first four hints fall on -4 to -1 and are skipped. The fifth gets bit 0,
    // and it opens the third chain.
    EXPECT_EQ(HandOn(), "btnUpgrade3");
}

} // namespace
} // namespace zv::test
