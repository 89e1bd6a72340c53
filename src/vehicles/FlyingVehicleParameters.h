#pragma once

#include <string>

#include "vehicles/RobotVehicleController.h"

namespace zv {

// The vehicle controller of flying robots: only the names of the child objects it looks up differ.
class FlyingVehicleParameters : public RobotVehicleController {
public:
    std::string ExhaustEmitorsGameObjectName() const override { return "exhaust_emitors"; }
    std::string CameraTargetName() const override { return "CameraTarget"; }
    std::string TankCulledColliderName() const override { return "FlyCulledCollider"; }
    std::string TankClashColliderName() const override { return "FlyClashCollider"; }
    float MaxTimeToParalizeTank() const override { return 5; }
    std::string CollidersName() const override { return "Hitcollider"; }
    std::string JointTurretName() const override { return "joint_mashinegun"; }
    std::string JointGunBarrelName() const override { return "joint_mashinegun"; }
    std::string JointGunMantletName() const override { return "joint_mashinegun"; }
};

} // namespace zv
