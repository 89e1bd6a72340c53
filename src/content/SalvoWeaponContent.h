#pragma once

#include <string>

#include "engine/Math.h"

namespace zv {
class MultibarreledWeapon;
class Weapon;
}

namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// The guided rocket's flight on its template: metres per second of the launchers' rockets, turn
// rate and seconds a rocket stays out. Set so that a launch ends its climb well inside the test map
// and reaches a target across it.
struct RocketFlight {
    static constexpr float speed = 40;
    static constexpr float angleOfRotation = 360;
    static constexpr float limitAngle = 10;
    static constexpr float lifetime = 6;
    static constexpr float smokeTime = 2;
    static constexpr float meshLength = 2;
};

// The rocket hub's salvo: launchers, rockets per salvo and seconds between them.
struct RocketSalvo {
    static constexpr int launchers = 3;
    static constexpr int rockets = 4;
    static constexpr float spacing = 0.5f;
};

// The guided rocket template.
void RegisterRocketTemplates();
// A rocket hub on the turret of a vehicle template, its launchers in a row, and the vehicle's
// lock-on with its two sounds. Returns the hub's weapon.
Weapon& ArmRocketHub(engine::SceneObject& vehicleRoot, engine::SceneObject& turret);

// The further barrels of a multi-barrelled gun: how many and the seconds each fires after the first.
struct BarrelSalvo {
    static constexpr int furtherBarrels = 2;
    static constexpr float delay = 0.1f;  // barrel i fires (i + 1) x delay after the own barrel
};
// A multi-barrelled gun with its own muzzle object under the gun mantlet and its further barrels
// beside it, each with a muzzle flash for the normal and the sniper view.
MultibarreledWeapon& ArmMultibarreledGun(engine::SceneObject& mantlet, const std::string& name, engine::Vector3 at);

} // namespace zv::content
