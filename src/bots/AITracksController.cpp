#include "bots/AITracksController.h"

#include "engine/Transform.h"
#include "vehicles/TrackController.h"
#include "vehicles/VehicleController.h"

namespace zv {

void AITracksController::SetUp(TrackController* tracksCtrlr) { tracksController = tracksCtrlr; }

void AITracksController::FollowNewPath(std::vector<engine::Vector3> newPath) {
    path = std::move(newPath);
    pathIndex = 0;
    isStop = isBackUp = isTurnLeft = isTurnRight = false;
}

bool AITracksController::HasReachedPathTarget() const {
    if (path.empty()) return false;
    engine::Vector3 toEnd = path.back() - GetTransform().Position();
    toEnd.y = 0;
    return toEnd.Magnitude() <= reachDistance;
}

void AITracksController::FixedUpdate() {
    TrackController* model = tracksController.Get();
    if (!model) return;
    if (model->IsStopped()) {
        model->UpdateWheels(0, 0);
    } else if (isStop) {
        model->Brake(1);
        model->UpdateWheels(0, 0);
    } else if (isBackUp) {
        model->Brake(0);
        model->UpdateWheels(-0.8f, 0);
    } else if (isTurnLeft || isTurnRight) {
        model->Brake(0);
        model->UpdateWheels(0, isTurnLeft ? -1.0f : 1.0f);
    } else {
        FollowPath(*model);
    }
}

void AITracksController::FollowPath(TrackController& model) {
    if (path.empty()) {
        model.UpdateWheels(0, 0);
        return;
    }
    const engine::Transform& body = model.GetTransform();
    if (pathIndex < 0 || pathIndex >= static_cast<int>(path.size())) pathIndex = 0;
    engine::Vector3 toPoint = path[pathIndex] - body.Position();
    toPoint.y = 0;
    if (toPoint.Magnitude() <= reachDistance) {
        pathIndex = (pathIndex + 1) % static_cast<int>(path.size());
        toPoint = path[pathIndex] - body.Position();
        toPoint.y = 0;
    }
    engine::Vector3 heading = body.Forward();
    heading.y = 0;
    const float distance = toPoint.Magnitude();
    const float angle = engine::Vector3::SignedAngle(heading, toPoint, engine::Vector3::up());
    const float currentSpeed = model.tankController ? model.tankController->CurrentSpeed() : 0.0f;
    float throttle = 0;
    if (engine::Mathf::Abs(angle) <= 20.0f && (distance > 5.0f || currentSpeed <= distance * model.MaxSpeed() / 5.0f))
        throttle = 1;
    float steering = 0;
    if (angle > 1.0f) steering = 1;
    else if (angle < -1.0f) steering = -1;
    model.Brake(1);
    model.UpdateWheels(throttle, steering);
}

} // namespace zv
