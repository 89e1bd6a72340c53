/*
 * Remembers the last vehicle given; null leaves it with none.
 */
#include "weapons/AssistedAimingStaticIndicator.h"

#include "vehicles/VehicleController.h"

namespace zv {

void AssistedAimingStaticIndicator::UpdateSize(VehicleController* vehicle) { sizedFor = vehicle; }

} // namespace zv
