#pragma once

#include <string>

#include "engine/Routine.h"
#include "vehicles/RobotVehicleController.h"

namespace zv {

// The vehicle controller of walking robots: its own child-object names (a walker's torso turns as
// its turret), no anti-turnover keel, and an engine sound that also paces the step sound of the
// sniper view.
class WalkingVehicleController : public RobotVehicleController {
public:
    // Whether the sniper-view step sound may play.
    bool can_step = true;

    // Its templates' child-object names where they differ from every vehicle's.
    std::string TankCulledColliderName() const override { return "CulledCollider"; }
    std::string TankClashColliderName() const override { return "ClashCollider"; }
    std::string CollidersName() const override { return "Hitcollider"; }
    std::string JointTurretName() const override { return "torso_art"; }
    std::string JointGunBarrelName() const override { return "gunhands_art"; }
    std::string JointGunMantletName() const override { return "gunhands_art"; }

    // Same tilt measurement and wreck smoke as every robot, without the keel.
    void FixedUpdateOddFrame() override;
    // steerG is not used.
    void UpdateEngineAudioAccordingToSpeed(float deltaTime, float sqrCurrentSpeed, float accelG, float steerG) override;
    // One step sound per cycle of the busy loop while the sniper view is on.
    void PlayStepInSniper();
    engine::Routine PostSetCanStep();
};

} // namespace zv
