#include "weapons/RocketLocking.h"

#include "engine/Time.h"
#include "vehicles/VehicleController.h"

namespace zv {

void RocketLocking::Setup(bool isAiOrMain) {
    Unlock();
    canLock = isAiOrMain;
}

void RocketLocking::StartLocking(VehicleController* vhc) {
    if (!canLock || !vhc) return;
    if (state != LockState::Unlocked && target.Get() != vhc) {
        Unlock();
        return;
    }
    state = LockState::Locking;
    target = vhc;
    lockStartTime = engine::Time::TimeSinceStart();
}

void RocketLocking::StopLocking(VehicleController* vhc) {
    if (state == LockState::Locking && target.Get() == vhc) Unlock();
}

void RocketLocking::Unlock() {
    state = LockState::Unlocked;
    target = nullptr;
}

} // namespace zv
