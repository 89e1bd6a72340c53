#pragma once

#include <vector>

#include "content/VehicleTemplates.h"
#include "vehicles/FootTrail.h"

namespace zv::engine {
class SceneObject;
class Transform;
}

namespace zv {
class RobotVehicleController;
class TrackStrafeController;
}

namespace zv::content {

// Tuning of one walking vehicle type's template.
struct WalkingVehicleRow {
    const char* prefabPath;   // relative to "UNITS/", as the catalogue gives it
    float mass;
    float accelerationSpeed;  // km/h per second
    float deccelerationSpeed; // km/h per second
    float rotationSpeed;      // degrees per second
    float firstStepSpeed;     // km/h
    float footSlideCompensation;
    float verticalCompensationTime;
    FootPrintEnum footPrint;
};

// Tuning of one flying vehicle type's template.
struct FlyingVehicleRow {
    const char* prefabPath;
    float mass;
    float accelerationSpeed;
    float deccelerationSpeed;
    float rotationSpeed;
    float heightFromGround;   // hover height in world units
};

// The riding robot on six simulated wheels, relative to "UNITS/".
constexpr const char* RidingVehiclePrefabPath = "RidingRobot/RidingRobot";
struct RidingWheelLayout {
    static constexpr float radius = 0.45f;
    static constexpr float track = 1.1f;  // half the distance between the left and right wheels
    static constexpr float axleZ[3] = {1.2f, 0.0f, -1.2f};
};

const std::vector<WalkingVehicleRow>& WalkingVehicleRows();
const std::vector<FlyingVehicleRow>& FlyingVehicleRows();

// The walker's gait states, as its animator names them.
constexpr const char* WalkerIdleState = "Idle";
constexpr const char* WalkerWalkState = "Walk";
constexpr const char* WalkerWalkBackState = "WalkBack";

void RegisterRobotTemplates();

// The movement model of a strafing vehicle's template, by the row's kind.
TrackStrafeController& AddStrafingModel(engine::SceneObject& root, RobotModelKind kind);
// The wheels, tracks and ground points of a driven or rolling model under the detailed model; a bare
// strafing model is left as it is.
void FitDriveModel(engine::SceneObject& lod0, TrackStrafeController& model, const StrafingVehicleRow& row);

// A robot controller's joints and gun dip, its wreck model's matching joints and smoke point, the wreck's
// centre of mass, debris and smoke, the object that low graphics quality hides, and the field of
// view. torso and weapon may be one joint; gunPoint, when given, starts the gun-sight ray.
void FitRobotController(engine::SceneObject& root, RobotVehicleController& vehicle, engine::Transform& torso,
                        engine::Transform& weapon, engine::Transform* gunPoint);

// Where a driven template's wheels sit: their radius and the axles' places along the body.
struct DriveWheelLayout {
    static constexpr float radius = 0.45f;
    static constexpr float track = 1.35f;  // half the distance between the left and right wheels
    static constexpr float travel = 0.25f; // suspension of the front and rear axles; the middle one has none
    static constexpr float axleZ[3] = {1.2f, 0.0f, -1.2f};
    static constexpr float upperRadius = 0.2f;
    static constexpr float upperHeight = 1.3f;
    static constexpr float upperZ = 1.6f;
};

} // namespace zv::content
