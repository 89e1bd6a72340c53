#include "weapons/AssistedAimingController.h"

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace zv {

namespace {
struct State {
    engine::Ref<AssistedAimingController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

AssistedAimingController* AssistedAimingController::Instance() { return state.instance.Get(); }

void AssistedAimingController::Awake() { state.instance = this; }

void AssistedAimingController::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

} // namespace zv
