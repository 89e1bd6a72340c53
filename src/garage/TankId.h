#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// One vehicle place of a 3D garage: the vehicle's id, the menu camera values for it and the
// vehicle's menu model while the garage keeps this place alive.
class TankId : public engine::Component {
public:
    int tankId = 0;
    float fieldOfView = 43.36f;
    float CameraPointInMainMenuY = 31.75f;
    float MainMenuPathY = 33.0f;
    float ShowRoomCenterPointForCameraPathY = 32.0f;
    // Owned by the marker.
    engine::Ref<engine::SceneObject> tank;

    // Makes the menu model at the marker unless one exists.
    void CreateTank();
    void DestroyTank();
};

} // namespace zv
