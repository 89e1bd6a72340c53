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
    // Full throttle (exactly 1 or -1) fades as the nose (or, reversing, the tail) rises; other values pass.
    float ClimbFactor(float throttle) const;
    // The speed rules of the two control types for one frame.
    void UpdateSpeed(float throttle, float steer, bool digital, float deltaTime);
    // The share of the way to the analog heading that one frame turns at the given rate.
    float AnalogTurnFraction(float rotationSpeed, float deltaTime) const;
    // The main camera's yaw, which turns the analog stick's frame.
    static engine::Quaternion CameraYaw();
    void ApplyCameraRelativeHeading(float steer, float throttle, float deltaTime);
    void ApplyTurretHold(float yawBefore);
};

} // namespace zv
