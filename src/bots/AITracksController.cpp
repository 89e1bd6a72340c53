/*
 * Steers a tracked vehicle along a list of path points on the ground plane. SetUp must come first;
 * FollowNewPath then supplies the points, and each physics step picks a target on the current leg
 * and turns its angle and distance into throttle and steering for the track model. The front two
 * points are the current leg, and points are erased from the front as the vehicle passes them. The
 * Stop, MoveBack and rotate flags override the path until they are cleared, which a new path does.
 */
#include "bots/AITracksController.h"

#include <cmath>

#include "bots/AIController.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/TrackController.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
using engine::Vector2;
constexpr float SqrCheckRadius = AITracksController::CheckRadius * AITracksController::CheckRadius;
constexpr float ReverseThrottle = -0.8f;
constexpr float LookAhead = 2;

Vector2 Flat(engine::Vector3 p) { return {p.x, p.z}; }
float Dot(Vector2 a, Vector2 b) { return Vector2::Dot(a, b); }
float SqrLength(Vector2 v) { return Dot(v, v); }
// A zero vector comes back unchanged, which avoids a division by zero.
Vector2 Unit(Vector2 v) {
    const float length = std::sqrt(SqrLength(v));
    return length > 0 ? Vector2{v.x / length, v.y / length} : v;
}
// The part of the offset from the line through `origin` along `dir` that stands across it.
float SqrLateral(Vector2 pos, Vector2 origin, Vector2 dir) {
    const Vector2 offset = pos - origin;
    return SqrLength(offset - dir * Dot(offset, dir));
}
} // namespace

// Without a Rigidbody the physics step does nothing; without a VehicleController the speed counts
// as 0.
void AITracksController::SetUp(TrackController* tracksCtrlr) {
    tracksController = tracksCtrlr;
    vehicle_ = GetComponent<VehicleController>();
    body_ = GetComponent<engine::Rigidbody>();
    isSetupReady = true;
}

void AITracksController::FollowNewPath(std::vector<engine::Vector3> newPath) {
    path = std::move(newPath);
    Stop = MoveBack = RotateLeft = RotateRight = false;
}

// Returns 0 beside the segment, 1 at or past its end, and -1 at or before its start or when it is
// too short to have a direction. For the segment (0,0) to (10,0), the position (4,3) gives (4,0)
// and 0, while (12,3) gives (10,0) and 1.
int AITracksController::GetClosestPoint(Vector2 pos, Vector2 segPoint1, Vector2 segPoint2, Vector2& outPoint,
                                        Vector2& outDir) {
    outDir = segPoint2 - segPoint1;
    const float length = std::sqrt(SqrLength(outDir));
    if (length > 0.001f) {
        outDir = outDir / length;
        const float t = Dot(pos - segPoint1, outDir);
        if (t > 0 && t < length) {
            outPoint = segPoint1 + outDir * t;
            return 0;
        }
        if (t > 0) {
            outPoint = segPoint2;
            return 1;
        }
    }
    outPoint = segPoint1;
    return -1;
}

Vector2 AITracksController::GetClosestPoint(Vector2 pos, Vector2 segPoint1, Vector2 segPoint2) {
    const Vector2 seg = segPoint2 - segPoint1;
    const float sqr = SqrLength(seg);
    if (sqr <= 0) return segPoint1;
    // Here t is a fraction of the segment, not a length: (4,3) against (0,0) to (10,0) gives 40 /
    // 100 = 0.4 and the point (4,0). Clamping keeps the result on the segment.
    float t = Dot(pos - segPoint1, seg) / sqr;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return segPoint1 + seg * t;
}

// Each pass either returns or erases the front point, so the loop ends. False, with both outputs
// zero, means that fewer than two points are left and the path is done.
bool AITracksController::GetPathTarget(Vector2 currentPos, Vector2& targetPoint, Vector2& targetDir) {
    while (path.size() >= 2) {
        const Vector2 p0 = Flat(path[0]), p1 = Flat(path[1]);
        if (SqrLength(p1 - currentPos) <= SqrCheckRadius) {
            path.erase(path.begin());
            continue;
        }
        const int where = GetClosestPoint(currentPos, p0, p1, targetPoint, targetDir);
        if (where == 1) {
            // Past the end of the last leg the target is that end, so the vehicle comes back to
            // it; an earlier leg is simply dropped.
            if (path.size() < 3) return true;
            path.erase(path.begin());
            continue;
        }
        if (SqrLateral(currentPos, targetPoint, targetDir) >= SqrCheckRadius) {
            // Far off the line: back onto it a little ahead, but never past the segment's end.
            targetPoint = targetPoint + targetDir * LookAhead;
            // On a leg from (0,0) to (10,0), a vehicle beside x = 4 aims at (6,0); beside x = 9 it
            // would aim at (11,0), so the end (10,0) is taken.
            if (SqrLength(targetPoint - p0) > SqrLength(p1 - p0)) targetPoint = p1;
            return true;
        }
        targetPoint = p1;
        if (path.size() < 3) return true;
        // The test uses the whole line of the next leg, so a vehicle cutting the corner moves on
        // without having to touch the corner point.
        const Vector2 d2 = Unit(Flat(path[2]) - p1);
        if (SqrLateral(currentPos, p1, d2) >= SqrCheckRadius) return true;
        // Already on the next leg.
        path.erase(path.begin());
    }
    targetPoint = targetDir = Vector2{0, 0};
    return false;
}

