/*
 * Turns touches on a screen area into a motion vector and into taps. Update walks the touches,
 * skips those held by another joystick, lets Latch take a finger inside the area and passes the
 * latched one to FollowLatched. When the finger lifts, ResolveTap judges the touch before Restart
 * frees the latch. The pad's motion adds up until it is read and emptied through the base class,
 * or until the finger rests or lifts. A tap has to be read through IsTap before the next frame
 * with touches, because Update clears it there.
 */
#include "match_hud/JoyController.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match_hud/GuiUtils.h"
#include "match_hud/PanelGameChat.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
// Shared by all pads: each Awake writes the tap distance for the current screen scale, and the
// reset hook restores 10.
struct State {
    float tapTouchOnlyMaxMoveDistance = 10;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Fast drags count for more than their pixels, slow ones just their pixels.
float DragFactor(float d) { return std::fabs(d) > 1 ? 1 + std::log10(std::fabs(d)) : 1; }

// Values inside the dead zone become 0. With normalize the rest is stretched to start from 0 at
// its edge: 0.6 with a zone of 0.2 gives 0.4 / 0.8 = 0.5. A zone of 1 or more skips the stretch,
// which would divide by zero or a negative number.
float DeadZoned(float value, float deadZone, bool normalize) {
    if (std::fabs(value) < deadZone) return 0;
    if (!normalize || deadZone >= 1) return value;
    return engine::Mathf::Sign(value) * (std::fabs(value) - deadZone) / (1 - deadZone);
}
} // namespace

float JoyController::tapTouchOnlyMaxMoveDistance() { return state.tapTouchOnlyMaxMoveDistance; }

void JoyController::Awake() {
    gui = GetComponent<engine::Image>();
    RegisterJoyToAvoidOverlaps();
    state.tapTouchOnlyMaxMoveDistance = GuiUtils::ScreenScale() * 10;
    // The HUD canvas's world space is screen pixels, so the image's world rectangle is where it
    // catches fingers.
    defaultRect = GuiScreenRect();
    if (touchPad) {
        touchZone = defaultRect;
    } else {
        guiTouchOffset = {defaultRect.width * 0.5f, defaultRect.height * 0.5f};
        guiCenter = {defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y};
        // The limits are for the image's corner, not its centre: a rectangle at x 100, 80 wide,
        // has its centre at 140 and lets the corner run from 60 to 140.
        guiBoundary.min = {defaultRect.x - guiTouchOffset.x, defaultRect.y - guiTouchOffset.y};
        guiBoundary.max = {defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y};
    }
}

void JoyController::Setup() {
    engine::Transform& t = GetTransform();
    const engine::Vector3 local = t.LocalPosition();
    t.SetLocalPosition({PropertiesManager::JoystickX() > 0 ? -400.0f : 400.0f, local.y, local.z});
}

engine::Rect JoyController::GuiScreenRect() const {
    const engine::Image* image = gui.Get();
    const engine::RectTransform* rect = image ? image->GetRectTransform() : nullptr;
    return rect ? GuiUtils::GetScreenRect(*rect) : engine::Rect{};
}

void JoyController::SetAlpha(float alpha) {
    if (engine::Image* image = gui.Get()) image->color.a = alpha;
}

bool JoyController::IsTap() {
    const bool tap = isTapTouchOnly;
    isTapTouchOnly = false;
    return tap;
}

// The tap flag and tap count are left alone, so a tap can still be read after the lift and a
// double tap can span the gap between touches.
void JoyController::Restart() {
    lastFingerId = -1;
    _position = {0, 0};
    fingerDownPos = {0, 0};
    if (touchPad && fadeGUI) SetAlpha(0.025f);
}

