#pragma once

#include "core/OptimBehaviour.h"
#include "engine/Transform.h"

namespace zv {

// The match camera: an orbit around its target. `x` is the orbit pitch, `y` the orbit yaw, in degrees.
class PlayerCamera : public OptimBehaviour {
public:
    float y = 0;
    float x = 0;

    // Takes the orbit angles from the vehicle's own rotation, so the camera looks the way it faces.
    void SetRotationByTank(const engine::Transform& vehicleTransform);
};

} // namespace zv
