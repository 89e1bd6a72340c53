/*
 * Stores the distance and vehicle last given; a later call overwrites both.
 */
#include "weapons/AssistedAimingActiveIndicator.h"

#include "vehicles/VehicleController.h"

namespace zv {

void AssistedAimingActiveIndicator::UpdateSize(float distance, VehicleController* vehicle) {
    sizeDistance = distance;
    sizedFor = vehicle;
}

} // namespace zv
