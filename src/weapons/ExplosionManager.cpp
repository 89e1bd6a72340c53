/*
 * Makes effects along two paths. Hits take an effect from the pool, place it and start it for its
 * particle duration. Vehicle deaths, props and smoke load or receive a template and end in
 * CreateTimed, which copies it for a limited time. Both paths check UseEffects before they make
 * anything, and callers reach the manager through Instance, which keeps one shared reference.
 */
#include "weapons/ExplosionManager.h"

#include "core/GameManagers.h"
#include "core/ObjectFactory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "vehicles/VehicleController.h"
#include "weapons/PoolManager.h"
#include "weapons/PrefabUtils.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ExplosionManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// An empty path counts as no template and is never passed to the loader; CreateExplosion reports
// the null.
const engine::SceneObject* LoadTemplate(const std::string& path) {
    return path.empty() ? nullptr : engine::Resources::Load(path).Get();
}
} // namespace

ExplosionManager* ExplosionManager::Instance() {
    // Searches only while no manager is registered; normally Awake has already filled this in.
    if (!state.instance)
        if (engine::SceneObject* obj = GameManagers::FindExploManager()) state.instance = obj->GetComponent<ExplosionManager>();
    return state.instance.Get();
}

// The manager that wakes last takes the place of an earlier one.
void ExplosionManager::Awake() { state.instance = this; }

void ExplosionManager::OnDestroy() {
    // Clears only its own registration, so an old manager destroyed after a new one woke does not
    // remove the new one.
    if (state.instance.Get() == this) state.instance = {};
}

void ExplosionManager::CreateGroundHitExplosion(const engine::RaycastHit& hit) {
    CreatePooledExplosion(ExplosionEnum::CartridgeHitGround, hit);
}
void ExplosionManager::CreateSceneObjectHitExplosion(const engine::RaycastHit& hit) {
    CreatePooledExplosion(ExplosionEnum::CartridgeHitSceneObject, hit);
}
void ExplosionManager::CreateWaterHitExplosion(const engine::RaycastHit& hit) {
    CreatePooledExplosion(ExplosionEnum::CartridgeHitWater, hit);
}
void ExplosionManager::CreateTankHitRicochetExplosion(const engine::RaycastHit& hit) {
    CreatePooledExplosion(ExplosionEnum::CartridgeRobotHitRicochet, hit);
}
void ExplosionManager::CreateTankHitPenetrationExplosion(const engine::RaycastHit& hit) {
    CreatePooledExplosion(ExplosionEnum::CartridgeRobotHitPenetration, hit);
}
void ExplosionManager::CreateRocketHitExplosion(const engine::RaycastHit& hit) {
    CreatePooledExplosion(ExplosionEnum::CartridgeRocketHit, hit);
}

void ExplosionManager::CreatePooledExplosion(ExplosionEnum kind, const engine::RaycastHit& hit) {
    if (!UseEffects) return;
    Explosion* explosion = PoolManager::Instance().GetPooledExplosion(kind);
    // The pool may have nothing to give; the hit then shows no effect.
    if (!explosion) return;
    const float lifetime = PrefabUtils::GetParticleDuration(&explosion->GetGameObject());
    // Must come before Setup, which blasts at once around the effect's current position.
    explosion->GetTransform().SetPositionAndRotation(hit.point, GetHitRotation(hit.normal));
    explosion->Setup(lifetime);
}

void ExplosionManager::CreateTankDeathExplosion(VehicleController* deathTankCtrl) {
    if (!deathTankCtrl) return;
    CreateExplosion(LoadTemplate(tankDeathExplo), deathTankCtrl->GetJointTurretPosition());
}

void ExplosionManager::CreatePropExplosion(const std::string& prefabPath, engine::Vector3 position,
                                           const char* logLine) {
    // Logged before any check, so the line appears even when effects are off or the template is
    // missing.
    engine::Log::Info(logLine);
    CreateExplosion(LoadTemplate(prefabPath), position);
}

