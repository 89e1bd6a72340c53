#include "garage/SubPaneluUI.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/ScrollRect.h"
#include "garage/AutoScrollController.h"
#include "garage/Dot.h"

namespace zv::test {
namespace {

class SubPaneluUITest : public EngineTest {};

TEST_F(SubPaneluUITest, PageSlidesThroughItsFourStatesInSequence) {
    auto& obj = engine().CreateObject("Page");
    auto& page = obj.AddComponent<SubPaneluUI>();
    page.anim = &obj.AddComponent<engine::Animator>();
    const struct {
        bool left;
        int state;
    } steps[] = {{true, 1}, {true, 2}, {false, 3}, {false, 0}, {true, 1}};
    for (const auto& step : steps) {
        if (step.left) page.SetToLeft();
        else page.SetToRight();
        EXPECT_EQ(page.anim->GetInteger("State"), step.state);
    }
    EXPECT_FLOAT_EQ(page.GetMoveLeftTime(), 0.75f);
}

TEST_F(SubPaneluUITest, DotShowsFilledOrEmpty) {
    auto& dot = engine().CreateObject("Dot").AddComponent<Dot>();
    auto& fill = engine().CreateObject("Fill");
    auto& empty = engine().CreateObject("Empty");
    dot.FillImage = &fill;
    dot.EmptyObject = &empty;
    dot.SetAsFill();
    EXPECT_TRUE(fill.ActiveSelf());
    EXPECT_FALSE(empty.ActiveSelf());
    dot.SetAsEmpty();
    EXPECT_FALSE(fill.ActiveSelf());
    EXPECT_TRUE(empty.ActiveSelf());
}

TEST_F(SubPaneluUITest, AutoScrollPinsTheViewEveryFrameAtItsListedPosition) {
    struct Case {
        AutoScrollType type;
        float position;
    } cases[] = {{AutoScrollType::UP, 0}, {AutoScrollType::MIDDLE, 1}, {AutoScrollType::DOWN, 0.5f}};
    for (const Case& c : cases) {
        auto& obj = engine().CreateObject("Scroll");
        auto& scroll = obj.AddComponent<engine::ScrollRect>();
        auto& pin = obj.AddComponent<AutoScrollController>();
        pin.ScrollPanel = &scroll;
        pin.ScrollType = c.type;
        RunFrames(1);
        EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), c.position);
        scroll.VerticalNormalizedPosition(0.25f);
        RunFrames(1);
        EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), c.position);
    }
}

} // namespace
} // namespace zv::test
