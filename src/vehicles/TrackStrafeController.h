#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "vehicles/RobotParameters.h"

namespace zv {

// Ground robot whose body the model moves directly. Drives under the digital or the analog control
// type, cuts throttle on climbs, strafes by turning the body a quarter and driving, and slowly
// aligns the body with the ground normal. It has no per-frame step: subclasses poll the controls,
// bots and remote copies call UpdateWheels themselves.
class TrackStrafeController : public RobotParameters {
public:
    float climbing = 45;                  // slope in degrees at which full throttle falls to nothing
    float verticalCompensationTime = 50;  // divisor of the ground-alignment turn rate
    RobotBase robotBase;
    float actualStrafe = 0;  // degrees turned since the current strafe began; +-90 is sideways
    engine::Ref<engine::Transform> jointTurret;

    void MoveLeft() override;
    void MoveRight() override;
    void UpdateWheels(float accel, float steer) override;
    // LeftStrafe turns clockwise and moves the vehicle to its right; RightStrafe the mirror image.
    virtual void LeftStrafe();
    virtual void RightStrafe();
    // The ground normal under the body.
    virtual engine::Vector3 UpdateWheelsPositionRotation(float steer, float accel);
    // The vertical correction of one step.
    virtual engine::Vector3 GetDynamicHeight();

    void UpdateNormal(engine::Vector3 averageNormal);
    float GetTerrainHeight(engine::Vector3 position) const;

protected:
    // One forward step along the body at the given km/h, with the model's vertical correction.
    void StepForward(float speedKmh, float deltaTime);
    void ApplyCameraRelativeHeading(float steer, float throttle, float deltaTime);
    void ApplyTurretHold(float yawBefore);
};

} // namespace zv
