#include "match_hud/JoyManager.h"

#include <cmath>

#include "TestMapHudFixture.h"
#include "core/AppManager.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "match_hud/DigitalJoyuUI.h"
#include "match_hud/JoyOnTouch.h"
#include "menu/PanelOptionsuUI.h"
#include "menu/WindowManager.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "profile/UserSettings.h"
#include "vehicles/RobotFixture.h"
#include "vehicles/WalkParameters.h"

namespace zv::test {
namespace {

using engine::RuntimePlatform;
using engine::Vector2;
using Kind = JoyManager::InputType;

class JoyManagerTest : public TestMapHudFixture {
protected:
    static JoyManager& Joy() { return JoyManager::Instance(); }
    static DigitalJoyuUI& Panel() { return *Gui().digitalJoy(); }
    static Vector2 JoyCentre() { return CentreOf(Panel()); }
    static bool JoyShown() { return Panel().GetGameObject().ActiveInHierarchy(); }
    static void Hold(BlasterKeyEnum button, bool held) {
        platform::ArkadeBlasterStandIn::SetButtonHeld(static_cast<int>(button), held);
    }
};

TEST_F(JoyManagerTest, SetUpChoosesTheGunControllerFirstThenTheTouchJoystickThenTheKeys) {
    struct Case { RuntimePlatform platform; bool forceJoystick; bool blaster; Kind kind; bool joyShown; };
    const Case cases[] = {
        {RuntimePlatform::Android, false, false, Kind::DigitalJoy, true},
        {RuntimePlatform::Android, false, true, Kind::Blaster, false},
        {RuntimePlatform::LinuxEditor, false, false, Kind::Keys, false},
        {RuntimePlatform::LinuxEditor, true, false, Kind::DigitalJoy, true},
        {RuntimePlatform::LinuxEditor, false, true, Kind::Blaster, false},
    };
    // All rows share one fixture, so each sets all three conditions again and takes nothing over
    // from the row before.
    for (const Case& c : cases) {
        engine::Application::SetPlatform(c.platform);
        AppManager::ForceJoystickInEditor(c.forceJoystick);
        platform::ArkadeBlasterStandIn::SetConnected(c.blaster);
        Gm().ActivateMyTankControll();
        EXPECT_EQ(Joy().usedType, c.kind) << static_cast<int>(c.kind);
        EXPECT_EQ(JoyShown(), c.joyShown) << static_cast<int>(c.kind);
        // The panel stays referenced even when the gun controller or the keys are chosen and it is
        // hidden.
        EXPECT_EQ(Joy().digitalJoyPanel.Get(), &Panel());
        // The touch-placed joystick is held only to be kept hidden.
        EXPECT_FALSE(Gui().tankJoy->GetGameObject().ActiveSelf());
    }
}

TEST_F(JoyManagerTest, GunControllerButtonsGiveWholeStepsWithForwardAndRightWinning) {
    platform::ArkadeBlasterStandIn::SetConnected(true);
    Gm().ActivateMyTankControll();
    // A finger on the hidden joystick moves nothing.
    Script({Touch(0, 0, "began", JoyCentre() + Vector2{0, 150}), Touch("1-20", 0, "stationary", JoyCentre() + Vector2{0, 150})});
    // The two directions are worked out separately: with Y, F and BACKWARD held, F wins the
    // steering (1) while BACKWARD alone decides the acceleration (-1).
    struct Case { std::vector<BlasterKeyEnum> held; float accel, steer; };
    const Case cases[] = {
        {{}, 0, 0},
        {{BlasterKeyEnum::FORWARD}, 1, 0},
        {{BlasterKeyEnum::BACKWARD}, -1, 0},
        {{BlasterKeyEnum::FORWARD, BlasterKeyEnum::BACKWARD}, 1, 0},
        {{BlasterKeyEnum::F}, 0, 1},
        {{BlasterKeyEnum::Y}, 0, -1},
        {{BlasterKeyEnum::Y, BlasterKeyEnum::F, BlasterKeyEnum::BACKWARD}, -1, 1},
    };
    for (const Case& c : cases) {
        for (BlasterKeyEnum b : c.held) Hold(b, true);
        RunFrames(2);
        EXPECT_EQ(Joy().Accel(), c.accel);
        EXPECT_EQ(Joy().Steer(), c.steer);
        // Without the release, FORWARD left from the second row would win over BACKWARD in the
        // third and give 1 instead of -1.
        for (BlasterKeyEnum b : c.held) Hold(b, false);
    }
}

TEST_F(JoyManagerTest, KeysKindReadsTheNamedAxes) {
    engine::Application::SetPlatform(RuntimePlatform::LinuxEditor);
    Gm().ActivateMyTankControll();
    // Both axes are scripted for frame 0, so the one frame run below is enough to read them.
    Script({"0 axis Vertical 0.5", "0 axis Horizontal -1"});
    RunFrames(1);
    EXPECT_FLOAT_EQ(Joy().Accel(), 0.5f);
    EXPECT_FLOAT_EQ(Joy().Steer(), -1);
}

TEST_F(JoyManagerTest, ProportionalReadingIsClampedForTheMovementModelsButNotOnThePanel) {
    PropertiesManager::JoyType(JoyTypeEnum::Analog);
    // Two half widths right of the centre, half a width down: inside the ring, beyond the image.
    const Vector2 at = JoyCentre() + Vector2{240, -60};
    Script({Touch(0, 0, "began", at), Touch("1-5", 0, "stationary", at)});
    RunFrames(3);
    // The offset is divided by the half width of 120 pixels: 240 / 120 = 2 across and -60 / 120 =
    // -0.5 down.
    EXPECT_FLOAT_EQ(Panel().axisHorizontal(), 2);
    EXPECT_FLOAT_EQ(Panel().axisVertical(), -0.5f);
    // Only the value outside -1 to 1 is cut: the panel's 2 becomes 1, while -0.5 passes unchanged.
    EXPECT_FLOAT_EQ(Joy().Steer(), 1);
    EXPECT_FLOAT_EQ(Joy().Accel(), -0.5f);
}

TEST_F(JoyManagerTest, OpenMenuWindowSilencesTheHeldJoystickAtOnceUntilItCloses) {
    const Vector2 up = JoyCentre() + Vector2{0, 150};
    // The finger stays down to frame 40 and the test runs only nine frames, so a zero reading
    // cannot come from a lifted finger.
    Script({Touch(0, 0, "began", up), Touch("1-40", 0, "stationary", up)});
    RunFrames(3);
    ASSERT_EQ(Joy().Accel(), 1);
    WindowManager::ShowWindowOptions();
    // No frame runs between opening the window and these checks, so the zeros must come from the
    // opening itself and not from the panel's next update.
    EXPECT_EQ(Joy().Accel(), 0);
    EXPECT_EQ(Joy().Steer(), 0);
    EXPECT_EQ(Panel().axisVertical(), 0);
    RunFrames(5);
    EXPECT_EQ(Joy().Accel(), 0);
    EXPECT_EQ(Panel().axisVertical(), 0);
    engine::FindObjectOfType<PanelOptionsuUI>()->GetGameObject().SetActive(false);
    // The panel reads the still-held finger again on its next frame.
    EXPECT_EQ(Joy().Accel(), 0);
    RunFrames(1);
    EXPECT_EQ(Joy().Accel(), 1);
}

TEST_F(JoyManagerTest, ControlsTakenHideTheJoystickAndKeepTheKindAndApplyHidesThemForADestroyedVehicle) {
    ASSERT_TRUE(JoyShown());
    Gm().DeactivateMyTankControll();
    EXPECT_FALSE(JoyShown());
    EXPECT_EQ(Joy().usedType, Kind::DigitalJoy);
    // Applying the settings brings the joystick back for a living vehicle even after the controls
    // were taken; below, the same call hides it once the hit points are 0.
    Joy().ApplyUserSettings();
    EXPECT_TRUE(JoyShown());
    own->CurrentHP(0);
    Joy().ApplyUserSettings();
    EXPECT_FALSE(JoyShown());
}

// A walking robot reads the movement input in its own frame.
class JoyManagerWalkerTest : public RobotFixture {};

TEST_F(JoyManagerWalkerTest, OwnWalkerWalksAndTurnsUnderTheFingerOnTheJoystick) {
    // The phone, where the digital joystick is the input.
    engine::Application::SetPlatform(RuntimePlatform::Android);
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    engine::SceneObject& obj = Place(WalkerPath(), {50, 0, 50});
    RunFrames(1);
    SetUpVehicle(obj, true);
    ASSERT_EQ(JoyManager::Instance().usedType, Kind::DigitalJoy);
    const engine::Vector3 start = obj.GetTransform().Position();
    const float startYaw = obj.GetTransform().EulerAngles().y;

    const Vector2 upRight = CentreOf(*GameGuiManager::Instance()->digitalJoy()) + Vector2{100, 100};
    Script({Touch(0, 0, "began", upRight), Touch("1-180", 0, "stationary", upRight)});
    RunFrames(180);
    auto* walker = obj.GetComponent<WalkParameters>();
    // The finger is equally far right and up, and the digital type gives a full step on both axes.
    EXPECT_EQ(walker->accelG(), 1);
    EXPECT_EQ(walker->steerG(), 1);
    EXPECT_GT(engine::Vector3::Distance(obj.GetTransform().Position(), start), 2.0f);
    // Clockwise seen from above.
    const float turned = std::fmod(obj.GetTransform().EulerAngles().y - startYaw + 360.0f, 360.0f);
    // Adding 360 before the remainder keeps the turn positive across the wrap: from 350 to 20
    // degrees gives 30. A left turn of 30 would give 330 and fail the upper bound.
    EXPECT_GT(turned, 20.0f);
    EXPECT_LT(turned, 180.0f);
}

} // namespace
} // namespace zv::test
