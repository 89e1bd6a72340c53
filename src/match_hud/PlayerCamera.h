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
    // The transform the camera follows; none until one is set.
    engine::Transform* Target() const { return target_.Get(); }
    void Target(engine::Transform* value) { target_ = value; }

private:
    engine::Ref<VehicleController> selectedAutoAimTank_;
    engine::Ref<VehicleController> selectedAssistedAimTank_;
    engine::Ref<VehicleController> nearestTank_;
    engine::Ref<VehicleController> nearestTankToOTM_;
    bool isAutoAim_ = false;
    engine::Ref<engine::Transform> target_;
};

} // namespace zv