void ExplosionManager::CreateBarrelHitExplosion(engine::Vector3 position) {
    CreatePropExplosion(barrelExplo, position, "CreateBarrelHitExplosion");
}
void ExplosionManager::CreateBoxHitExplosion(engine::Vector3 position) {
    CreatePropExplosion(boxExplo, position, "CreateBoxHitExplosion");
}
void ExplosionManager::CreateFenceHitExplosion(engine::Vector3 position) {
    CreatePropExplosion(fenceExplo, position, "CreateFenceHitExplosion");
}
void ExplosionManager::CreateHaystackHitExplosion(engine::Vector3 position) {
    CreatePropExplosion(haystackExplo, position, "CreateHaystackHitExplosion");
}
void ExplosionManager::CreatePlankHitExplosion(engine::Vector3 position) {
    CreatePropExplosion(plankExplo, position, "CreatePlankHitExplosion");
}
void ExplosionManager::CreateSandbagsHitExplosion(engine::Vector3 position) {
    CreatePropExplosion(sandbagsExplo, position, "CreateSandboxHitExplosion");
}

engine::SceneObject* ExplosionManager::CreateExplosion(const engine::SceneObject* exploPrefab, engine::Vector3 position) {
    return CreateExplosion(exploPrefab, position, engine::Quaternion::identity());
}

engine::SceneObject* ExplosionManager::CreateExplosion(const engine::SceneObject* exploPrefab, engine::Vector3 position,
                                                       engine::Quaternion rotation) {
    // Checked before the template, so a missing one is not reported while effects are off.
    if (!UseEffects) return nullptr;
    if (!exploPrefab) {
        engine::Log::Error("CreateExplosion: exploPrefab is not defined.");
        return nullptr;
    }
    return CreateTimed(*exploPrefab, position, rotation);
}

engine::SceneObject* ExplosionManager::CreateExplosion(const engine::SceneObject* exploPrefab,
                                                       const engine::RaycastHit& hit) {
    // On level ground the normal is straight up and the rotation is identity, the same as the
    // overload that takes only a position.
    return CreateExplosion(exploPrefab, hit.point, GetHitRotation(hit.normal));
}

engine::SceneObject* ExplosionManager::CreateSmokeEffect(const engine::SceneObject* exploPrefab, engine::Vector3 position) {
    if (!UseEffects) return nullptr;
    // Does its own check instead of calling CreateExplosion, so that the error names the smoke
    // effect.
    if (!exploPrefab) {
        engine::Log::Error("CreateSmokeEffect: exploPrefab is not defined.");
        return nullptr;
    }
    return CreateTimed(*exploPrefab, position, engine::Quaternion::identity());
}

engine::SceneObject* ExplosionManager::CreateTimed(const engine::SceneObject& exploPrefab, engine::Vector3 position,
                                                   engine::Quaternion rotation) {
    // Measured on the template, because the factory needs the lifetime when it makes the copy.
    const float lifetime = PrefabUtils::GetParticleDuration(&exploPrefab);
    engine::SceneObject* copy = ObjectFactory::Instance().CreateTempGameObject(lifetime, exploPrefab, position, rotation);
    // Moves along the copy's turned axes: a template at (0, 1, 0) on a wall with normal (1, 0, 0)
    // ends up one unit out from the wall, not one unit higher. The factory may return null, which
    // is passed on to the caller.
    if (copy) copy->GetTransform().Translate(exploPrefab.GetTransform().LocalPosition(), engine::Space::Self);
    return copy;
}

engine::Quaternion ExplosionManager::GetHitRotation(engine::Vector3 normal) {
    // Only the up axis is fixed by this, so an effect should not rely on how it is turned around
    // the normal.
    return engine::Quaternion::FromToRotation(engine::Vector3::up(), normal);
}

} // namespace zv
