#include "community/ClanManager.h"

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ClanManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

ClanManager* ClanManager::Instance() { return state.instance.Get(); }

void ClanManager::Awake() { state.instance = this; }

void ClanManager::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

} // namespace zv
