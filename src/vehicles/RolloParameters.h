#pragma once

#include "vehicles/DriveParameters.h"

namespace zv {

// Movement model of the rolling robots: the drive model with a movement step of its own and no
// strafing. The ground normal comes from the four corners, the height from one ray under the body's
// centre, and a contact stops the robot without pushing it.
class RolloParameters : public DriveParameters {
public:
    // The input step, without the strafe buttons.
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The strafe buttons do nothing on a rolling robot.
    void MoveLeft() override {}
    void MoveRight() override {}
    void UpdateWheels(float accel, float steer) override;
    engine::Vector3 UpdateWheelsPositionRotation(float steer, float accel) override;
    engine::Vector3 GetDynamicHeight() override;

private:
    void TurnAnalog(float steer, float throttle, float deltaTime);
};

} // namespace zv