void AITracksController::FixedUpdate() {
    if (!isSetupReady) {
        if (!_notReadyLogged) engine::Log::Info("AITracksController Setup Not Ready");
        _notReadyLogged = true;
        return;
    }
    TrackController* model = tracksController.Get();
    if (!model || !body_) return;
    if (model->IsStopped()) {
        model->UpdateWheels(0, 0);
        return;
    }
    // With no path target these values go out unchanged: no throttle, no steering and the brake
    // on.
    accelToSet = 0;
    steerToSet = 0;
    brake = 1;
    if (Stop) {
        model->Brake(1);
        model->UpdateWheels(0, 0);
        return;
    }
    // Stop outranks these flags, MoveBack outranks turning, and left outranks right.
    if (MoveBack || RotateLeft || RotateRight) {
        model->Brake(0);
        if (MoveBack) model->UpdateWheels(ReverseThrottle, 0);
        else model->UpdateWheels(0, RotateLeft ? -1.0f : 1.0f);
        return;
    }
    const VehicleController* vehicle = vehicle_.Get();
    const float currentSpeed = vehicle ? vehicle->CurrentSpeed() : 0.0f;
    const engine::Transform& body = GetTransform();
    const Vector2 position = Flat(body.Position());
    const Vector2 right = Unit(Flat(body.Right()));
    const Vector2 forward = Unit(Flat(body.Forward()));
    Vector2 target, direction;
    if (GetPathTarget(position, target, direction)) {
        _currentTargetPos = target;
        _currentTargetPosValid = true;
        const Vector2 delta = target - position;
        const float distance = std::sqrt(SqrLength(delta));
        // The signed angle in radians is 0 straight ahead and positive to the right: 10 m ahead
        // and 10 m to the right give about 0.785. The sign matches the steering, where 1 is right.
        const float angle = std::atan2(Dot(delta, right), Dot(delta, forward));
        // A vehicle that cannot turn where it stands keeps rolling through the turn; held still it
        // would never come round, and without its brakes it drifts away downhill.
        const float headingAngle = model->TurnsOnTheSpot() ? angle : 0.0f;
        accelToSet = ThrottleFor(headingAngle, distance, currentSpeed, model->MaxSpeed());
        // Small angles are left alone, so the vehicle does not swing from side to side around its
        // heading.
        if (std::fabs(angle) > AngleThreshold) steerToSet = angle > 0 ? 1.0f : -1.0f;
    }
    model->Brake(brake);
    model->UpdateWheels(accelToSet, steerToSet);
}

// The throttle is either full or off. Within BrakeDistance the permitted speed shrinks with the
// distance: at half of it and a top speed of 10, the throttle is off above 5. The distance runs to
// the current target point, so the vehicle also slows before corners.
float AITracksController::ThrottleFor(float angle, float distance, float currentSpeed, float maxSpeed) {
    if (std::fabs(angle) >= AngleToMove) return 0;
    if (distance > BrakeDistance) return 1;
    return currentSpeed > distance * maxSpeed / BrakeDistance ? 0.0f : 1.0f;
}

// Measures on the ground plane from the end of the path to the given vehicle, with this vehicle's
// own position standing in for an empty path. A null vehicle gives 0, the same as standing on the
// end point.
float AITracksController::TargetPointDistanceTo(const VehicleController* tank) const {
    if (!tank) return 0;
    const Vector2 end = path.empty() ? Flat(GetTransform().Position()) : Flat(path.back());
    return std::sqrt(SqrLength(end - Flat(tank->GetTransform().Position())));
}

float AITracksController::TargetPointDistanceTo(const AIController* tank) const {
    return tank ? TargetPointDistanceTo(tank->tankController.Get()) : 0;
}

} // namespace zv
