/*
 * Checks the tier-to-numeral conversion and the label text built from it for a vehicle id.
 */
#include "menu/TierInfouUI.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv::test {
namespace {

TEST(TierInfouUITest, TiersOneToElevenAreRomanNumeralsOthersEmpty) {
    // The index is the tier; the empty entries at 0 and 12 sit just outside the valid range of 1
    // to 11.
    const char* expected[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", ""};
    for (int tier = 0; tier <= 12; ++tier) EXPECT_EQ(TierInfouUI::ConvertToRomeNumber(tier), expected[tier]) << tier;
    EXPECT_EQ(TierInfouUI::ConvertToRomeNumber(-1), "");
}

class TierLabelTest : public EngineTest {};

TEST_F(TierLabelTest, LabelShowsThePrefixAndTheNumeralAndKeepsItsTextForAnUnknownVehicle) {
    auto& obj = engine().CreateObject("Tier");
    auto& tier = obj.AddComponent<TierInfouUI>();
    tier.lblTier = &obj.AddComponent<engine::Text>();
    struct Case {
        int tankId;
        const char* text;
    } cases[] = {{10104, "Tier IV"}, {10210, "Tier X"}, {12345, "Tier X"}};
    // Order matters: 12345 matches no tier and must leave the label as 10210 set it, hence the
    // second "Tier X".
    for (const Case& c : cases) {
        tier.ActivateTierNumber(c.tankId);
        EXPECT_EQ(tier.lblTier->GetText(), c.text) << c.tankId;
    }
}

} // namespace
} // namespace zv::test
