#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace zv {

class VehicleController;

// A teleporter: a vehicle driving in lands on a random free spot of the map. Each client moves only
// the vehicles it drives; the others learn of it through the vehicle's teleport call.
class Teleport : public engine::Component, public engine::TriggerReceiver {
public:
    static constexpr float edgeMap = 150;
    static constexpr const char* FlyColliderName = "FlyClashCollider";
    static constexpr const char* ColliderName = "ClashCollider";
    static constexpr const char* ProbePath = "Other/TestTeleportingPosition";
    static constexpr const char* ProbeLimitSetting = "teleport-probe-limit";
    static inline const engine::Vector3 TestingPoint{234, 6.4f, 170};

    // Template path of the departure effect.
    std::string teleporter_transfer;
    // The next probe goes to the fixed test point, once.
    bool testing = false;

    void GenerateRandomPosition(VehicleController* vehicleCtr) { GenerateRandomPosition(vehicleCtr, 1); }
    // `probe` counts the spots tried for this vehicle's move; past the setting's limit it stays put.
    void GenerateRandomPosition(VehicleController* vehicleCtr, int probe);
    void MoveTankToPosition(engine::Vector3 position, VehicleController* otherTankCtrlr);

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace zv
