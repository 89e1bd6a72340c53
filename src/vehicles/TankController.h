#pragma once

#include "vehicles/VehicleController.h"

namespace zv {

// The vehicle controller of vehicles that leave a wreck: on destruction the live model gives way
// to the wreck model, which keeps the turret's heading and the gun's elevation, and the wreck
// gets its debris, smoke and death explosion.
class TankController : public VehicleController {
public:
    TankController() = default;

    void Awake() override;
    void ApplyGraphicsQuality(bool isGfxLowQuality) override;
    using VehicleController::DestroyTank;
    void DestroyTank(engine::Transform* enemyTankTransform, VehicleController* enemyTankController,
                     engine::Transform* shooterTank) override;

private:
    void ShowWreck();
    void CreateWreckEffects();
};

} // namespace zv
