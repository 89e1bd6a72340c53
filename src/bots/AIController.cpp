#include "bots/AIController.h"

#include "bots/AICommand_Hit.h"
#include "bots/AITracksController.h"
#include "vehicles/VehicleController.h"
#include "engine/SceneObject.h"

namespace zv {

void AIController::Awake() {
    if (!tankController) tankController = GetComponent<VehicleController>();
}

void AIController::SetAITrackController() { aiTracksController = GetComponent<AITracksController>(); }

void AIController::DoCommand(std::unique_ptr<AICommand> command) {
    if (!command) return;
    command->_controller = this;
    _activeCommands.push_back(std::move(command));
}

AICommand_Hit::AICommand_Hit(VehicleController* instigator, VehicleController* target, engine::Vector3 hitPoint)
    : _instigator(instigator), _target(target), _hitPoint(hitPoint) {}

} // namespace zv
