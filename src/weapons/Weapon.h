#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "weapons/WeaponPoint.h"

namespace zv::engine {
class SceneObject;
}

namespace zv {

class VehicleController;

// One weapon of a vehicle. Firing, bursts and reloading come with the weapons; these are the
// operations the vehicle calls.
class Weapon : public engine::Component {
public:
    WeaponType weaponType = WeaponType::light;
    engine::Ref<VehicleController> vehicle;

    virtual void Fire() {}
    virtual bool CanFire() const { return true; }
    virtual void Reloading() {}
    virtual void FireRocketShell(engine::Vector3 toTarget, bool with_new_action) { (void)toTarget, (void)with_new_action; }
    virtual void FireRocketShell(int barrelInd, engine::Vector3 toTarget, int indexRoute, bool with_new_action) {
        (void)barrelInd, (void)toTarget, (void)indexRoute, (void)with_new_action;
    }
    virtual void FireRocketShell(int barrelInd, VehicleController* toTarget, int indexRoute, bool with_new_action) {
        (void)barrelInd, (void)toTarget, (void)indexRoute, (void)with_new_action;
    }
    virtual void FireShell(int barrelInd, engine::Vector3 toTarget, bool with_new_action) {
        (void)barrelInd, (void)toTarget, (void)with_new_action;
    }
    virtual void AiFireShell(engine::Vector3 targetPoint, bool with_new_action) { (void)targetPoint, (void)with_new_action; }
    virtual int GetShots() const { return 0; }
    // The vehicle decides: effects that low graphics quality leaves out do not play.
    bool CanUseEffect(engine::SceneObject* effect) const;
};

} // namespace zv
