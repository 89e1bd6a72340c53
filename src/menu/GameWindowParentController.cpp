/*
 * Caches the component that holds the modal windows' parent, finding it by object name when needed
 * and forgetting it on destruction or an engine reset.
 */
#include "menu/GameWindowParentController.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    engine::Ref<GameWindowParentController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

GameWindowParentController* GameWindowParentController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* gui = engine::FindObject(ObjectName);
    GameWindowParentController* found = gui ? gui->GetComponent<GameWindowParentController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

// The first component to register stays cached; a later one does not replace it.
void GameWindowParentController::Awake() {
    if (!state.instance) state.instance = this;
}

void GameWindowParentController::OnDestroy() {
    // A component that is not the cached one leaves the cache alone.
    if (state.instance.Get() == this) state.instance = {};
}

} // namespace zv
