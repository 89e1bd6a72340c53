#include "weapons/PoolManager.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<PoolManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state.instance.reset(); }), true);
} // namespace

PoolManager& PoolManager::Instance() {
    if (!state.instance) state.instance = std::make_unique<PoolManager>();
    return *state.instance;
}

void PoolManager::CleanUp() { engine::Log::Info("pool manager cleanUp"); }

} // namespace zv
