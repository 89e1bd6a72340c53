#pragma once

#include "vehicles/DriveParameters.h"

namespace zv {

// The drive model of the GOTCHA: its ground normal comes from the diagonals between the four corners'
// ground points. Its wheels keep their template places, the owner runs no wheel visuals and the two
// synchronised values stay 0.
class DriveGotchaParameters : public DriveParameters {
public:
    engine::Vector3 UpdateWheelsPositionRotation(float steer, float accel) override;
};

} // namespace zv
