/*
 * Shifts a camera path and its orientation point together. Start records how the camera and the
 * quad stand to the tank, MoveCameraPathObject only stores the targets and raises move, and Update
 * does the moving on the frames that follow. A zero deltaMove tells Update that the move has yet
 * to be planned, which is why the landing clears it again.
 */
#include "garage/MoveCameraPath.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "platform/CameraPathAnimator.h"

namespace zv {

using engine::Vector3;

engine::Transform* MoveCameraPath::PathTransform() const {
    platform::CameraPathAnimator* path = cameraPath.Get();
    return path ? &path->GetTransform() : nullptr;
}

engine::Transform* MoveCameraPath::AnimatedTransform() const {
    platform::CameraPathAnimator* path = cameraPath.Get();
    return path ? path->animationObject.Get() : nullptr;
}

void MoveCameraPath::Start() {
    engine::SceneObject* point = orientationCameraPathPoint.Get();
    if (point && quad) point->GetTransform().SetPosition(quad->GetTransform().Position());
    engine::Transform* animated = AnimatedTransform();
    if (animated) startCameraPosition = animated->Position();
    // Both offsets are taken once, from the layout at the start; MoveCameraPathToTank later
    // subtracts them from a new tank position.
    if (tank && quad) vectorQuadToTank = tank->GetTransform().Position() - quad->GetTransform().Position();
    if (tank && animated) vectorCameraToTank = tank->GetTransform().Position() - animated->Position();
    deltaTime = 0.02f;
    // A moveFrom at the origin counts as unset: both ends then begin at the path's own place and
    // moveTime becomes 2 seconds.
    if (moveFrom == Vector3() && PathTransform()) {
        moveFrom = moveTo = PathTransform()->Position();
        moveTime = 2;
    }
}

void MoveCameraPath::Update() {
    if (!move) return;
    engine::Transform* path = PathTransform();
    engine::SceneObject* point = orientationCameraPathPoint.Get();
    const float now = engine::Time::TimeSinceStart();
    if (deltaMove == Vector3()) {
        moveFrom = path ? path->Position() : moveFrom;
        orientationMoveFrom = point ? point->GetTransform().Position() : orientationMoveFrom;
        // With a moveTime of 2 there are 100 parts, so a target 10 units away gives steps of 0.1.
        const float parts = moveTime * numberOfPartsInSec;
        // A move of no duration has no steps: it lands at once below.
        deltaMove = parts > 0 ? (moveTo - moveFrom) / parts : Vector3();
        deltaOrientation = parts > 0 ? (orientationMove - orientationMoveFrom) / parts : Vector3();
        startTime = actualTime = now;
    }
    if (now < startTime + moveTime) {
        if (now > actualTime + 0.02f) {
            // The step clock advances by 0.02 rather than to now, and one update takes at most one
            // step. On slow frames some steps are never taken, and the landing below covers the
            // distance left.
            actualTime += 0.02f;
            if (path) path->SetPosition(path->Position() + deltaMove);
            if (point) point->GetTransform().SetPosition(point->GetTransform().Position() + deltaOrientation);
        }
        return;
    }
    if (path) path->SetPosition(moveTo);
    if (point) point->GetTransform().SetPosition(orientationMove);
    deltaMove = deltaOrientation = Vector3();
    move = false;
}

void MoveCameraPath::MoveCameraPathObject(Vector3 cameraTo, Vector3 orientationTo) {
    moveTo = cameraTo;
    orientationMove = orientationTo;
    move = true;
}

void MoveCameraPath::MoveCameraPathToTank(Vector3 tankPosition) {
    // If Start saw the tank at x = 10 and the camera at x = 4, the offset is 6, so a tank at x =
    // 30 gives a target of x = 24.
    MoveCameraPathObject(tankPosition - vectorCameraToTank, tankPosition - vectorQuadToTank);
}

void MoveCameraPath::ReturnCameraPathToStart() {
    // Without a quad the last orientation target stays in force.
    MoveCameraPathObject(startCameraPosition, quad ? quad->GetTransform().Position() : orientationMove);
}

void MoveCameraPath::SetOrientationToPosition(Vector3 position) {
    if (engine::SceneObject* point = orientationCameraPathPoint.Get()) point->GetTransform().SetPosition(position);
}

void MoveCameraPath::SetFixedOrientation(Vector3 orientation) {
    if (platform::CameraPathAnimator* path = cameraPath.Get()) path->fixedOrientation = orientation;
}

} // namespace zv
