#include "garage/SwitchImage.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Texture.h"
#include "garage/SwitchUI.h"
#include "garage/SwitchuUI.h"

namespace zv::test {
namespace {

class SwitchImageTest : public EngineTest {};

TEST_F(SwitchImageTest, OffImageFollowsOnlyWhenTheSwitchDrawsBoth) {
    for (bool both : {true, false}) {
        SCOPED_TRACE(both);
        auto& obj = engine().CreateObject("Switch");
        auto& on = engine().CreateObject("On").AddComponent<engine::Image>();
        auto& off = engine().CreateObject("Off").AddComponent<engine::Image>();
        auto& sw = obj.AddComponent<SwitchImage>();
        sw.on = &on;
        sw.off = &off;
        sw.WithImageSwitch = both;
        sw.IsOn = true;
        // The stored state is drawn before the first frame.
        RunFrames(1);
        EXPECT_TRUE(on.GetGameObject().ActiveSelf());
        EXPECT_EQ(off.GetGameObject().ActiveSelf(), !both);
        sw.OnClickOnSwitch();
        EXPECT_FALSE(sw.IsOn);
        EXPECT_FALSE(on.GetGameObject().ActiveSelf());
        EXPECT_TRUE(off.GetGameObject().ActiveSelf());
    }
}

TEST_F(SwitchImageTest, ObjectSwitchShowsOneObjectAndWarnsAboutAMissingOne) {
    auto& sw = engine().CreateObject("Switch").AddComponent<SwitchUI>();
    auto& on = engine().CreateObject("On");
    auto& off = engine().CreateObject("Off");
    sw.on = &on;
    sw.off = &off;
    sw.SetState(true);
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    sw.OnClickOnSwitch();
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
    sw.off = {};
    sw.SetState(false);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "GameObject is null."));
}

TEST_F(SwitchImageTest, SpriteSwitchKeepsItsSpriteWhenTheStatesOneIsMissing) {
    auto& obj = engine().CreateObject("Switch");
    auto& image = obj.AddComponent<engine::Image>();
    auto& sw = obj.AddComponent<SwitchuUI>();
    sw.on = std::make_shared<engine::Sprite>("on");
    sw.off = std::make_shared<engine::Sprite>("off");
    sw.SetState(false);
    EXPECT_EQ(image.SpriteName(), "off");
    sw.OnClickOnSwitch();
    EXPECT_EQ(image.SpriteName(), "on");
    sw.off = nullptr;
    sw.SetState(false);
    EXPECT_FALSE(sw.IsOn);
    EXPECT_EQ(image.SpriteName(), "on");
}

} // namespace
} // namespace zv::test
