#include "community/BrigadeBattlesController.h"

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BrigadeBattlesController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

BrigadeBattlesController* BrigadeBattlesController::Instatce() { return state.instance.Get(); }

void BrigadeBattlesController::Awake() { state.instance = this; }

void BrigadeBattlesController::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void BrigadeBattlesController::SetServerTime(const std::string& serverTime) { ServerTimeText = serverTime; }

} // namespace zv
