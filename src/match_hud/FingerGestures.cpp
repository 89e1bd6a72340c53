/*
 * Turns the change in distance between two touches over one frame into a zoom step on the main
 * camera, and does nothing when there is no such camera.
 */
#include "match_hud/FingerGestures.h"

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/presentation/Camera.h"

namespace zv {

void FingerGestures::PinchToZoom() {
    if (engine::Input::TouchCount() != 2) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Touch zero = engine::Input::GetTouch(0);
    const engine::Touch one = engine::Input::GetTouch(1);
    const engine::Vector2 zeroBefore = zero.position - zero.deltaPosition;
    const engine::Vector2 oneBefore = one.position - one.deltaPosition;
    const float previousSpread = (zeroBefore - oneBefore).Magnitude();
    const float spread = (zero.position - one.position).Magnitude();
    // Positive when the fingers close: a spread going from 200 to 180 gives 20, which at a speed
    // of 0.5 adds 10 to the size or angle.
    const float diff = previousSpread - spread;
    if (camera->orthographic) {
        camera->orthographicSize = engine::Mathf::Max(camera->orthographicSize + diff * orthoZoomSpeed, 0.1f);
    } else {
        camera->fieldOfView = engine::Mathf::Clamp(camera->fieldOfView + diff * perspectiveZoomSpeed, 0.1f, 179.9f);
    }
}

} // namespace zv
