/*
 * Finds the "Managers" object and named objects beneath it. The root is kept in a file-level
 * reference that an engine reset clears, while the children are searched for anew on each call.
 */
#include "core/GameManagers.h"

#include "core/GameObjectUtils.h"
#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    engine::Ref<engine::SceneObject> managers;
};
State state;
// The comma expression yields true, which lets the hook be registered while this constant is
// initialised.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

engine::SceneObject* Child(const char* name) {
    engine::SceneObject* managers = GameManagers::Managers();
    if (!managers) return nullptr;
    return GameObjectUtils::GetChildByName(managers->GetTransform(), name);
}
} // namespace

engine::SceneObject* GameManagers::Managers() {
    // A failed search is not remembered: the next call tries again.
    if (!state.managers) state.managers = engine::FindObject("Managers");
    return state.managers.Get();
}

engine::SceneObject* GameManagers::FindExploManager() { return Child("ExploManager"); }
engine::SceneObject* GameManagers::FindEffectManager() { return Child("EffectManager"); }
engine::SceneObject* GameManagers::FindFootPrintManager() { return Child("FootPrintManager"); }

} // namespace zv
