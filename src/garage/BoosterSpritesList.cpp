/*
 * Finds the scene's icon list by object name and keeps a reference to it for later calls.
 */
#include "garage/BoosterSpritesList.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BoosterSpritesList> instance;
};
State state;
// The comma expression registers the hook during static initialisation; an engine reset then drops
// the cached reference.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

BoosterSpritesList* BoosterSpritesList::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    BoosterSpritesList* found = object ? object->GetComponent<BoosterSpritesList>() : nullptr;
    // A failed search is not cached, so the next call looks again.
    if (found) state.instance = found;
    return found;
}

} // namespace zv
