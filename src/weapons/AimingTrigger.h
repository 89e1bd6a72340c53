#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class BoxCollider;
}

namespace zv {

class VehicleController;

// An assisted-aiming trigger area around an enemy: a box collider that the launcher's barrel
// raycast detects. The detection and the tier coefficients come with the weapons.
class AimingTrigger : public engine::Component {
public:
    bool IsLeading() const { return isLeading; }
    void IsLeading(bool value) { isLeading = value; }

    // Switch the box on or off; no change when it already is.
    void ActivateAimingArea();
    void DeactivateAimingArea();
    bool IsAreaActive() const;

    // The box takes the given size and centre; the vehicle is the one it surrounds.
    void SetDefaultMeshBounds(engine::Vector3 mesh_factor, engine::Vector3 center, VehicleController* vhc_ctr);

    engine::Ref<VehicleController> vehicle;

private:
    engine::BoxCollider* Box() const;
    bool isLeading = false;
};

} // namespace zv
