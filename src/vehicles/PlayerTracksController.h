#pragma once

#include "engine/Ref.h"
#include "vehicles/TankTracksController.h"

namespace zv::engine {
class Rigidbody;
}

namespace zv {

// The tracked model on vehicle templates. For the player's own vehicle it reads the joystick every
// physics step, scales the body's angular drag with speed, limits reversing and steers the optional
// front wheels; every other copy only brakes, and drops inputs it received.
class PlayerTracksController : public TankTracksController {
public:
    // 0 stands for the body's own angular drag.
    float angularDrag_0Kmh = 0;
    float angularDrag_100Kmh = 0;
    engine::Ref<engine::Rigidbody> tankRigidbody;

    void Awake() override;
    void SetUp(VehicleController* tankController, int maxSpeed, int maxReverseSpeed, bool isAI) override;
    // The input step.
    void FixedUpdate() override;
};

} // namespace zv
