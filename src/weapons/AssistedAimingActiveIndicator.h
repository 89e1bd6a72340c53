#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

class VehicleController;

// The HUD's active assisted-aiming indicator. Its look comes with the HUD; here it keeps where it
// was put and for which vehicle it was sized.
class AssistedAimingActiveIndicator : public engine::Component {
public:
    void Activate() { GetGameObject().SetActive(true); }
    void Deactivate() { GetGameObject().SetActive(false); }
    void UpdatePosition(engine::Vector3 point) { position = point; }
    void UpdateSize(float distance, VehicleController* vehicle);
    void StartAnimation() { isAnimating = true; }
    void StopAnimation() { isAnimating = false; }

    engine::Vector3 position;
    float sizeDistance = 0;
    engine::Ref<VehicleController> sizedFor;
    bool isAnimating = false;
};

} // namespace zv
