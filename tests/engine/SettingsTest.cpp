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
