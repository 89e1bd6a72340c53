#pragma once

namespace zv::content {

// The keyboard rigs for robot models: a walker with its gait and a six-wheeled riding robot.
constexpr const char* RobotWalkRigPath = "Rigs/RobotWalkRig";
constexpr const char* RobotRideRigPath = "Rigs/RobotRideRig";

void RegisterRobotRigTemplates();

} // namespace zv::content
