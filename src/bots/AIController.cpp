#include "bots/AIController.h"

#include "bots/AICommand_Hit.h"
#include "bots/AITracksController.h"
#include "engine/Random.h"
#include "vehicles/VehicleController.h"
#include "engine/SceneObject.h"

namespace zv {

void AIController::Awake() {
    if (!tankController) tankController = GetComponent<VehicleController>();
}

void AIController::SetAITrackController() { aiTracksController = GetComponent<AITracksController>(); }

float AIController::ScatteringOfShotting() const {
    return engine::Random::Range(0.0f, 9.0f) < scatteringOfShotting ? 0.0f : 15.0f;
}

void AIController::DoCommand(std::unique_ptr<AICommand> command) {
    if (!command) return;
    command->_controller = this;
    _activeCommands.push_back(std::move(command));
}

AICommand_Hit::AICommand_Hit(VehicleController* instigator, VehicleController* target, engine::Vector3 hitPoint)
    : _instigator(instigator), _target(target), _hitPoint(hitPoint) {}

} // namespace zv
