#pragma once

#include "engine/Component.h"

namespace zv {

// The robot type's field of view as its template gives it.
class RobotFOVController : public engine::Component {
public:
    float VehicleFOV = 0;
};

} // namespace zv
