/*
 * Drives an Animator through state changes with frames of fixed length, then checks which state it
 * reports and whether a transition is running. The tests with a controller share one small panel
 * graph: an integer moves it between two states, and a trigger leads into a short third one. A
 * parameter change moves the graph when a frame runs, while Play shows in the reported state at
 * once.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"

using namespace zv::engine;

namespace {
class AnimatorTest : public zv::test::EngineTest {
protected:
    Animator& MakePanel(float transitionSeconds) {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter("State", AnimatorControllerParameterType::Int);
        controller->AddParameter("Hit", AnimatorControllerParameterType::Trigger);
        controller->AddState(0, "Hidden", 1.0f).AddState(0, "Shown", 0.5f).AddState(0, "Shake", 0.2f);
        controller->AddTransition(0, "Hidden", "Shown", transitionSeconds).conditions = {{AnimatorConditionMode::Equals, "State", 1}};
        controller->AddTransition(0, "Shown", "Hidden", transitionSeconds).conditions = {{AnimatorConditionMode::Equals, "State", 0}};
        controller->AddTransition(0, "", "Shake", 0).conditions = {{AnimatorConditionMode::If, "Hit", 0}};
        // The way back to Shown has no condition. It waits for exit time 1.0, one full pass of
        // Shake, which is 0.2 s at normal speed.
        auto& t = controller->AddTransition(0, "Shake", "Shown", 0);
        t.hasExitTime = true;
        t.exitTime = 1.0f;
        auto& a = SceneObject::Create("Panel").AddComponent<Animator>();
        a.Controller(controller);
        return a;
    }
};
} // namespace

TEST_F(AnimatorTest, TransitionIsReportedForItsConfiguredTime) {
    Animator& a = MakePanel(0.3f);
    EXPECT_EQ(a.CurrentStateName(), "Hidden");
    a.SetInteger("State", 1);
    // The frame that finds the condition met starts the transition with nothing elapsed, so eight
    // frames in all bring it to 0.35 s, past its 0.3 s.
    RunFrames(1, 0.05f);
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Base Layer.Shown"));
    RunFrames(5, 0.05f);  // 0.25 s into the 0.3 s transition
    EXPECT_TRUE(a.IsInTransition(0));
    RunFrames(2, 0.05f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(a.CurrentStateName(), "Shown");
}

TEST_F(AnimatorTest, TriggerFiresOnceAndExitTimeReturns) {
    Animator& a = MakePanel(0);
    a.Play("Shown");
    // State has to be 1 here, since at 0 the condition from Shown to Hidden would hold and take
    // the panel away from Shown.
    a.SetInteger("State", 1);
    a.SetTrigger("Hit");
    RunFrames(1, 0.05f);
    EXPECT_EQ(a.CurrentStateName(), "Shake");
    // Taking the transition uses the trigger up; left set, it would ask for Shake again.
    EXPECT_FALSE(a.GetBool("Hit"));
    RunFor(0.25, 0.05f);
    EXPECT_EQ(a.CurrentStateName(), "Shown");
}

TEST_F(AnimatorTest, PlayAtNormalisedTimeAndSpeedScaleTheClock) {
    Animator& a = MakePanel(0);
    a.Play("Hidden", 0, 0.25f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    a.speed = 2;
    RunFrames(5, 0.05f);
    // Five frames of 0.05 s at speed 2 add 0.5 s to a state 1 s long, so 0.25 becomes 0.75.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-4f);
    a.SetEnabled(false);
    RunFrames(5, 0.05f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-4f);
}

TEST_F(AnimatorTest, CrossFadeLastsItsShareOfTheStateLength) {
    Animator& a = MakePanel(0);
    a.SetInteger("State", 1);
    a.CrossFade("Shown", 0.5f);  // half of Hidden's 1 s
    RunFrames(9, 0.05f);
    EXPECT_TRUE(a.IsInTransition(0));
    // The fade lasts 0.5 s: still running at 0.45 s, over at 0.55 s.
    RunFrames(2, 0.05f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(a.CurrentStateName(), "Shown");
}

TEST_F(AnimatorTest, UnknownParameterOfAControllerIsWarnedAndIgnored) {
    Animator& a = MakePanel(0);
    a.SetInteger("Stat", 1);
    EXPECT_TRUE(log->Contains(LogType::Warning, "Parameter 'Stat' does not exist."));
    EXPECT_FALSE(a.HasParameter("Stat"));
}

TEST_F(AnimatorTest, AnimatorWithoutControllerRecordsWhatItIsTold) {
    auto& a = SceneObject::Create("Window").AddComponent<Animator>();
    a.SetInteger("State", 1);
    a.Play("Open");
    EXPECT_EQ(a.GetInteger("State"), 1);
    EXPECT_EQ(a.CurrentStateName(), "Open");
    // The length is in seconds here, not a share of the state, so 0.25 s of frames completes it.
    a.CrossFadeInFixedTime("Open 0", 0.2f);
    RunFrames(1, 0.05f);
    EXPECT_TRUE(a.IsInTransition(0));
    RunFrames(4, 0.05f);
    EXPECT_EQ(a.CurrentStateName(), "Open 0");
}
