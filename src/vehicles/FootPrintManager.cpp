/*
 * Hands each footprint to the trails whose foot shape matches its type. The manager registers
 * itself in Awake; while none is registered, Instance looks one up through GameManagers and keeps
 * the result. The engine's reset hook empties the registration.
 */
#include "vehicles/FootPrintManager.h"

#include "core/GameManagers.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<FootPrintManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

FootPrintManager* FootPrintManager::Instance() {
    if (!state.instance) {
        if (engine::SceneObject* holder = GameManagers::FindFootPrintManager())
            state.instance = holder->GetComponent<FootPrintManager>();
    }
    return state.instance.Get();
}

void FootPrintManager::Awake() { state.instance = this; }

void FootPrintManager::OnDestroy() {
    // Only the registered manager empties the slot, so destroying an older one leaves its
    // successor in place.
    if (state.instance.Get() == this) state.instance = {};
}

void FootPrintManager::AddFootprint(engine::Vector3 pos, engine::Vector3 fwd, engine::Vector3 rht,
                                    engine::Vector2 footprintSize, FootPrintEnum type) {
    // On low graphics quality the print is dropped here, before any raycast or mesh work.
    if (PropertiesManager::IsGameGraphicsLowQuality()) return;
    for (auto& trail : footTrails)
        if (trail && trail->footPrintType == type) trail->AddFootprint(pos, fwd, rht, footprintSize);
}

} // namespace zv
