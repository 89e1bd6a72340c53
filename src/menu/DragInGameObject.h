#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class Camera;
class SceneObject;
}

namespace zv {

// One control of the HUD layout editor. A primary-pointer press that starts inside the control
// picks it up; it follows the pointer until the pointer lets go, and every physics step keeps it
// inside its indicator's rectangle.
class DragInGameObject : public engine::Component {
public:
    // Scene data: the rectangle that bounds the control, whose image shows while it is held.
    engine::Ref<engine::SceneObject> Indicator;
    // Only for a diagnostic line.
    engine::Ref<engine::SceneObject> ObjectForPosition;
    bool first_touch = false;
    // Converts the pointer to the canvas's world space where the canvas is drawn through a camera.
    engine::Ref<engine::Camera> UICamera;
    bool touched_me = false;
    engine::Vector3 current_mouse_position;
    float offset = 1;
    float move_speed = 50;
    float min_checked_distance = 0.1f;

    void Start() override;
    void FixedUpdate() override;

    // Keeps the control inside its indicator (local coordinates of their common parent).
    void Bound();

private:
    engine::Camera* PointerCamera() const;
};

} // namespace zv
