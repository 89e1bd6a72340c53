#include "menu/TierInfouUI.h"

#include <gtest/gtest.h>

namespace zv::test {
namespace {

TEST(TierInfouUITest, TiersOneToElevenAreRomanNumeralsOthersEmpty) {
    const char* expected[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", ""};
    for (int tier = 0; tier <= 12; ++tier) EXPECT_EQ(TierInfouUI::ConvertToRomeNumber(tier), expected[tier]) << tier;
    EXPECT_EQ(TierInfouUI::ConvertToRomeNumber(-1), "");
}

} // namespace
} // namespace zv::test
