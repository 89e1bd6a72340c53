#include "bots/AIManager.h"

#include <cmath>
#include <memory>

#include "bots/AIController.h"
#include "engine/Engine.h"
#include "engine/Random.h"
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

engine::Vector3 AIManager::GenerateRandomPositionAround(engine::Vector3 refPosition, float minDistance,
                                                       float maxDistance) {
    const float angle = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
    const float radius = minDistance == maxDistance ? minDistance : engine::Random::Range(minDistance, maxDistance);
    return {refPosition.x + radius * std::cos(angle), refPosition.y, refPosition.z + radius * std::sin(angle)};
}

} // namespace zv
