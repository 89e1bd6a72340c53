#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace zv {

class Teleport;
class VehicleController;

// A short-lived probe of a landing spot: anything but terrain touching it rejects the spot.
class TestTeleportingPosition : public engine::Component, public engine::TriggerReceiver {
public:
    bool IsCollision = false;
    engine::Ref<Teleport> teleport;
    engine::Ref<VehicleController> vehicleController;
    // Which spot of the vehicle's move this probe is, counting from 1.
    int probeNumber = 1;

    engine::Routine WaitForUpdate();
    void IsCorrectPosition(VehicleController* vehicleCtr, Teleport* telep);
    void Setup() { IsCollision = false; }

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace zv
