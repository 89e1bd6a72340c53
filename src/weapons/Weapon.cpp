#include "weapons/Weapon.h"

#include "vehicles/VehicleController.h"

namespace zv {

bool Weapon::CanUseEffect(engine::SceneObject* effect) const {
    if (!effect) return false;
    return vehicle ? vehicle->CanUseEffect(effect) : true;
}

} // namespace zv
