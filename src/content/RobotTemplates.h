#pragma once

#include <vector>

#include "vehicles/FootTrail.h"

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

const std::vector<WalkingVehicleRow>& WalkingVehicleRows();
const std::vector<FlyingVehicleRow>& FlyingVehicleRows();

// The walker's gait states, as its animator names them.
constexpr const char* WalkerIdleState = "Idle";
constexpr const char* WalkerWalkState = "Walk";
constexpr const char* WalkerWalkBackState = "WalkBack";

void RegisterRobotTemplates();

} // namespace zv::content
