#include "match_hud/PlayerCamera.h"

#include "vehicles/VehicleController.h"

namespace zv {

void PlayerCamera::SetRotationByTank(const engine::Transform& vehicleTransform) {
    const engine::Vector3 euler = vehicleTransform.EulerAngles();
    x = euler.x;
    y = euler.y;
}

void PlayerCamera::SelectedAutoAimTank(VehicleController* value) { selectedAutoAimTank_ = value; }
void PlayerCamera::SelectedAssistedAimTank(VehicleController* value) { selectedAssistedAimTank_ = value; }
void PlayerCamera::NearestTank(VehicleController* value) { nearestTank_ = value; }
void PlayerCamera::NearestTankToOTM(VehicleController* value) { nearestTankToOTM_ = value; }

} // namespace zv
