#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace zv {

// One vehicle of a comparison strip: while it is the one shown, its menu model stands at the
// comparison panel's icon anchor, seen only by the panel's icon camera.
class TankIconuUI : public engine::Component {
public:
    // The render layer only the icon camera draws.
    static constexpr const char* RenderLayer = "VehicleInfo";

    int TankId = 0;
    float cameraFieldOfView = 80;
    // Added to the anchor's position.
    engine::Vector3 position;
    // Degrees about the model's own vertical axis, after the anchor's turn.
    float rotationY = 0;
    // The model this icon made; destroyed with DeActivate.
    engine::Ref<engine::SceneObject> tankIcon;
    engine::Ref<engine::Transform> _tankIconPosition;

    void Activate();
    void DeActivate();

private:
    engine::Transform* Anchor();
};

} // namespace zv
