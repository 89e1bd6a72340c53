#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class Rigidbody;
}

namespace zv {

class AIController;
class TrackController;
class VehicleController;

// The bot driving component: every physics step it feeds the movement model throttle, steering and
// brake for the manoeuvre a command set, or toward the next point of its path. All geometry is in
// the ground plane (x, z).
class AITracksController : public engine::Component {
public:
    // A waypoint counts as reached within this distance, and a vehicle as on a segment's line.
    static constexpr float CheckRadius = 10;
    // Below this distance to the target the allowed speed falls to zero.
    static constexpr float BrakeDistance = 5;
    static constexpr float AngleToMove = 0.34906584f;
    static constexpr float AngleThreshold = 0.017453292f;

    float accelToSet = 0;
    float steerToSet = 0;
    float brake = 1;
    bool Stop = false;
    bool MoveBack = false;
    bool RotateLeft = false;
    bool RotateRight = false;
    // The steering's own copy of the path; reached points are removed from its front.
    std::vector<engine::Vector3> path;
    bool isSetupReady = false;
    engine::Ref<TrackController> tracksController;

    void SetUp(TrackController* tracksCtrlr);
    // A found path replaces the one followed, and ends any manoeuvre.
    void FollowNewPath(std::vector<engine::Vector3> newPath);
    void ClearPath() { path.clear(); }
    // No path left to drive: fewer than two points.
    bool HasReachedPathTarget() const { return path.size() < 2; }
    engine::Vector2 CurrentTargetPos() const { return _currentTargetPos; }
    bool CurrentTargetPosValid() const { return _currentTargetPosValid; }
    void CurrentTargetPosValid(bool value) { _currentTargetPosValid = value; }

    // The point to steer at and the driven segment's direction; consumes reached waypoints.
    bool GetPathTarget(engine::Vector2 currentPos, engine::Vector2& targetPoint, engine::Vector2& targetDir);
    // -1 before or at the segment's start (or a segment of no length), 0 on it, 1 at or past its end.
    static int GetClosestPoint(engine::Vector2 pos, engine::Vector2 segPoint1, engine::Vector2 segPoint2,
                               engine::Vector2& outPoint, engine::Vector2& outDir);
    static engine::Vector2 GetClosestPoint(engine::Vector2 pos, engine::Vector2 segPoint1, engine::Vector2 segPoint2);
    // Full throttle only toward a target within AngleToMove of the heading, and near the target only
    // below a speed falling from the maximum at BrakeDistance to zero at the target. The path's
    // targets lie at least CheckRadius away, so the limit holds only for targets set closer.
    static float ThrottleFor(float angle, float distance, float currentSpeed, float maxSpeed);
    float TargetPointDistanceTo(const VehicleController* tank) const;
    float TargetPointDistanceTo(const AIController* tank) const;

    void FixedUpdate() override;

private:
    // Found once at set-up: every physics step asks for both.
    engine::Ref<VehicleController> vehicle_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Vector2 _currentTargetPos;
    bool _currentTargetPosValid = false;
    bool _notReadyLogged = false;
};

} // namespace zv
