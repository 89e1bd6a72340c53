#include "match_hud/JoyController.h"

#include <cmath>

#include "TestMapHudFixture.h"
#include "engine/Input.h"
#include "match_hud/JoyOnTouch.h"
#include "match_hud/Shooting.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

using engine::Vector2;

// The camera touch pad on the right of the screen and the tap detector, which overlaps it.
class JoyControllerTest : public TestMapHudFixture {
protected:
    // The camera takes the pad's motion every frame; here the test takes it.
    void SetUp() override {
        TestMapHudFixture::SetUp();
        Cam().SetEnabled(false);
    }
    static JoyController& Pad() { return *Gui().cameraTouchPad; }
    static JoyController& Taps() { return *Gui().GetShooting()->joy; }
    static void ShowTapArea() {
        PropertiesManager::FireType(FireTypeEnum::Tap);
        Gm().ActivateMyTankControll();
        // The tap detector alone: tap-to-fire would take its taps.
        Gui().GetShooting()->SetEnabled(false);
    }
    // Only the pad.
    static constexpr Vector2 padOnly{1700, 300};
    // Only the tap area.
    static constexpr Vector2 tapOnly{700, 900};
    // Both.
    static constexpr Vector2 both{1100, 800};
};

TEST_F(JoyControllerTest, PadSitsAwayFromTheDrivingJoystick) {
    EXPECT_EQ(Pad().GetTransform().LocalPosition().x, 400);
    PropertiesManager::JoystickX(300);
    Pad().Setup();
    EXPECT_EQ(Pad().GetTransform().LocalPosition().x, -400);
}

TEST_F(JoyControllerTest, DragGathersIntoAMotionFromTheSecondMoveOnAndAStillFingerGivesNone) {
    const Vector2 p = padOnly;
    Script({Touch(0, 0, "began", p), Touch(1, 0, "moved", p + Vector2{10, 0}), Touch(2, 0, "moved", p + Vector2{20, 0}),
            Touch(3, 0, "moved", p + Vector2{20, 10}), Touch(4, 0, "stationary", p + Vector2{20, 10}),
            Touch(5, 0, "moved", p + Vector2{120, 10}), Touch(6, 0, "ended", p + Vector2{120, 10}),
            Touch(7, 0, "began", p), Touch(8, 0, "moved", p + Vector2{10, 0}), Touch(9, 0, "moved", p + Vector2{20, 0})});
    std::vector<Vector2> taken;
    for (int i = 0; i < 10; ++i) {
        RunFrames(1);
        taken.push_back(Pad().GetAndNullPosition());
    }
    EXPECT_EQ(taken[0], Vector2());
    EXPECT_EQ(taken[1], Vector2());  // the first move only wakes the pad
    // Ten pixels count twice (1 + log10 10), horizontally by 1.5 / 200, vertically by 1 / 200.
    EXPECT_FLOAT_EQ(taken[2].x, 10 * 2 * 1.5f / 200);
    EXPECT_FLOAT_EQ(taken[2].y, 0);
    EXPECT_FLOAT_EQ(taken[3].y, 10 * 2 / 200.0f);
    EXPECT_EQ(taken[4], Vector2());
    // A hundred pixels count three times.
    EXPECT_FLOAT_EQ(taken[5].x, 100 * 3 * 1.5f / 200);
    // The next finger down starts asleep again.
    EXPECT_EQ(taken[8], Vector2());
    EXPECT_FLOAT_EQ(taken[9].x, 10 * 2 * 1.5f / 200);
}

TEST_F(JoyControllerTest, TouchWithoutFrameTimeAddsNoMotion) {
    const Vector2 p = padOnly;
    Script({Touch(0, 0, "began", p), Touch(1, 0, "moved", p + Vector2{10, 0})});
    RunFrames(2);
    engine::Touch still;
    still.fingerId = 0;
    still.phase = engine::TouchPhase::Moved;
    still.position = p + Vector2{30, 0};
    still.deltaPosition = {20, 0};
    still.deltaTime = 0;
    engine::Input::InjectTouch(still);
    RunFrames(1);
    EXPECT_EQ(Pad().Position(), Vector2());
    EXPECT_EQ(Pad().lastFingerId, 0);
}

