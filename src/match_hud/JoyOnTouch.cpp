/*
 * Places a base image and a ring where a finger lands and turns the finger's offset into a vector.
 * While the base is hidden, Update lets a touch in the zone call ActivateJoy; while it is shown, a
 * touch on the base can take the latch. UpdatePosition then follows the latched finger until it
 * lifts. The base image's enabled flag is the shown-or-hidden state, so Restart, which clears it,
 * also readies the joystick for the next landing.
 */
#include "match_hud/JoyOnTouch.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/presentation/RectTransform.h"
#include "match_hud/GuiUtils.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
// Shortens a vector that is too long and keeps its direction: (30, 40) with a limit of 25 becomes
// (15, 20).
engine::Vector2 ClampLength(engine::Vector2 v, float maxLength) {
    const float length = v.Magnitude();
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

float Width(const engine::Ref<engine::Image>& image) {
    const engine::RectTransform* rect = image ? image->GetRectTransform() : nullptr;
    return rect ? rect->GetRect().width : 0;
}
} // namespace

void JoyOnTouch::Awake() {
    gui = GetComponent<engine::Image>();
    if (!gui) {
        engine::Log::Error("JoyOnTouch object requires a valid texture!");
        GetGameObject().SetActive(false);
        return;
    }
    RegisterJoyToAvoidOverlaps();
    const engine::Vector3 at = GetTransform().Position();
    GetTransform().SetPosition({0, 0, at.z});
    touchZoneToX = static_cast<float>(engine::Screen::Width()) * 0.5f;
    // The zone reaches up to three quarters of the screen's height.
    touchZoneToY = static_cast<float>(engine::Screen::Height()) * 3 * 0.25f;
    ResizeAccordingToScreen();
    Restart();
}

void JoyOnTouch::ResizeAccordingToScreen() {
    // A height of 1560 gives scale 2 and a radius of 2 * 100 * 0.8 = 160 pixels. The limits on the
    // scale keep the radius between 40 and 240.
    JoyRadius = engine::Mathf::Clamp(static_cast<float>(engine::Screen::Height()) / BaseSreenHeight, 0.5f, 3.0f) * JoySize * 0.8f;
}

void JoyOnTouch::Activate() {
    GetGameObject().SetActive(true);
    Restart();
}

void JoyOnTouch::DeActivate() {
    GetGameObject().SetActive(false);
    Restart();
}

bool JoyOnTouch::IsActiveJoy() const { return gui && gui->Enabled(); }

bool JoyOnTouch::IsTouchInTouchZone(engine::Vector2 point) const {
    if (point.y >= touchZoneToY) return false;
    // Below 1 the setting means the left half, otherwise the right; a point exactly on the middle
    // line belongs to neither.
    return PropertiesManager::JoystickX() < 1 ? point.x < touchZoneToX : point.x > touchZoneToX;
}

void JoyOnTouch::Restart() {
    lastFingerId = -1;
    _position = {0, 0};
    if (gui) gui->SetEnabled(false);
    if (joyRing) joyRing->SetEnabled(false);
}

void JoyOnTouch::ActivateJoy(engine::Vector2 point) {
    if (gui) gui->SetEnabled(true);
    if (joyRing) joyRing->SetEnabled(true);
    const float z = GetTransform().Position().z;
    GetTransform().SetPosition({point.x, point.y, z});
    // Set before UpdatePosition, which measures from it, so the output starts at zero.
    guiCenter = point;
    UpdatePosition(point);
}

void JoyOnTouch::UpdatePosition(engine::Vector2 point) {
    const engine::Vector2 offset = point - guiCenter;
    _position = JoyRadius > 0 ? ClampLength(offset, JoyRadius) / JoyRadius : engine::Vector2{};
    // The ring's travel depends on the image widths, not on JoyRadius: a base of 200 and a ring of
    // 80 allow 100 - 40 = 60, which keeps the ring's edge within the base.
    if (engine::RectTransform* ring = joyRing ? joyRing->GetRectTransform() : nullptr)
        ring->AnchoredPosition(ClampLength(offset, Width(gui) / 2 - Width(joyRing) / 2));
}

void JoyOnTouch::Update() {
    const auto& touches = engine::Input::Touches();
    if (touches.empty()) {
        Restart();
        return;
    }
    for (const engine::Touch& touch : touches) {
        if (IsFingerUsedByOtherJoy(touch.fingerId)) continue;
        if (IsActiveJoy()) {
            const engine::RectTransform* rect = gui->GetRectTransform();
            if (rect && lastFingerId != touch.fingerId && GuiUtils::GetScreenRect(*rect).Contains(touch.position))
                lastFingerId = touch.fingerId;
        } else if (IsTouchInTouchZone(touch.position)) {
            ActivateJoy(touch.position);
            lastFingerId = touch.fingerId;
        }
        if (touch.fingerId == lastFingerId) {
            UpdatePosition(touch.position);
            if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) Restart();
        }
    }
}

} // namespace zv
