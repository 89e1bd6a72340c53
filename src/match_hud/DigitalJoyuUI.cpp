/*
 * Turns the touches of each frame into two driving axes and moves the knob to match. Setup
 * measures the ring in screen pixels once at start, and Update tests every touch against those
 * stored distances, so Setup has to run again if the image moves or changes size. The axes are
 * collected in locals and stored after the loop, which lets the knob code still see the previous
 * frame's values.
 */
#include "match_hud/DigitalJoyuUI.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/presentation/RectTransform.h"
#include "menu/WindowManager.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
engine::Vector2 ClampLength(engine::Vector2 v, float maxLength) {
    const float length = v.Magnitude();
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}
} // namespace

void DigitalJoyuUI::Awake() { spriteJoy = GetComponent<engine::Image>(); }

void DigitalJoyuUI::Start() { Setup(); }

void DigitalJoyuUI::Setup() {
    const engine::RectTransform* rect = spriteJoy ? spriteJoy->GetRectTransform() : nullptr;
    if (!rect) return;
    // The HUD canvas's world space is screen pixels.
    const auto corners = rect->GetWorldCorners();
    const engine::Vector2 bottomLeft{corners[0].x, corners[0].y};
    const engine::Vector2 topRight{corners[2].x, corners[2].y};
    const float d = engine::Vector2::Distance(bottomLeft, topRight);
    // The outer limit is the whole diagonal and the inner one 15 percent of it: an image of 300 by
    // 400 gives 500 and 75. Touches nearer to the centre than that are a dead zone.
    maxDistance = d;
    minDistance = d * 0.3f * 0.5f;
    sqrMaxDistance = maxDistance * maxDistance;
    sqrMinDistance = minDistance * minDistance;
    joyCenter = (bottomLeft + topRight) * 0.5f;
    // The angles are 22.5 and 67.5 degrees in radians, the borders between the eight directions.
    tan22_5 = std::tan(0.3926991f);
    tan67_5 = std::tan(1.1780972f);
}

void DigitalJoyuUI::Update() {
    if (WindowManager::IsActiveWindowGameMenuOrOptions()) {
        _axisHorizontal = 0;
        _axisVertical = 0;
        return;
    }
    const float width = spriteJoy && spriteJoy->GetRectTransform() ? spriteJoy->GetRectTransform()->GetRect().width : 0;
    float h = 0, v = 0;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        // The first touch that gives a direction wins; the knob stays where it put it.
        if (h != 0 || v != 0) break;
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) continue;
        // An image without size has no ring to touch.
        if (maxDistance <= 0 || width <= 0) continue;
        const engine::Vector2 p = touch.position;
        const float s = (p - joyCenter).SqrMagnitude();
        if (s > sqrMaxDistance || s < sqrMinDistance) continue;
        switch (PropertiesManager::JoyType()) {
            case JoyTypeEnum::Digital: {
                // The ratio of the offsets, compared without dividing: a touch level with the
                // centre has an infinite ratio and so gives the horizontal alone.
                const float dx = std::fabs(joyCenter.x - p.x);
                const float dy = std::fabs(joyCenter.y - p.y);
                // Offsets of 100 and 100 pass both tests and give a diagonal. With 100 across and
                // 30 up, 100 exceeds 12.4 but is not below 72.4, so only the horizontal axis is
                // set.
                if (dx > tan22_5 * dy) h = p.x < joyCenter.x ? -1.0f : 1.0f;
                if (dx < tan67_5 * dy) v = p.y > joyCenter.y ? 1.0f : -1.0f;
                break;
            }
            case JoyTypeEnum::Analog:
                // Half the image's width counts as full deflection. The result is not limited
                // here, so a touch further out gives more than 1.
                h = (p.x - joyCenter.x) / (width / 2);
                v = (p.y - joyCenter.y) / (width / 2);
                break;
            default: break;
        }
        if (CenterJoy) {
            // These are still the last frame's axes, so the knob is centred on the first frame of
            // a touch and follows the finger from the next one.
            if (_axisHorizontal != 0 || _axisVertical != 0)
                PlaceKnob(p);
            else
                CentreKnob();
        }
    }
    _axisHorizontal = h;
    _axisVertical = v;
    if (h == 0 && v == 0) CentreKnob();
}

void DigitalJoyuUI::PlaceKnob(engine::Vector2 touch) {
    const engine::Vector3 base = spriteJoy->GetTransform().Position();
    const float halfWidth = spriteJoy->GetRectTransform()->GetRect().width / 2;
    // The offset is doubled and then held to half the width: on an image 200 wide, 30 pixels move
    // the knob 60, and 80 pixels stop at 100.
    CenterJoy->AnchoredPosition(ClampLength(engine::Vector2{touch.x - base.x, touch.y - base.y} * 2.0f, halfWidth));
}

void DigitalJoyuUI::CentreKnob() {
    if (CenterJoy) CenterJoy->GetTransform().SetLocalPosition({0, 0, 0});
}

} // namespace zv
