#pragma once

#include "bots/AICommand.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv {

class VehicleController;

// Tells a bot that a shell of one vehicle struck another, and where.
class AICommand_Hit : public AICommand {
public:
    AICommand_Hit(VehicleController* instigator, VehicleController* target, engine::Vector3 hitPoint);

    VehicleController* Instigator() const { return _instigator.Get(); }
    VehicleController* Target() const { return _target.Get(); }
    engine::Vector3 HitPoint() const { return _hitPoint; }

private:
    engine::Ref<VehicleController> _instigator;
    engine::Ref<VehicleController> _target;
    engine::Vector3 _hitPoint;
};

} // namespace zv
