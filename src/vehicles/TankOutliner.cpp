#include "vehicles/TankOutliner.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    engine::Ref<TankOutliner> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

TankOutliner& TankOutliner::GetInstance() {
    if (!state.instance) {
        engine::SceneObject& holder = engine::SceneObject::Create("TankOutliner");
        engine::DontDestroyOnLoad(&holder);
        state.instance = &holder.AddComponent<TankOutliner>();
    }
    return *state.instance;
}

} // namespace zv
