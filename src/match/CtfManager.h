#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class VehicleController;

// The capture-the-flag rules of a map. The portals and flags come with the match rules; here is
// what a destroyed vehicle tells them.
class CtfManager : public engine::Component {
public:
    static constexpr const char* CtfColliderName = "CtfCollider";
    // The registered manager, or none when the map has none.
    static CtfManager* Instance();

    // The vehicle leaves both portals.
    void TankIsDestroyed(VehicleController* tankController);
    std::vector<engine::Ref<VehicleController>> destroyedReported;

    void Awake() override;
    void OnDestroy() override;
};

// The flag pick-up collider of a vehicle, live only on the own vehicle.
class CtfTank : public engine::Component {
public:
    void Setup(VehicleController* tankCtrlr);
    engine::Ref<VehicleController> tankController;
};

} // namespace zv
