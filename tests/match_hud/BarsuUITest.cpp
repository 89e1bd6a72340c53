/*
 * Checks how the bar fills its slider image in two ways: SetValue rounds a value to whole steps at
 * once, while a raised updateValue lets the running engine add deltaMove to the fill until
 * moveTime has passed. Zero steps and a zero move time are covered as well, where the derived step
 * size and interval must stay finite.
 */
#include "match_hud/BarsuUI.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

class BarsuUITest : public test::EngineTest {
protected:
    BarsuUI& MakeBar(int steps, float moveTime) {
        engine::SceneObject& root = engine::SceneObject::Create("Bar");
        engine::SceneObject& sliderObject = engine::SceneObject::Create("Slider");
        sliderObject.GetTransform().SetParent(&root.GetTransform());
        auto& image = sliderObject.AddComponent<engine::Image>();
        image.FillAmount(0);
        auto& bar = root.AddComponent<BarsuUI>();
        bar.slider = &image;
        bar.steps = steps;
        bar.moveTime = moveTime;
        return bar;
    }
};

TEST_F(BarsuUITest, ValueIsShownInWholeStepsHalvesToTheEvenStep) {
    struct Case { int steps; float value; float fill; };
    const Case cases[] = {
        {4, 0.625f, 0.5f},   // 2.5 steps
        {4, 0.875f, 1.0f},   // 3.5 steps
        {4, 0.3f, 0.25f},    // 1.2 steps
        {4, 0.0f, 0.0f},
        {10, 0.74f, 0.7f},
        {4, 1.4f, 1.0f},     // beyond full stays full
        {0, 0.3f, 0.3f},     // a template without steps shows the value unstepped
        {-2, 0.6f, 0.6f},
    };
    for (const Case& c : cases) {
        BarsuUI& bar = MakeBar(c.steps, 1);
        bar.SetValue(c.value);
        EXPECT_NEAR(bar.slider->FillAmount(), c.fill, 1e-6) << c.steps << " steps, value " << c.value;
        EXPECT_TRUE(std::isfinite(bar.stepBar));
    }
}

TEST_F(BarsuUITest, TimedFillGrowsEveryTenthOfASecondUntilTheMoveTimeHasPassed) {
    BarsuUI& bar = MakeBar(10, 1);
    bar.deltaMove = 0.1f;
    bar.updateValue = true;
    RunFor(0.55);
    EXPECT_NEAR(bar.slider->FillAmount(), 0.5f, 1e-5);
    RunFor(0.6);
    // Nine additions of 0.1, not ten: once the full second has passed the animation stops and
    // clears updateValue and deltaMove.
    EXPECT_NEAR(bar.slider->FillAmount(), 0.9f, 1e-5);
    EXPECT_FALSE(bar.updateValue);
    EXPECT_EQ(bar.deltaMove, 0);
    EXPECT_NEAR(bar.deltaTime, 0.1f, 1e-6);
}

TEST_F(BarsuUITest, TemplateWithoutMoveTimeDoesNotAnimate) {
    BarsuUI& bar = MakeBar(4, 0);
    bar.deltaMove = 0.25f;
    bar.updateValue = true;
    RunFor(0.5);
    EXPECT_EQ(bar.slider->FillAmount(), 0);
    EXPECT_FALSE(bar.updateValue);
    EXPECT_TRUE(std::isfinite(bar.deltaTime));
}

} // namespace
} // namespace zv
