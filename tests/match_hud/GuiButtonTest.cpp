#include "match_hud/GuiButton.h"

#include <string>
#include <vector>

#include "../support/EngineTest.h"
#include "engine/SceneObject.h"

namespace zv::test {
namespace {

struct RecordingButton : GuiButton {
    std::vector<std::string> events;
    void OnPress() override { events.push_back("press"); }
    void OnRelease() override { events.push_back("release"); }
};

class GuiButtonTest : public EngineTest {};

TEST_F(GuiButtonTest, OnlyTheFingerThatPressedReleases) {
    auto& button = engine::SceneObject::Create("Button").AddComponent<RecordingButton>();
    engine::PointerEventData first, second;
    first.pointerId = 0;
    second.pointerId = 1;
    button.OnPointerDown(first);
    button.OnPointerDown(second);
    button.OnPointerUp(second);
    EXPECT_TRUE(button.IsPressed());
    button.OnPointerUp(first);
    EXPECT_EQ(button.events, (std::vector<std::string>{"press", "release"}));
    EXPECT_FALSE(button.IsPressed());
}

} // namespace
} // namespace zv::test
