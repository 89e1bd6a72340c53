#pragma once

#include "engine/Ref.h"

namespace zv::engine {
class Transform;
}

namespace zv {

class Weapon;

enum class WeaponType { light = 0, medium = 1, hard = 2, rocket = 3 };

// A vehicle's weapon mount.
struct WeaponPoint {
    bool IsPrimary = false;
    WeaponType weaponType = WeaponType::light;
    engine::Ref<Weapon> weapon;
    engine::Ref<engine::Transform> jointPoint;
};

} // namespace zv
