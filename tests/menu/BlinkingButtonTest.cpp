/*
 * Checks that a button made of a red and a green object shows one of them in a steady state and
 * swaps the two at every timeBlinking interval while blinking, with simulated time moved on by
 * RunFor.
 */
#include "menu/BlinkingButton.h"

#include "../support/EngineTest.h"
#include "engine/SceneObject.h"

namespace zv::test {
namespace {

class BlinkingButtonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        red = &engine().CreateObject("Red");
        green = &engine().CreateObject("Green");
        button = &engine().CreateObject("Button").AddComponent<BlinkingButton>();
        button->redButton = red;
        button->greenButton = green;
        // Time between two swaps, so a full red and green cycle takes one second.
        button->timeBlinking = 0.5f;
    }
    engine::SceneObject* red = nullptr;
    engine::SceneObject* green = nullptr;
    BlinkingButton* button = nullptr;
};

TEST_F(BlinkingButtonTest, RedAndGreenShowTheirButtonBlinkingFlipsBothEveryHalfPeriod) {
    button->SetState(BlinkingButtonStateEnum::green);
    EXPECT_FALSE(red->ActiveSelf());
    EXPECT_TRUE(green->ActiveSelf());
    button->SetState(BlinkingButtonStateEnum::red);
    EXPECT_TRUE(red->ActiveSelf());
    EXPECT_FALSE(green->ActiveSelf());

    button->SetState(BlinkingButtonStateEnum::blinking);
    EXPECT_EQ(button->stateButton, BlinkingButtonStateEnum::blinking);
    // The visible button stays until the first half period is over.
    RunFor(0.45);
    EXPECT_TRUE(red->ActiveSelf());
    RunFor(0.1);
    EXPECT_FALSE(red->ActiveSelf());
    EXPECT_TRUE(green->ActiveSelf());
    RunFor(0.5);
    EXPECT_TRUE(red->ActiveSelf());
    EXPECT_FALSE(green->ActiveSelf());

    button->SetState(BlinkingButtonStateEnum::green);
    // Long enough for four more swaps, had the steady state not ended the blinking.
    RunFor(2.0);
    EXPECT_FALSE(red->ActiveSelf());
    EXPECT_TRUE(green->ActiveSelf());
}

} // namespace
} // namespace zv::test
