#include "weapons/ExplosionManager.h"

#include "core/GameManagers.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ExplosionManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

ExplosionManager* ExplosionManager::Instance() {
    if (!state.instance)
        if (engine::SceneObject* obj = GameManagers::FindExploManager()) state.instance = obj->GetComponent<ExplosionManager>();
    return state.instance.Get();
}

void ExplosionManager::CreateTankDeathExplosion(VehicleController* deathTankCtrl) {
    if (!deathTankCtrl || tankDeathExplo.empty()) return;
    engine::Ref<engine::SceneObject> prefab = engine::Resources::Load(tankDeathExplo);
    if (!prefab) return;
    engine::Instantiate(*prefab, deathTankCtrl->GetJointTurretPosition(), engine::Quaternion::identity());
}

} // namespace zv