TEST_F(JoyControllerTest, FingerLatchedByOneTouchControlIsIgnoredByTheOthers) {
    ShowTapArea();
    // Finger 0 lands on the pad alone and slides into the tap area; finger 1 the reverse.
    Script({Touch(0, 0, "began", padOnly), Touch(0, 1, "began", tapOnly), Touch(1, 0, "moved", both),
            Touch(1, 1, "moved", both + Vector2{5, 5}), Touch("2-3", 0, "stationary", both),
            Touch("2-3", 1, "stationary", both + Vector2{5, 5}), Touch(4, 1, "ended", both + Vector2{5, 5}),
            Touch(4, 0, "stationary", both)});
    RunFrames(4);
    EXPECT_EQ(Pad().lastFingerId, 0);
    EXPECT_EQ(Taps().lastFingerId, 1);
    RunFrames(1);
    EXPECT_EQ(Pad().lastFingerId, 0);
    EXPECT_EQ(Taps().lastFingerId, -1);

    // The touch-placed joystick, shown, leaves alone a finger the pad holds and the pad one it holds.
    Gui().ActivateAnalogJoy();
    JoyOnTouch& placed = *Gui().tankJoy;
    const Vector2 lowLeft{300, 300}, lowMiddle{900, 300};
    Script({Touch(0, 2, "began", padOnly), Touch(1, 2, "moved", lowMiddle), Touch("2-4", 2, "stationary", lowMiddle),
            Touch(2, 3, "began", lowLeft), Touch(3, 3, "moved", lowMiddle + Vector2{0, 40}),
            Touch(4, 3, "stationary", lowMiddle + Vector2{0, 40})});
    RunFrames(2);
    EXPECT_FALSE(placed.IsActiveJoy());
    RunFrames(3);
    EXPECT_EQ(Pad().lastFingerId, 2);
    EXPECT_EQ(placed.lastFingerId, 3);
    EXPECT_TRUE(placed.IsActiveJoy());
}

TEST_F(JoyControllerTest, TwoFingersInsideThePadTakeTheLatchInTurnEveryFrame) {
    const Vector2 a = padOnly, b = padOnly + Vector2{0, 200};
    Script({Touch(0, 0, "began", a), Touch(0, 1, "began", b), Touch("1-2", 0, "stationary", a),
            Touch("1-2", 1, "stationary", b)});
    RunFrames(1);
    EXPECT_EQ(Pad().lastFingerId, 1);
    EXPECT_EQ(Pad().fingerDownPos, b);
    EXPECT_EQ(Pad().tapCount, 2);
    const float first = Pad().fingerDownTime;
    RunFrames(1);
    // The earlier finger took it back and the later one again: two more touch-downs.
    EXPECT_EQ(Pad().lastFingerId, 1);
    EXPECT_EQ(Pad().tapCount, 4);
    EXPECT_GT(Pad().fingerDownTime, first);
}

TEST_F(JoyControllerTest, TapIsReportedOnceAtTheLiftPoint) {
    ShowTapArea();
    Script({Touch(0, 0, "began", tapOnly), Touch(3, 0, "ended", tapOnly + Vector2{4, 0})});
    RunFrames(4);
    EXPECT_TRUE(Taps().IsTap());
    EXPECT_FALSE(Taps().IsTap());
    EXPECT_EQ(Taps().GetTapPosition(), (tapOnly + Vector2{4, 0}));
}

TEST_F(JoyControllerTest, RegistryHoldsHandlesAndIsDroppedAtTheEndOfAMatch) {
    // A pad destroyed with its scene neither blocks fingers nor is reached again.
    engine::SceneObject& extra = engine::SceneObject::Create("ExtraPad");
    extra.AddComponent<engine::Image>();
    JoyController& gone = extra.AddComponent<JoyController>();
    gone.lastFingerId = 7;
    EXPECT_TRUE(Pad().IsFingerUsedByOtherJoy(7));
    engine::Destroy(&extra);
    RunFrames(1);
    EXPECT_FALSE(Pad().IsFingerUsedByOtherJoy(7));

    Script({Touch(0, 0, "began", padOnly), Touch(1, 0, "stationary", padOnly)});
    RunFrames(1);
    ASSERT_EQ(Pad().lastFingerId, 0);
    EXPECT_TRUE(Gui().tankJoy->IsFingerUsedByOtherJoy(0));
    Gm().CleanOnGameOver();
    EXPECT_FALSE(Gui().tankJoy->IsFingerUsedByOtherJoy(0));
}

