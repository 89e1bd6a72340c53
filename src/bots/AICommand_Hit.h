#pragma once

#include "bots/AICommand.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv {

class VehicleController;

// Tells a bot that a shell of one vehicle struck another, and where. Nothing keeps reading it once
// the bot has seen it, so it ends at its first update rather than staying for the whole match.
class AICommand_Hit : public AICommand {
public:
    AICommand_Hit(VehicleController* instigator, VehicleController* target, engine::Vector3 hitPoint);

    VehicleController* Instigator() const { return _instigator.Get(); }
    VehicleController* Target() const { return _target.Get(); }
    engine::Vector3 HitPoint() const { return _hitPoint; }
    void Update() override { Finish(); }
    const char* ClassName() const override { return "AICommand_Hit"; }

private:
    engine::Ref<VehicleController> _instigator;
    engine::Ref<VehicleController> _target;
    engine::Vector3 _hitPoint;
};

} // namespace zv
