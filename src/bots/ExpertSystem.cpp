#include "bots/ExpertSystem.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ExpertSystem> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

ExpertSystem* ExpertSystem::Instance() {
    if (!state.instance) {
        engine::SceneObject* obj = engine::FindObject("ExpertSystem");
        state.instance = obj ? obj->GetComponent<ExpertSystem>() : nullptr;
    }
    return state.instance.Get();
}

std::vector<AIAction> ExpertSystem::GetAction(AIController* /*vehicleCtrl*/) { return {}; }

float ExpertSystem::GetParameters(ParameterType type, ParameterCondition condition) const {
    for (const Parameters& row : parameters)
        if (row.type == type && row.condition == condition) return row.value;
    return 0;
}

} // namespace zv