TEST_F(JoyControllerTest, HiddenPadLetsGoOfItsFinger) {
    Script({Touch(0, 0, "began", padOnly), Touch(1, 0, "stationary", padOnly)});
    RunFrames(1);
    ASSERT_TRUE(Gui().tankJoy->IsFingerUsedByOtherJoy(0));
    Pad().GetGameObject().SetActive(false);
    EXPECT_FALSE(Gui().tankJoy->IsFingerUsedByOtherJoy(0));
}

TEST_F(JoyControllerTest, TouchPlacedJoystickAppearsUnderTheFingerInItsZoneAndHidesWhenItLifts) {
    Gui().ActivateAnalogJoy();
    JoyOnTouch& placed = *Gui().tankJoy;
    EXPECT_FALSE(placed.IsActiveJoy());
    // 1080 / 780 of the 80 % of 100 pixels.
    EXPECT_FLOAT_EQ(placed.JoyRadius, 1080.0f / 780 * 100 * 0.8f);
    const Vector2 down{300, 300};
    Script({Touch(0, 0, "began", {1200, 300}), Touch(1, 0, "ended", {1200, 300}),  // right half: not its zone
            Touch(2, 1, "began", down), Touch(3, 1, "moved", down + Vector2{0, 40}),
            Touch(4, 1, "moved", down + Vector2{300, 0}), Touch(5, 1, "ended", down + Vector2{300, 0})});
    RunFrames(2);
    EXPECT_FALSE(placed.IsActiveJoy());
    RunFrames(1);
    ASSERT_TRUE(placed.IsActiveJoy());
    EXPECT_EQ(placed.GetTransform().Position().x, down.x);
    RunFrames(1);
    EXPECT_FLOAT_EQ(placed.Position().y, 40 / placed.JoyRadius);
    // The ring stays inside the base: half of 200 less half of 100.
    EXPECT_FLOAT_EQ(placed.joyRing->GetRectTransform()->AnchoredPosition().y, 40);
    RunFrames(1);
    EXPECT_FLOAT_EQ(placed.Position().x, 1);
    EXPECT_FLOAT_EQ(placed.joyRing->GetRectTransform()->AnchoredPosition().x, 50);
    RunFrames(1);
    EXPECT_FALSE(placed.IsActiveJoy());
    EXPECT_EQ(placed.lastFingerId, -1);
}

TEST_F(JoyControllerTest, TouchPlacedJoystickWithoutAnImageSwitchesItselfOff) {
    engine::SceneObject& obj = engine::SceneObject::Create("BareJoystick");
    obj.AddComponent<JoyOnTouch>();
    EXPECT_TRUE(log->ContainsSubstring("JoyOnTouch object requires a valid texture!"));
    EXPECT_FALSE(obj.ActiveSelf());
}

TEST_F(JoyControllerTest, FixedStickKeepsItsKnobPointInsideItsBoundary) {
    Pad().GetGameObject().SetActive(false);
    engine::SceneObject& obj = engine::SceneObject::Create("Stick");
    obj.SetActive(false);
    obj.GetTransform().SetParent(&Gui().GetTransform(), false);
    obj.AddComponent<engine::RectTransform>().SizeDelta({100, 100});
    obj.AddComponent<engine::Image>();
    JoyController& stick = obj.AddComponent<JoyController>();
    stick.touchPad = false;
    obj.SetActive(true);  // wakes as a fixed stick over (910, 490)-(1010, 590)
    Script({Touch(0, 4, "began", {960, 540}), Touch(1, 4, "moved", {1300, 560})});
    RunFrames(1);
    EXPECT_EQ(stick.lastFingerId, 4);
    EXPECT_EQ(stick.knobPoint, (Vector2{910, 490}));
    RunFrames(1);
    // Its finger is followed outside the stick, the point held at the boundary.
    EXPECT_EQ(stick.knobPoint, (Vector2{960, 510}));
}

} // namespace
} // namespace zv::test