void JoyController::Update() {
    const auto& touches = engine::Input::Touches();
    // The window opens with the first tap and is not extended by later ones; once it has run out,
    // the count falls back to 0.
    if (tapTimeWindow > 0)
        tapTimeWindow -= engine::Time::DeltaTime();
    else
        tapCount = 0;

    if (touches.empty()) {
        Restart();
    } else {
        isTapTouchOnly = false;
        const engine::Rect screenRect = GuiScreenRect();
        for (const engine::Touch& touch : touches) {
            if (IsFingerUsedByOtherJoy(touch.fingerId)) continue;
            const bool inside = (touchPad && touchZone.Contains(touch.position)) || screenRect.Contains(touch.position);
            // The area matters only for taking the finger. After that the id alone decides, so a
            // drag that leaves the area is still followed, and another free finger landing inside
            // takes the latch over.
            if (inside && lastFingerId != touch.fingerId) Latch(touch);
            if (touch.fingerId == lastFingerId) FollowLatched(touch);
        }
    }

    if (!touchPad) {
        const engine::Rect rect = GuiScreenRect();
        // The image's shift from its rest place in half sizes: with a half width of 40, a shift of
        // 20 pixels reads 0.5. A size of zero gives 0 instead of a division by zero.
        _position = {guiTouchOffset.x != 0 ? (rect.x + guiTouchOffset.x - guiCenter.x) / guiTouchOffset.x : 0,
                     guiTouchOffset.y != 0 ? (rect.y + guiTouchOffset.y - guiCenter.y) / guiTouchOffset.y : 0};
    }
    _position = {DeadZoned(_position.x, deadZone.x, normalize), DeadZoned(_position.y, deadZone.y, normalize)};
}

void JoyController::Latch(const engine::Touch& touch) {
    if (touchPad) {
        if (fadeGUI) SetAlpha(0.15f);
        fingerDownPos = touch.position;
        fingerDownTime = engine::Time::TimeSinceStart();
    }
    lastFingerId = touch.fingerId;
    if (tapTimeWindow > 0) {
        tapCount++;
    } else {
        tapCount = 1;
        tapTimeWindow = tapTimeDelta;
    }
}

void JoyController::FollowLatched(const engine::Touch& touch) {
    // The platform's own count wins when it is higher than the one kept here.
    if (touch.tapCount > tapCount) tapCount = touch.tapCount;
    if (touchPad) {
        if (touch.phase == engine::TouchPhase::Moved) {
            // The first move after the finger came down or stood still only wakes the pad, so the
            // jump from where it landed never turns the camera.
            if (!isFingerStacionary && touch.deltaTime > 0) {
                // Scales the touch's movement from its own time span to this frame's: a 16 ms
                // frame over an 8 ms touch step doubles it. The cap is 200 / 40 = 5.
                const float k = engine::Mathf::Clamp(engine::Time::DeltaTime() / touch.deltaTime, 0.0f, TouchMoveSensitivity / 40);
                const engine::Vector2 d = touch.deltaPosition * k;
                // Added, not assigned, so motion from several frames is kept until it is read.
                // With k at 1, a drag of 10 pixels has factor 2 and adds 10 * 2 / 200 * 1.5 = 0.15
                // here, but 0.1 vertically.
                _position.x += d.x * DragFactor(d.x) / TouchMoveSensitivity * 1.5f;
                _position.y += d.y * DragFactor(d.y) / TouchMoveSensitivity;
            }
            isFingerStacionary = false;
            FingerStay = false;
        } else {
            FingerStay = true;
            _position = {0, 0};
            if (touch.deltaTime <= 0) isFingerStacionary = true;
        }
    } else {
        const engine::Vector2 p = touch.position - guiTouchOffset;
        knobPoint = {engine::Mathf::Clamp(p.x, guiBoundary.min.x, guiBoundary.max.x),
                     engine::Mathf::Clamp(p.y, guiBoundary.min.y, guiBoundary.max.y)};
    }
    // The tap is resolved before Restart, which clears the landing point that the distance is
    // measured from.
    if (touch.phase == engine::TouchPhase::Ended) ResolveTap(touch.position);
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) Restart();
}

void JoyController::ResolveTap(engine::Vector2 liftPoint) {
    // Screen y grows upwards, so the top corner has the larger y.
    const bool inNoTapArea = liftPoint.x > notTapLeftTopConer.x && liftPoint.x < notTapRightBottomConer.x &&
                             liftPoint.y > notTapRightBottomConer.y && liftPoint.y < notTapLeftTopConer.y;
    PanelGameChat* chat = PanelGameChat::Instance();
    // Leaving here reports no tap, as Update has already cleared the flag, and keeps the former
    // tap position.
    if (inNoTapArea && chat && chat->IsLockFire()) return;
    tapPosition = liftPoint;
    isTapTouchOnly = engine::Time::TimeSinceStart() - fingerDownTime < tapTouchOnlyMaxTime &&
                     engine::Vector2::Distance(fingerDownPos, liftPoint) < tapTouchOnlyMaxMoveDistance();
}

} // namespace zv
