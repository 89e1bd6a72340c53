/*
 * Passes the odd-frame step straight to the robot base and puts one extra step, disabling
 * simulated wheels, ahead of the base's destruction.
 */
#include "vehicles/RidingVehicleController.h"

#include "vehicles/PlayerWheelsController.h"

namespace zv {

void RidingVehicleController::FixedUpdateOddFrame() { RobotVehicleController::FixedUpdateOddFrame(); }

void RidingVehicleController::DestroyTank(engine::Transform* enemyTankTransform, VehicleController* enemyTankController,
                                          engine::Transform* shooterTank) {
    // The wheels would otherwise keep the wreck rolling on its colliders.
    if (typeDestroyed() == DestroyType::none)
        if (auto* wheels = dynamic_cast<PlayerWheelsController*>(ParametersController)) wheels->DisableWheelColliders();
    // A repeated report skips the wheel step above but still reaches the base.
    RobotVehicleController::DestroyTank(enemyTankTransform, enemyTankController, shooterTank);
}

} // namespace zv
