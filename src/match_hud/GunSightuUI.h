#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class Transform;
}

namespace zv {

class VehicleController;

// One gun sight of the own vehicle (normal or sniper), made by the HUD from the vehicle's
// template. Its reload, hit-point and speed readouts come with the gun sight; here are its
// centre, its set-up and whether it is shown.
class GunSightuUI : public engine::Component {
public:
    // Template data: the centre image the shots go through.
    engine::Ref<engine::Transform> gunSightCenter;

    void Setup(VehicleController* vehicle);
    // Forces a full refresh the next time the sight is shown.
    void Reset();
    bool IsActive() const;
    void Activate();
    void DeActivate();
    // The centre's place on the screen: the HUD canvas's world space is screen pixels.
    engine::Vector3 ResolveGunSightScreenPointForRaycast() const;
    void UpdateGui() {}

    engine::Ref<VehicleController> myTankCtrl;
    bool needsRefresh = true;
};

} // namespace zv
