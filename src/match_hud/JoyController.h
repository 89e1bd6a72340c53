#pragma once

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"
#include "match_hud/Joy.h"

namespace zv::engine {
struct Touch;
}

namespace zv {

// Limits of a fixed stick's knob.
struct Boundary {
    engine::Vector2 min;
    engine::Vector2 max;
};

// A touch area that latches one finger: the camera touch pad, whose drags gather into a motion the
// camera takes every frame, and the tap detector of tap-to-fire, which reports short, nearly
// motionless touches. Both run in touch-pad mode; the fixed-stick mode only computes its knob point.
class JoyController : public Joy {
public:
    static constexpr float TouchMoveSensitivity = 200;
    static constexpr float tapTouchOnlyMaxTime = 0.35f;
    static constexpr float tapTimeDelta = 0.3f;
    // Pixels a tap may travel; scaled with the screen when a pad is made.
    static float tapTouchOnlyMaxMoveDistance();

    // Template values.
    bool touchPad = true;
    bool fadeGUI = false;
    engine::Vector2 deadZone;
    bool normalize = false;

    int tapCount = -1;
    engine::Rect touchZone;
    float tapTimeWindow = 0;
    engine::Vector2 fingerDownPos;
    float fingerDownTime = 0;
    float firstDeltaTime = 0;
    engine::Ref<engine::Image> gui;
    engine::Rect defaultRect;
    Boundary guiBoundary;
    engine::Vector2 guiTouchOffset;
    engine::Vector2 guiCenter;
    bool isFingerStacionary = true;
    bool FingerStay = true;
    engine::Vector2 LastStacionaryPosition;
    bool isTapTouchOnly = false;
    engine::Vector2 tapPosition;
    // Fixed-stick mode: where the latched finger puts the knob, kept inside `guiBoundary`.
    engine::Vector2 knobPoint;

    // The no-tap rectangle (the quick-chat buttons), in screen pixels.
    engine::Vector2 notTapLeftTopConer;
    engine::Vector2 notTapRightBottomConer;

    // Puts the pad on the side away from the driving joystick.
    void Setup();
    void Restart() override;
    // Each tap is reported once.
    bool IsTap();
    engine::Vector2 GetTapPosition() const { return tapPosition; }

    void Awake() override;
    void Update() override;

private:
    void Latch(const engine::Touch& touch);
    void FollowLatched(const engine::Touch& touch);
    void ResolveTap(engine::Vector2 liftPoint);
    void SetAlpha(float alpha);
    engine::Rect GuiScreenRect() const;
};

} // namespace zv
