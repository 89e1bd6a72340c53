#include "match/CtfManager.h"

#include "engine/Engine.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<CtfManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

CtfManager* CtfManager::Instance() { return state.instance.Get(); }

void CtfManager::TankIsDestroyed(VehicleController* tankController) { destroyedReported.emplace_back(tankController); }

void CtfManager::Awake() { state.instance = this; }

void CtfManager::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void CtfTank::Setup(VehicleController* tankCtrlr) { tankController = tankCtrlr; }

} // namespace zv
