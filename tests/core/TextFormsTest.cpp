/*
 * Checks that fixed decimals are written with a point even while the process locale uses a comma.
 */
#include "core/TextForms.h"

#include <gtest/gtest.h>

#include "CommaNumericLocale.h"

namespace zv::test {
namespace {

TEST(TextFormsTest, FixedDecimalsWriteAPointWhateverTheProcessLocale) {
    CommaNumericLocale comma;
    // Without a comma locale the test would pass without proving anything, so it stops here.
    ASSERT_TRUE(comma.Active()) << "no comma locale on this machine: scripts/setup generates de_DE.UTF-8";
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {100.5, 2, "100.50"}, {0.125, 2, "0.13"}, {-2.5, 1, "-2.5"}, {-0.001, 2, "0.00"},
        {1234567.891, 3, "1234567.891"}, {7, 0, "7"}, {2.5, 0, "3"}, {0.05, -1, "0"},
    };
    // Ties round away from zero (0.125 to 0.13), a result of zero loses its minus sign, and
    // negative decimals count as none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(TextForms::Fixed(c.value, c.decimals), c.expected);
    }
}

} // namespace
} // namespace zv::test
