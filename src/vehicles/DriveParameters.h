#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/physics/Physics.h"
#include "vehicles/CarAxle.h"
#include "vehicles/TrackStrafeController.h"

namespace zv::engine {
class Rigidbody;
class SceneObject;
struct Collision;
} // namespace zv::engine

namespace zv {

// Movement model of the wheeled robots. The inherited strafing step drives the kinematic body; this
// model gives it the ground normal from one ray under each wheel (with the wheels' suspension), the
// height correction from the four corner rays, and the wheel spin and track scrolling that remote
// copies also run from the two synchronised values (speed and steer).
class DriveParameters : public TrackStrafeController {
public:
    std::vector<CarAxle> axles;
    // Objects whose renderer material carries the scrolling track textures; either may be missing.
    engine::Ref<engine::SceneObject> leftTrack;
    engine::Ref<engine::SceneObject> rightTrack;
    engine::Vector2 leftTrackTextureOffset;
    engine::Vector2 rightTrackTextureOffset;
    float trackTextureSpeed = 1;
    engine::Ref<engine::Transform> centerForRay;
    // Per axle: the last ground-ray distance and normal under each wheel, and its rest local position.
    std::vector<float> LeftWheelsDistanc;
    std::vector<float> RightWheelsDistanc;
    std::vector<engine::Vector3> LeftWheelsNormal;
    std::vector<engine::Vector3> RightWheelsNormal;
    std::vector<engine::Vector3> LeftWheelsLocalPosition;
    std::vector<engine::Vector3> RightWheelsLocalPosition;
    // The vehicle is this client's own, as its controller said at creation.
    bool IsMine = false;

    // Takes the place of the robot base's creation step, so FollowUp is not set here.
    void Awake() override;
    // The input step of the owner.
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    void SetUp(VehicleController* tankController, int maxSpeed, int maxReverseSpeed, bool isAI) override;
    // The wheel and track visuals from a speed (km/h) and a steer; on a remote copy the speed becomes
    // the model's own.
    void UpdateWheelsVisualOnly(float deltaTime, float speed, float steer) override;
    // The tilt target: the sum of the wheels' ground normals.
    engine::Vector3 UpdateWheelsPositionRotation(float steer, float accel) override;
    // (0, step, 0) toward the ground under the corners that lie within a metre of the highest.
    engine::Vector3 GetDynamicHeight() override;

    void LeftTrackRotation(float rpm);
    void RightTrackRotation(float rpm);

protected:
    // The first touch may push a dynamic body away.
    void HandleContacts(const engine::Collision& collision, bool push);
    // A jump of the ground normal beyond the allowed angle is followed a hundredth of a radian per call.
    engine::Vector3 LimitNormalChange(engine::Vector3 n) const;
    // The corners of the robot base in the order firstLeft, firstRight, lastLeft, lastRight; false when
    // the template lacks one.
    bool Corners(engine::Transform* (&corners)[4]) const;
    // The ground height under a point when no ray found it: the terrain's, or level with the point on
    // a map without terrain.
    float FallbackGroundHeight(engine::Vector3 position) const;
    // The body's step toward a ground that lies h metres above (negative: below) it.
    float VerticalStep(float h) const;
    // The normal from the corners' ground points: their diagonals' cross product, or the hit normal
    // under the body's centre when a corner ray is longer than the limit.
    engine::Vector3 CornerNormal(engine::Vector3 rayUp, float maxCornerDistance, int mask) const;

    engine::Ref<engine::Rigidbody> body_;

private:
    void ScrollTrack(engine::SceneObject* track, engine::Vector2& offset, float rpm);
    // The wheels' ground probes of a step, kept to spare an allocation a step.
    struct WheelProbe {
        float* distance;
        engine::Vector3* normal;
    };
    std::vector<WheelProbe> wheelProbes_;
    std::vector<engine::Vector3> wheelProbeOrigins_;
    std::vector<std::optional<engine::RaycastHit>> wheelProbeHits_;
};

} // namespace zv
