#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "vehicles/RobotParameters.h"

namespace zv::engine {
struct Collision;
class Transform;
} // namespace zv::engine

namespace zv {

// Movement model of flying robots: hovers at a fixed height above whatever is below it, moves along
// its heading, turns under either control type and banks into its turns by an angle that grows
// with its speed.
class FlightParameters : public RobotParameters {
public:
    // The largest height correction of one frame.
    static constexpr float maxHeightDelta = 0.2f;

    // The bank angle in degrees, applied as the body's roll.
    float actualStrafe = 0;
    engine::Ref<engine::Transform> jointTurret;

    // A flyer has no sideways move.
    void MoveLeft() override {}
    void MoveRight() override {}
    void SetUp(VehicleController* tankController, int maxSpeed, int maxReverseSpeed, bool isAI) override;
    void UpdateWheels(float accel, float steer) override;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    // One frame of bank change.
    void LeftStrafe();
    void RightStrafe();
    void ReturnStrafe();
    // 1 when the shorter turn from one heading to the other increases the yaw, -1 when it
    // decreases it, 0 on a tie.
    static int GetRotateDirection(engine::Quaternion from, engine::Quaternion to);

private:
    float BankLimit() const;
    void HoldTurret(float yawBefore);
    void HandleContacts(const engine::Collision& collision, bool started);
};

} // namespace zv
