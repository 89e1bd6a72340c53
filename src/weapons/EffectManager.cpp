#include "weapons/EffectManager.h"

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    std::vector<engine::Vector3> transportCompleteEffects;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

void EffectManager::CreateTransportCompleteEffect(engine::Vector3 position) {
    state.transportCompleteEffects.push_back(position);
}

const std::vector<engine::Vector3>& EffectManager::TransportCompleteEffects() { return state.transportCompleteEffects; }

} // namespace zv
