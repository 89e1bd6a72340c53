#pragma once

#include <string>
#include <vector>

#include "content/WeaponContent.h"

#include "engine/Math.h"

namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// The movement model a strafing vehicle's template carries: the bare strafing one, or one of the
// driven and rolling models built on it, with their wheels and tracks.
enum class RobotModelKind { Strafe, Drive, Gotcha, Rollo };

// Tuning of one strafing vehicle type's template.
struct StrafingVehicleRow {
    const char* prefabPath;   // relative to "UNITS/", as the catalogue gives it
    float mass;
    float accelerationSpeed;  // km/h per second
    float deccelerationSpeed; // km/h per second
    float rotationSpeed;      // degrees per second
    WeaponKind weapon = WeaponKind::SingleShot;
    // A light main weapon and a rocket hub beside it, so the HUD shows the rocket button.
    bool rocketHub = false;
    RobotModelKind model = RobotModelKind::Strafe;
    bool upperAxle = false;   // a driven model's extra axle clear of the ground
    bool twinGuns = false;    // a multi-barrelled gun beside the main one
};

// The strafing vehicle types that have templates; each further type is one more row.
const std::vector<StrafingVehicleRow>& StrafingVehicleRows();
// The driven and rolling types, built the same way.
const std::vector<StrafingVehicleRow>& DriveVehicleRows();

void RegisterVehicleTemplates();

// A copy of the template at "UNITS/<prefabPath>" named after the template, so that offline the
// vehicle's type resolves from its name. None when nothing is registered there.
engine::SceneObject* PlaceVehicle(const std::string& prefabPath, engine::Vector3 position,
                                  engine::Quaternion rotation = engine::Quaternion::identity());

} // namespace zv::content
