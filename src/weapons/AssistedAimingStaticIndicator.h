#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

class VehicleController;

// The HUD's static assisted-aiming indicator. Its look comes with the HUD; here it keeps where it
// was put and for which vehicle it was sized.
class AssistedAimingStaticIndicator : public engine::Component {
public:
    void Activate() { GetGameObject().SetActive(true); }
    void Deactivate() { GetGameObject().SetActive(false); }
    void UpdatePosition(engine::Vector3 point) { position = point; }
    void UpdateSize(VehicleController* vehicle);

    engine::Vector3 position;
    engine::Ref<VehicleController> sizedFor;
};

} // namespace zv
