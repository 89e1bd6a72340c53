/*
 * Plays a panel's record against a bare scene and reads back its shown flag and the two side bars.
 * If the panel's object exists, a play flips the flag and toggles the bars the record names. Panel
 * and emitter are found by object name, so what a test creates before the first play decides the
 * outcome.
 */
#include "menu/PanelState.h"

#include "../support/EngineTest.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "menu/LeftPanelController.h"
#include "menu/RightPanelController.h"

namespace zv::test {
namespace {

// A record over a bare scene: the left and right bars shown, nothing else.
class PanelStateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        right = &engine().CreateObject(RightPanelController::ObjectName).AddComponent<RightPanelController>();
        left = &engine().CreateObject(LeftPanelController::ObjectName).AddComponent<LeftPanelController>();
        right->ShowPanel();
        left->ShowPanel();
        record.PanelName("Panel");
        record.LoadAnimName("PanelAnim");
        record.HideAnimName("PanelAnim 0");
        MainMenuPanelsSide sides;
        sides.Right(true);
        sides.Left(true);
        record.MenuSides(sides);
    }
    // Any component can run the delayed toggle.
    engine::Component& Owner() { return *right; }

    RightPanelController* right = nullptr;
    LeftPanelController* left = nullptr;
    PanelState record;
};

TEST_F(PanelStateTest, MissingPanelObjectLeavesTheRecordAndTheBarsAlone) {
    // No object named Panel exists here, so nothing may change: a flipped flag would leave the
    // record and the scene disagreeing.
    record.PlayAnimation();
    EXPECT_FALSE(record.ShowNow());
    EXPECT_TRUE(right->ShowNow);
    EXPECT_TRUE(left->ShowNow);
}

TEST_F(PanelStateTest, PanelWithoutAnimatorStillFlipsAndMovesItsBars) {
    engine().CreateObject("Panel");
    record.PlayAnimation();
    EXPECT_TRUE(record.ShowNow());
    EXPECT_FALSE(right->ShowNow);
    EXPECT_FALSE(left->ShowNow);
    // A second play undoes the first, the bars included.
    record.PlayAnimation();
    EXPECT_FALSE(record.ShowNow());
    EXPECT_TRUE(right->ShowNow);
    EXPECT_TRUE(left->ShowNow);
}

TEST_F(PanelStateTest, EmitterIsLookedUpOnceEvenWhenItWasMissing) {
    engine().CreateObject("Panel").AddComponent<engine::Animator>();
    record.IsUpEmitter(true);
    record.EmitterName("Emitter");
    record.PlayAnimation();
    EXPECT_FALSE(record.IsFirstEmitterPlay);
    EXPECT_FALSE(record.EmitterAnimation);
    auto& emitter = engine().CreateObject("Emitter");
    auto& animator = emitter.AddComponent<engine::Animator>();
    // The first play spent the only lookup, so an emitter created afterwards is not picked up by
    // later plays and its State stays 0.
    record.PlayAnimation();
    record.PlayAnimation();
    EXPECT_FALSE(record.EmitterAnimation);
    EXPECT_EQ(animator.GetInteger("State"), 0);
    EXPECT_FALSE(record.IsEmitterPlaying);
}

TEST_F(PanelStateTest, DelayedToggleFlipsAtOnceAndTogglesItsBarsAfterTheDelay) {
    auto& animator = engine().CreateObject("Panel").AddComponent<engine::Animator>();
    record.HasDelay(true);
    record.AnimationDelay(0.5f);
    // The left bar went away meanwhile: a toggle brings it back while the right one goes.
    left->HidePanel();
    Owner().StartRoutine(record.SetMenuPanelsWithDelay());
    EXPECT_TRUE(record.ShowNow());
    EXPECT_EQ(animator.CurrentStateName(), "PanelAnim");
    // 0.4 seconds is short of the 0.5 delay, so the bars are untouched; the next 0.2 pass it. Each
    // bar is then flipped from its own state, not set to one common state.
    RunFor(0.4);
    EXPECT_TRUE(right->ShowNow);
    EXPECT_FALSE(left->ShowNow);
    RunFor(0.2);
    EXPECT_FALSE(right->ShowNow);
    EXPECT_TRUE(left->ShowNow);
}

} // namespace
} // namespace zv::test
