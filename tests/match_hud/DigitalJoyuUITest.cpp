/*
 * Checks the on-screen joystick from finger to driving input: scripted touches around the measured
 * centre become an axis pair, which JoyManager hands on as Steer and Accel. Setup measures the
 * centre and two radii from the image, and a digital reading needs a finger between the two.
 * Whoever moves or resizes the image must have it measured again before touches are read.
 */
#include "match_hud/DigitalJoyuUI.h"

#include <cmath>

#include "TestMapHudFixture.h"
#include "match_hud/JoyManager.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

using engine::Vector2;

class DigitalJoyuUITest : public TestMapHudFixture {
protected:
    static DigitalJoyuUI& Joy() { return *Gui().digitalJoy(); }
    static Vector2 Centre() { return Joy().joyCenter; }
    // One finger held at an offset from the centre for a few frames.
    void HoldAt(Vector2 offset) {
        // The touch covers frames 0 to 2, the three that are run here, so one more frame finds no
        // finger.
        Script({Touch(0, 0, "began", Centre() + offset), Touch("1-2", 0, "stationary", Centre() + offset)});
        RunFrames(3);
    }
};

TEST_F(DigitalJoyuUITest, RingIsMeasuredFromTheImageWhereTheSavedLayoutPutIt) {
    // The 240-pixel image at the default joystick place, the screen's centre being (960, 540).
    EXPECT_FLOAT_EQ(Centre().x, 960 - 674);
    EXPECT_FLOAT_EQ(Centre().y, 540 - 364);
    // For 240 pixels the outer radius is about 339.4 and the inner one, 0.15 of it, about 50.9.
    EXPECT_NEAR(Joy().maxDistance, 240 * std::sqrt(2.0f), 1e-3);
    EXPECT_NEAR(Joy().minDistance, 0.15f * 240 * std::sqrt(2.0f), 1e-3);
    PropertiesManager::JoystickX(-300);
    // The new place takes effect through this call, which moves the centre to 960 - 300 = 660.
    Gui().gameNguiController->SetupDigitalJoy();
    EXPECT_FLOAT_EQ(Centre().x, 960 - 300);
}

// 10 degrees off an axis still reads as that axis, 30 degrees off as the diagonal. The last two
// rows lie just outside the ring: (30, 30) is about 42.4 from the centre, under 50.9, and 345 is
// over 339.4.
TEST_F(DigitalJoyuUITest, DigitalReadingGivesEightDirections) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    const float tenDegrees = 10 * 3.14159265f / 180;
    struct Case { const char* where; Vector2 offset; float h, v; };
    const Case cases[] = {
        {"straight up", {0, 150}, 0, 1},
        {"45 degrees up right", {100, 100}, 1, 1},
        {"10 degrees below the horizontal, left", {-150 * std::cos(tenDegrees), -150 * std::sin(tenDegrees)}, -1, 0},
        {"level with the centre, right", {150, 0}, 1, 0},
        {"30 degrees right of straight down", {75, -130}, 1, -1},
        {"inside the inner ring", {30, 30}, 0, 0},
        {"beyond the outer ring", {0, 345}, 0, 0},
    };
    for (const Case& c : cases) {
        HoldAt(c.offset);
        EXPECT_EQ(Joy().axisHorizontal(), c.h) << c.where;
        EXPECT_EQ(Joy().axisVertical(), c.v) << c.where;
        EXPECT_EQ(JoyManager::Instance().Steer(), c.h) << c.where;
        EXPECT_EQ(JoyManager::Instance().Accel(), c.v) << c.where;
        RunFrames(1);  // no touch: back to rest
        EXPECT_EQ(Joy().axisVertical(), 0) << c.where;
    }
}

TEST_F(DigitalJoyuUITest, AnalogReadingIsProportionalToHalfTheImageWidth) {
    PropertiesManager::JoyType(JoyTypeEnum::Analog);
    // Half the width is 120, so 60 / 120 = 0.5 and -90 / 120 = -0.75.
    HoldAt({60, -90});
    EXPECT_FLOAT_EQ(Joy().axisHorizontal(), 0.5f);
    EXPECT_FLOAT_EQ(Joy().axisVertical(), -0.75f);
    EXPECT_FLOAT_EQ(JoyManager::Instance().Steer(), 0.5f);
}

TEST_F(DigitalJoyuUITest, FirstTouchInTheListThatGivesADirectionWinsAndTheKnobFollowsIt) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    // The inner finger is about 14 pixels from the centre, too close to give a direction, so the
    // reading passes on to the second finger; the third, pointing down, must not override it.
    const Vector2 inner = Centre() + Vector2{10, 10}, up = Centre() + Vector2{0, 100}, down = Centre() + Vector2{0, -100};
    Script({Touch(0, 0, "began", inner), Touch(0, 1, "began", up), Touch(0, 2, "began", down),
            Touch("1-3", 0, "stationary", inner), Touch("1-3", 1, "stationary", up), Touch("1-3", 2, "stationary", down)});
    RunFrames(1);
    EXPECT_EQ(Joy().axisVertical(), 1);
    // The knob moves from the second frame of a reading, toward the finger, at most half the image away.
    RunFrames(1);
    const engine::Vector2 knob = Joy().CenterJoy->AnchoredPosition();
    EXPECT_FLOAT_EQ(knob.x, 0);
    EXPECT_FLOAT_EQ(knob.y, 120);
    RunFrames(3);
    EXPECT_EQ(Joy().axisVertical(), 0);
    EXPECT_EQ(Joy().CenterJoy->GetTransform().LocalPosition(), engine::Vector3::zero());
}

// With no size both radii and the half width are 0. A finger right on the centre is the hard case:
// an analog 0 / 0 would be NaN, which fails the comparison with 0.
TEST_F(DigitalJoyuUITest, ImageWithoutSizeAcceptsNoFinger) {
    Joy().spriteJoy->GetRectTransform()->SizeDelta({0, 0});
    Joy().Setup();
    for (JoyTypeEnum type : {JoyTypeEnum::Digital, JoyTypeEnum::Analog}) {
        PropertiesManager::JoyType(type);
        HoldAt({0, 0});
        EXPECT_EQ(Joy().axisHorizontal(), 0);
        EXPECT_EQ(Joy().axisVertical(), 0);
    }
}

} // namespace
} // namespace zv::test
