#include "engine/Settings.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/Application.h"

using namespace zv::engine;

namespace {
using SettingsTest = zv::test::EngineTest;

// The screen size is held parsed for the frame; it must follow every way the table changes.
TEST_F(SettingsTest, ScreenSizeFollowsTheTableThroughSetAndReset) {
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
    ASSERT_TRUE(Settings::Set("screen-width", "800"));
    ASSERT_TRUE(Settings::Set("screen-height", "600"));
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
    EXPECT_EQ(Settings::GetInt("screen-width"), 800);
    Settings::Set("screen-width", "wide");
    EXPECT_EQ(Screen::Width(), Settings::GetInt("screen-width"));
    Settings::ResetAll();
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
}
} // namespace

namespace {
// A ranged setting keeps its value when refused, and the refusal names the range.
TEST_F(SettingsTest, RangedSettingRefusesAValueOutsideItsRangeAndKeepsItsValue) {
    struct Case {
        const char* value;
        bool taken;
    } cases[] = {{"1", true}, {"100", true}, {"0", false}, {"101", false}, {"1000", false},
                 {"abc", false}, {"", false}, {"4.5", false}, {"99999999999999999999", false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Settings::Set("pace", "7"));
        EXPECT_EQ(Settings::Set("pace", c.value), c.taken) << c.value;
        EXPECT_EQ(Settings::Get("pace"), c.taken ? c.value : "7") << c.value;
        EXPECT_EQ(Settings::Refusal("pace", c.value).empty(), c.taken) << c.value;
    }
    EXPECT_EQ(Settings::Refusal("match-seconds", "abc"), "match-seconds takes a whole number from 60 to 3600, not 'abc'");
    EXPECT_FALSE(Settings::Set("match-seconds", "59"));
    EXPECT_TRUE(Settings::Set("match-seconds", "3600"));
    // A setting without a range takes any text.
    EXPECT_TRUE(Settings::Refusal("backend-url", "anything").empty());
    EXPECT_EQ(Settings::Refusal("nosuch", "1"), "unknown setting 'nosuch'");
}
} // namespace
