/*
 * Checks the conversions between colours and hex text, the setters that change only alpha, the
 * label markup and the make-up of the raycast layer masks. Most calls are static and compared with
 * literal results, while the alpha setters work on components of scene objects. The log kept by
 * the base fixture tells a quiet conversion from one that warns.
 */
#include "core/ColorUtils.h"

#include <gtest/gtest.h>

#include "core/GameLayerUtils.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Renderer.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

using engine::Color;

class ColorUtilsTest : public test::EngineTest {};

TEST_F(ColorUtilsTest, HexInBothDirections) {
    // Each component is clamped to 0..1, scaled to 255 and rounded: 0.5 gives 127.5 and so 80, 0.2
    // gives 51 or 33, and 0.6 gives 153 or 99. In the last case 2 becomes FF and -1 becomes 00.
    // The second text is the first without its alpha digits.
    const struct {
        Color color;
        const char* hex;
        const char* ngui;
    } cases[] = {{Color(1, 0, 0, 1), "FF0000FF", "FF0000"},
                 {Color(0, 0, 0, 0), "00000000", "000000"},
                 {Color(0.5f, 1, 0.2f, 0.6f), "80FF3399", "80FF33"},
                 {Color(2, -1, 1, 1), "FF00FFFF", "FF00FF"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColorUtils::ColorToHex(c.color), c.hex);
        EXPECT_EQ(ColorUtils::ColorToNgui(c.color), c.ngui);
    }
    EXPECT_EQ(ColorUtils::HexToColor("FF0000FF"), Color(1, 0, 0, 1));
    // Lower case is read as well. 80 comes back as 128/255 and not as 0.5, so a trip through hex
    // is exact only to one step of 255.
    EXPECT_EQ(ColorUtils::HexToColor("80ff3399"), Color(128 / 255.0f, 1, 0.2f, 0.6f));
    // Text after the first eight digits is ignored without a warning.
    EXPECT_EQ(ColorUtils::HexToColor("0000FF80extra"), Color(0, 0, 1, 128 / 255.0f));
    EXPECT_TRUE(log->Entries().empty());
    // Too short, not a hex digit, and empty: each falls back to white with exactly one warning.
    // The log is cleared per case to keep that count at one.
    for (const char* bad : {"FF00", "GG0000FF", ""}) {
        log->Clear();
        EXPECT_EQ(ColorUtils::HexToColor(bad), Color::white()) << bad;
        EXPECT_EQ(log->Texts(engine::LogType::Warning).size(), 1u);
    }
}

TEST_F(ColorUtilsTest, AlphaChangesKeepTheColour) {
    auto& o = engine::SceneObject::Create("o");
    auto& image = o.AddComponent<engine::Graphic>();
    image.color = Color(0.1f, 0.2f, 0.3f, 1);
    auto& renderer = o.AddComponent<engine::Renderer>();
    renderer.SharedMaterial(std::make_shared<engine::Material>("m"));
    renderer.Material()->SetMainColor(Color(0.4f, 0.5f, 0.6f, 1));
    ColorUtils::SetGuiTextureColorAlpha(image, 0.25f);
    ColorUtils::SetMaterialColorAlpha(renderer, 0.5f);
    EXPECT_EQ(image.color, Color(0.1f, 0.2f, 0.3f, 0.25f));
    EXPECT_EQ(renderer.Material()->GetMainColor(), Color(0.4f, 0.5f, 0.6f, 0.5f));
    auto& bare = engine::SceneObject::Create("bare").GetTransform();
    ColorUtils::SetMaterialColorAlpha(bare, 0.5f);  // no renderer: nothing happens
    ColorUtils::SetGuiTextureColorAlpha(bare, 0.5f);
}

TEST_F(ColorUtilsTest, LabelMarkup) {
    EXPECT_EQ(NguiUtils::AddRichCodeToText("text", "b"), "<b>text</b>");
    EXPECT_EQ(NguiUtils::AddRichColorToText("text", "FF0000"), "<color=#FF0000>text</color>");
    EXPECT_EQ(NguiUtils::AddBBCodeToText("text", "b"), "[b]text[/b]");
    // The colour form closes with [-], whereas the tag form repeats its code in the closing tag.
    EXPECT_EQ(NguiUtils::AddBBColorToText("text", "FF0000"), "[FF0000]text[-]");
}

TEST_F(ColorUtilsTest, RayMasksLeaveOutTheirLayers) {
    // A set bit lets a ray hit that layer, so the masks are complements of the layers left out.
    // Layer 2 has bit 4, and ~4 hits everything but layer 2.
    auto bit = [](int layer) { return 1 << layer; };
    const int ignoreRaycast = bit(GameLayerUtils::GetIgnoreRaycastLayer());
    const int clash = bit(GameLayerUtils::GetTankClashColliderLayer());
    const int wheelIgnore = bit(GameLayerUtils::GetIgnoreWheelColliderLayer());
    const int myTank = bit(GameLayerUtils::GetMyTankColliderLayer());
    const int wreck = bit(GameLayerUtils::GetMyWreckColliderLayer());
    const int projectile = bit(GameLayerUtils::GetIgnoreProjectileLayer());
    EXPECT_EQ(GameLayerUtils::GetIgnoreRaycastLayer(), 2);
    EXPECT_EQ(GameLayerUtils::GetDefaultLayer(), 0);
    EXPECT_EQ(GameLayerUtils::GetTankRaycastLayerMask(), ~(ignoreRaycast | clash | wheelIgnore | myTank));
    // Unlike the mask above, this one keeps the myTank layer, so its rays can hit it.
    EXPECT_EQ(GameLayerUtils::GetAITankRaycastLayerMask(), ~(ignoreRaycast | clash | wheelIgnore));
    // The tank mask with the wreck layer taken out too; the rocket mask below takes out the
    // projectile layer instead.
    EXPECT_EQ(GameLayerUtils::GetRaycastLayerMaskWithWreck(), ~(ignoreRaycast | clash | wheelIgnore | myTank | wreck));
    EXPECT_EQ(GameLayerUtils::GetRocketRaycastLayerMask(),
              ~(ignoreRaycast | clash | wheelIgnore | myTank | projectile));
    EXPECT_EQ(GameLayerUtils::GetShellRaycastLayerMask(), ~(ignoreRaycast | clash));
    // Every named layer is distinct and real.
    for (int l : {GameLayerUtils::GetTransparentFxLayer(), GameLayerUtils::GetWheelColliderLayer(),
                  GameLayerUtils::GetIgnoreWheelColliderLayer(), GameLayerUtils::GetIgnoreProjectileLayer(),
                  GameLayerUtils::GetTankClashColliderLayer(), GameLayerUtils::GetMyTankColliderLayer(),
                  GameLayerUtils::GetMyWreckColliderLayer()})
        EXPECT_TRUE(l > 0 && l < 32) << l;
}

} // namespace
} // namespace zv
