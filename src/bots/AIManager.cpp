#include "bots/AIManager.h"

#include <memory>

#include "bots/AIController.h"
#include "engine/Engine.h"
#include "match/GameManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<AIManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state.instance.reset(); }), true);
} // namespace

AIManager& AIManager::Instance() {
    if (!state.instance) state.instance = std::make_unique<AIManager>();
    return *state.instance;
}

void AIManager::AddAIController(VehicleController* tankCtrlr, AIController* aiController) {
    for (const Entry& e : bots)
        if (e.tankController.Get() == tankCtrlr) return;
    bots.push_back(Entry{tankCtrlr, aiController});
    MakeAllTanksAiObstacle();
}

void AIManager::MakeAllTanksAiObstacle() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (auto& vehicle : gm->GetAllTankControllers())
        if (vehicle) vehicle->AddAiDynamicObstacle();
}

} // namespace zv
