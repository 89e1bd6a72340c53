#pragma once

#include "engine/Ref.h"

namespace zv::engine {
class Transform;
}

namespace zv {

class Weapon;

enum class WeaponType { light = 0, medium = 1, hard = 2, rocket = 3 };

// The kind of shell a weapon fires; it picks the pool the shells come from.
enum class ShellType {
    RedProjectile = 0,
    BlueProjectile = 1,
    YellowProjectile = 2,
    RedMediumProjectile = 3,
    BlueMediumProjectile = 4,
    YellowMediumProjectile = 5,
    RedLaser = 6,
    BlueLaser = 7,
    YellowLaser = 8,
    RedMediumLaser = 9,
    BlueMediumLaser = 10,
    YellowMediumLaser = 11,
    rocket = 12,
};

// A vehicle's weapon mount.
struct WeaponPoint {
    bool IsPrimary = true;
    WeaponType weaponType = WeaponType::light;
    engine::Ref<Weapon> weapon;
    engine::Ref<engine::Transform> jointPoint;
};

} // namespace zv
