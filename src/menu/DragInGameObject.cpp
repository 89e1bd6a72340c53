/*
 * Moves a layout control after the pointer in physics steps and holds it within its indicator's
 * rectangle. Each step reads the press, updates the pointer target, handles the release, moves the
 * control and finally clamps it. touched_me lasts while the control is held, whereas first_touch
 * stays set after the release until InGameObjectsEditor clears it.
 */
#include "menu/DragInGameObject.h"

#include <algorithm>
#include <string>

#include "core/HVDebug.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "menu/MenuManager.h"

namespace zv {

namespace {
// Without a RectTransform the size counts as zero, which Bound accepts.
engine::Vector2 SizeOf(const engine::SceneObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) return {};
    const engine::Rect r = rect->GetRect();
    return {r.width, r.height};
}

std::string Text(engine::Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

void ShowIndicator(engine::SceneObject* indicator, bool shown) {
    if (auto* image = indicator ? indicator->GetComponent<engine::Image>() : nullptr) image->SetEnabled(shown);
}
} // namespace

void DragInGameObject::Start() {
    if (MenuManager::Instance()) UICamera = engine::Camera::Main();
}

// Overlay canvases, the match HUD's and the menu's, draw in screen pixels: no camera converts.
engine::Camera* DragInGameObject::PointerCamera() const {
    const auto* rect = GetComponent<engine::RectTransform>();
    const engine::Graphic* graphic = GetComponent<engine::Graphic>();
    const engine::Canvas* canvas = graphic ? graphic->GetCanvas() : nullptr;
    // A null camera makes the hit test and the drag target use raw screen pixels.
    if (!rect || !canvas || canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    return UICamera.Get();
}

void DragInGameObject::FixedUpdate() {
    engine::SceneObject* indicator = Indicator.Get();
    const engine::Vector3 mouse = engine::Input::MousePosition();
    const engine::Vector2 pointer{mouse.x, mouse.y};
    engine::Camera* camera = PointerCamera();
    // A press outside the control sets neither flag, so dragging in from elsewhere does not pick
    // it up.
    if (indicator && engine::Input::GetMouseButtonDown(0)) {
        const auto* rect = GetComponent<engine::RectTransform>();
        if (rect && engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, pointer, camera)) {
            touched_me = true;
            first_touch = true;
            ShowIndicator(indicator, true);
        }
    }
    if (engine::Input::GetMouseButton(0) && touched_me) {
        engine::Vector3 p{pointer.x, pointer.y, 0};
        // The third coordinate is the distance from the camera at which the screen point is
        // converted. The resulting depth is dropped below, since dragging changes x and y alone.
        if (camera) p = camera->ScreenToWorldPoint({pointer.x, pointer.y, 1});
        current_mouse_position = {p.x, p.y, 0};
    }
    if (indicator) {
        if (engine::Input::GetMouseButtonUp(0) && touched_me) {
            ShowIndicator(indicator, false);
            touched_me = false;
        }
        if (engine::SceneObject* probe = ObjectForPosition.Get())
            HVDebug::Log(Text(probe->GetTransform().Position()) + " vs " + Text(probe->GetTransform().LocalPosition()));
    }
    // Before the first touch current_mouse_position holds no pointer position, and moving towards
    // it would drag the control off its saved place.
    if (first_touch) {
        engine::Vector3 at = GetTransform().Position();
        if (engine::Vector3::Distance(at, current_mouse_position) >= min_checked_distance) {
            // The clamp stops the step from overshooting. The default speed of 50 becomes 1 and
            // reaches the pointer in one step; 0.25 would cover a quarter of the remaining gap
            // each step.
            const float t = std::clamp(move_speed, 0.0f, 1.0f);
            at.x += (current_mouse_position.x - at.x) * t;
            at.y += (current_mouse_position.y - at.y) * t;
            GetTransform().SetPosition(at);
        }
    }
    // Comes after the move so that a pointer outside the indicator cannot leave the control there.
    Bound();
}

void DragInGameObject::Bound() {
    engine::SceneObject* indicator = Indicator.Get();
    if (!indicator) return;
    const engine::Vector3 centre = indicator->GetTransform().LocalPosition();
    const engine::Vector2 area = SizeOf(*indicator);
    const engine::Vector2 size = SizeOf(GetGameObject());
    engine::Vector3 at = GetTransform().LocalPosition();
    // Half the free room on each axis. An area 400 wide and a control 100 wide give 150, so around
    // a centre of 50 x stays within -100 to 200. A control larger than the area gets 0 and is
    // pinned to the centre.
    const float halfX = std::max(0.0f, (area.x - size.x) / 2);
    const float halfY = std::max(0.0f, (area.y - size.y) / 2);
    at.x = std::clamp(at.x, centre.x - halfX, centre.x + halfX);
    at.y = std::clamp(at.y, centre.y - halfY, centre.y + halfY);
    GetTransform().SetLocalPosition(at);
}

} // namespace zv
