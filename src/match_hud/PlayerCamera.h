#pragma once

#include "core/OptimBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace zv {

class VehicleController;

// The match camera: an orbit around its target. `x` is the orbit pitch, `y` the orbit yaw, in degrees.
class PlayerCamera : public OptimBehaviour {
public:
    float y = 0;
    float x = 0;

    // Takes the orbit angles from the vehicle's own rotation, so the camera looks the way it faces.
    void SetRotationByTank(const engine::Transform& vehicleTransform);
    // Before the own vehicle exists the camera waits at its start place; placing it behind the
    // place comes with the camera.
    void SetPositionByStartPos(const engine::Transform& startPos) {
        startPosition = startPos.Position();
        hasStartPosition = true;
    }
    engine::Vector3 startPosition;
    bool hasStartPosition = false;

    // The aiming targets the camera keeps; the aiming work reads and writes them.
    VehicleController* SelectedAutoAimTank() const { return selectedAutoAimTank_.Get(); }
    void SelectedAutoAimTank(VehicleController* value);
    VehicleController* SelectedAssistedAimTank() const { return selectedAssistedAimTank_.Get(); }
    void SelectedAssistedAimTank(VehicleController* value);
    VehicleController* NearestTank() const { return nearestTank_.Get(); }
    void NearestTank(VehicleController* value);
    VehicleController* NearestTankToOTM() const { return nearestTankToOTM_.Get(); }
    void NearestTankToOTM(VehicleController* value);
    bool IsAutoAim() const { return isAutoAim_; }
    void IsAutoAim(bool value) { isAutoAim_ = value; }
    // The vehicle whose health bar the HUD shows.
    VehicleController* TankToHealtProgressbar() const { return tankToHealtProgressbar_.Get(); }
    void TankToHealtProgressbar(VehicleController* value);
    // The camera's automatic turns: yaw grows by the factor times axisX, pitch falls by the factor
    // times axisY within its limits. Placing the camera behind the target comes with the HUD.
    float rotationSpeedFactor = 1;
    float yMinLimit = -20;
    float yMaxLimit = 60;
    void UpdateCameraPositionByAutoAim(float axisX, float axisY);
    // Only the pitch is pulled; the yaw keeps following the player's own input.
    void UpdateCameraPositionBySemiAim(float axisY);
    // The transform the camera follows; none until one is set.
    engine::Transform* Target() const { return target_.Get(); }
    void Target(engine::Transform* value) { target_ = value; }
    // The zoom steps, the next camera position and spectating the next live teammate come with the
    // camera; the HUD's buttons and keys already call them, counted so that the calls are visible.
    void ZoomIn() { ++zoomInCount; }
    void ZoomOut() { ++zoomOutCount; }
    void NextCameraPosition() { ++nextCameraPositionCount; }
    void MoveCameraToNextLiveTank() { ++moveToNextLiveTankCount; }
    int zoomInCount = 0;
    int zoomOutCount = 0;
    int nextCameraPositionCount = 0;
    int moveToNextLiveTankCount = 0;

private:
    engine::Ref<VehicleController> selectedAutoAimTank_;
    engine::Ref<VehicleController> selectedAssistedAimTank_;
    engine::Ref<VehicleController> nearestTank_;
    engine::Ref<VehicleController> nearestTankToOTM_;
    bool isAutoAim_ = false;
    engine::Ref<VehicleController> tankToHealtProgressbar_;
    engine::Ref<engine::Transform> target_;
};

} // namespace zv
