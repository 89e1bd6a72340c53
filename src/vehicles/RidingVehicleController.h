#pragma once

#include <string>

#include "vehicles/RobotVehicleController.h"

namespace zv {

// The vehicle controller of riding (wheeled) robots: its templates name their child objects as the
// walkers do, and its wheels stop for good before the wreck is placed.
class RidingVehicleController : public RobotVehicleController {
public:
    // Its templates' child-object names where they differ from every vehicle's.
    std::string TankCulledColliderName() const override { return "CulledCollider"; }
    std::string TankClashColliderName() const override { return "ClashCollider"; }
    std::string CollidersName() const override { return "Hitcollider"; }
    std::string JointTurretName() const override { return "joint_torso"; }
    std::string JointGunBarrelName() const override { return "joint_gunhands"; }
    std::string JointGunMantletName() const override { return "joint_gunhands"; }

    // The same tilt measurement and wreck smoke as every robot.
    void FixedUpdateOddFrame() override;
    using RobotVehicleController::DestroyTank;
    void DestroyTank(engine::Transform* enemyTankTransform, VehicleController* enemyTankController,
                     engine::Transform* shooterTank) override;
};

} // namespace zv
