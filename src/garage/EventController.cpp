#include "garage/EventController.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/RectTransform.h"
#include "menu/TankSelectorController.h"

namespace zv {

namespace {
// The primary pointer's press in this frame: the mouse button, or on a phone the first finger,
// which the platform reports as that button.
bool PrimaryPointerWentDown(engine::Vector2& at) {
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector3 mouse = engine::Input::MousePosition();
        at = {mouse.x, mouse.y};
        return true;
    }
    const auto& touches = engine::Input::Touches();
    if (touches.empty() || touches.front().phase != engine::TouchPhase::Began) return false;
    at = touches.front().position;
    return true;
}
} // namespace

void EventController::Awake() {
    PointerDown = [] {
        if (TankSelectorController* selector = TankSelectorController::Instance()) selector->OnDownButton();
    };
}

void EventController::Update() {
    engine::Vector2 at;
    if (!PrimaryPointerWentDown(at)) return;
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect || !engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, at, engine::Camera::Main())) return;
    if (PointerDown) PointerDown();
    engine::Log::Info(GetGameObject().Name());
}

} // namespace zv
