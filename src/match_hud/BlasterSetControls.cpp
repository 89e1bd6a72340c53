/*
 * Looks the mapping screen up on first use and keeps a reference to it, while Show and Hide only
 * flip its open flag.
 */
#include "match_hud/BlasterSetControls.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BlasterSetControls> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

BlasterSetControls* BlasterSetControls::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* screen = engine::FindObject(ObjectName);
    BlasterSetControls* found = screen ? screen->GetComponent<BlasterSetControls>() : nullptr;
    // A failed lookup is not stored, so the next call searches again.
    if (found) state.instance = found;
    return found;
}

void BlasterSetControls::Show() { ShowNow = true; }

void BlasterSetControls::Hide() { ShowNow = false; }

} // namespace zv
