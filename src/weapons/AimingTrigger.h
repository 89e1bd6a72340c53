#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class BoxCollider;
}

namespace zv {

class VehicleController;

// An aiming box around an enemy: a trigger box that the own gun-sight and barrel rays take for the
// vehicle. It is enabled only while its vehicle is the selected assisted-aim target, and it shrinks
// towards its smallest size as the target comes closer, so a near target is not hit by accident.
class AimingTrigger : public engine::Component {
public:
    bool IsLeading() const { return isLeading; }
    void IsLeading(bool value) { isLeading = value; }

    // Switch the box on or off; no change when it already is.
    void ActivateAimingArea();
    void DeactivateAimingArea();
    bool IsAreaActive() const;

    // Measures the box from the vehicle's clash collider: size and centre of that collider.
    void SetDefaultMeshBounds(engine::Vector3 size, engine::Vector3 center, VehicleController* vhc_ctr);

    // The box's sides in metres; ColliderSize is the largest of them.
    float ColliderSize() const;
    float ColliderWidth() const;
    float ColliderHeight() const;
    float ColliderDepth() const;

    void Awake() override;
    void Update() override;

    engine::Ref<VehicleController> my_vehicle;
    engine::Ref<VehicleController> this_vehicle;
    int Tier = 1;
    float max_distance = 0;
    float actual_distance = 0;
    engine::Vector3 default_max_size;
    engine::Vector3 default_min_size;
    engine::Vector3 mesh_size;
    engine::Ref<engine::BoxCollider> aiming_trigger;
    bool active = true;
    // Switched off for good: its tier gives no assistance.
    bool OFF = false;

private:
    void FindMyVehicle();
    float maxCoef = 1;
    bool isLeading = false;
};

} // namespace zv
