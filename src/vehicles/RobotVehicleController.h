#pragma once

#include "engine/Ref.h"
#include "vehicles/VehicleController.h"

namespace zv {

// The vehicle controller of robot vehicles: its movement model moves the body directly, so the
// speed figures come from the model rather than from the body's velocity.
class RobotVehicleController : public VehicleController {
public:
    engine::Ref<engine::SceneObject> smokeEffect;

    float CurrentSpeed() const override;
    using VehicleController::CurrentSpeedSquare;
    float CurrentSpeedSquare() const override;
    // No anti-turnover keel for robots: only the tilt measurement and the wreck smoke.
    void FixedUpdateOddFrame() override;
    // Keeps the smoke rising upwards whatever the wreck's tilt.
    void RotateSmokeEffect();
};

} // namespace zv
