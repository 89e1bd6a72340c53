#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class GameManager;
class VehicleController;

// A river's trigger volume: tells every vehicle whose water collider enters or leaves it.
class RiverTankDetector : public engine::Component, public engine::TriggerReceiver {
public:
    static constexpr const char* TankWaterColliderName = "TankWaterCollider";
    engine::Ref<GameManager> gameManager;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    VehicleController* ResolveTank(engine::Collider& other);
};

} // namespace zv
