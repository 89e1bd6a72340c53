/*
 * Checks the HUD's screen helpers with exact numbers: the scale taken from the screen height, an
 * image's centre and rectangle in pixels, and a label's shadow and font size. The font size
 * depends on the scale, so the second case relies on the 1080-pixel height that the first one
 * states.
 */
#include "match_hud/GuiUtils.h"

#include "../support/EngineTest.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"

namespace zv::test {
namespace {

class GuiUtilsTest : public EngineTest {};

// The scale is the height divided by 480: 1080 gives 2.25 and 240 gives 0.5. A height of 0 must
// give 1, or everything sized by it would shrink to nothing.
TEST_F(GuiUtilsTest, ScreenScaleFollowsTheScreenHeightAndIsOneWithoutHeight) {
    EXPECT_FLOAT_EQ(GuiUtils::ScreenScale(), 2.25f);  // 1080 pixels high
    ASSERT_TRUE(engine::Settings::Set("screen-height", "0"));
    ASSERT_EQ(engine::Screen::Height(), 0);
    EXPECT_FLOAT_EQ(GuiUtils::ScreenScale(), 1);
    engine::Screen::SetResolution(800, 480);
    EXPECT_FLOAT_EQ(GuiUtils::ScreenScale(), 1);
    EXPECT_FLOAT_EQ(GuiUtils::MiniMapSize(), 192);
    engine::Screen::SetResolution(800, 240);
    EXPECT_FLOAT_EQ(GuiUtils::ScreenScale(), 0.5f);
}

TEST_F(GuiUtilsTest, ImageCentreAndRectangleOnTheScreenAndAScaledLabelWithItsShadow) {
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& picture = engine::SceneObject::Create("Picture");
    picture.GetTransform().SetParent(&canvas.GetTransform(), false);
    auto& image = picture.AddComponent<engine::Image>();
    image.GetRectTransform()->SizeDelta({100, 40});
    // The position counts from the canvas centre at (960, 540), so the image lands at (960 - 460,
    // 540 - 500) = (500, 40). The depth of 3 passes through unchanged.
    picture.GetTransform().SetLocalPosition({-460, -500, 3});
    const engine::Vector3 centre = GuiUtils::GetScreenPointOfCenteredGuiTexture(image);
    EXPECT_FLOAT_EQ(centre.x, 500);
    EXPECT_FLOAT_EQ(centre.y, 40);
    EXPECT_FLOAT_EQ(centre.z, 3);
    // The rectangle starts at the corner with the smallest coordinates, half the size from the
    // centre: 500 - 50 = 450 and 40 - 20 = 20.
    EXPECT_EQ(GuiUtils::GetScreenImageRectangle(image), (engine::Rect{450, 20, 100, 40}));

    // Labels that get shadows are made from templates, as the markers are.
    engine::Resources::Register("Test/Label", [](engine::SceneObject& root) {
        auto& text = root.AddComponent<engine::Text>();
        text.fontSize = 14;
        text.SetText("12");
    });
    engine::SceneObject& labelObject = *engine::Instantiate(*engine::Resources::Load("Test/Label"));
    auto& label = *labelObject.GetComponent<engine::Text>();
    engine::SceneObject* shadow = GuiUtils::AddShadow(labelObject);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->GetTransform().Parent(), &labelObject.GetTransform());
    EXPECT_EQ(shadow->GetTransform().LocalPosition(), (engine::Vector3{1, -1, -0.1f}));
    EXPECT_EQ(shadow->GetComponent<engine::Text>()->GetText(), "12");
    EXPECT_EQ(shadow->GetComponent<engine::Text>()->color, engine::Color::black());
    GuiUtils::ResizeGuiTextByScreen(&label, 1.2f);
    // The fraction is cut off, not rounded, which would give 38.
    EXPECT_EQ(label.fontSize, 37);  // 14 x 2.25 x 1.2 = 37.8
    // A null label must be accepted and do nothing; the check is that this call returns.
    GuiUtils::ResizeGuiTextByScreen(nullptr, 2);
}

} // namespace
} // namespace zv::test
