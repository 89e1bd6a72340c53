#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class VehicleController;

// The rocket lock-on of a rocket-armed vehicle. Only a component set up for the own vehicle or a
// bot locks at all.
class RocketLocking : public engine::Component {
public:
    enum class LockState { Unlocked, Locking, Locked };

    void Setup(bool isAiOrMain);
    void StartLocking(VehicleController* vhc);
    void StopLocking(VehicleController* vhc);
    void Unlock();

    bool canLock = false;
    LockState state = LockState::Unlocked;
    engine::Ref<VehicleController> target;
    float lockStartTime = 0;
};

} // namespace zv
