/*
 * Shows a teleporter's arrival effect by copying a template that the scene's manager names by
 * path. The static entry point finds the manager through Instance, loads the template, places the
 * copy and sets its end. Each missing piece ends the call early, and only a missing template is
 * logged.
 */
#include "weapons/EffectManager.h"

#include "core/GameManagers.h"
#include "core/ObjectFactory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    engine::Ref<EffectManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

EffectManager* EffectManager::Instance() {
    // A failed lookup is not remembered, so the next call searches again.
    if (!state.instance)
        if (engine::SceneObject* holder = GameManagers::FindEffectManager()) state.instance = holder->GetComponent<EffectManager>();
    return state.instance.Get();
}

void EffectManager::CreateTransportCompleteEffect(engine::Vector3 position) {
    EffectManager* manager = Instance();
    if (!manager) return;
    engine::Ref<engine::SceneObject> prefab = engine::Resources::Load(manager->teleporter_transfercomplete);
    if (!prefab) {
        engine::Log::Warning("No arrival effect template at " + manager->teleporter_transfercomplete);
        return;
    }
    engine::SceneObject* effect = ObjectFactory::Instance().CreateTempGameObject(*prefab);
    if (!effect) return;
    effect->GetTransform().SetPosition(position);
    // Destruction is delayed by the effect's lifetime, so nobody has to keep the pointer.
    engine::Destroy(effect, EffectLifeSeconds);
}

} // namespace zv
