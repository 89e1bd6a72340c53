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
void PlayerCamera::TankToHealtProgressbar(VehicleController* value) { tankToHealtProgressbar_ = value; }

void PlayerCamera::UpdateCameraPositionByAutoAim(float axisX, float axisY) {
    y += rotationSpeedFactor * axisX;
    x = engine::Mathf::Clamp(x - rotationSpeedFactor * axisY, yMinLimit, yMaxLimit);
}

void PlayerCamera::UpdateCameraPositionBySemiAim(float axisY) {
    x = engine::Mathf::Clamp(x - rotationSpeedFactor * axisY, yMinLimit, yMaxLimit);
}

} // namespace zv
