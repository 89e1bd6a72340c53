/*
 * Hands out reusable shells, hit effects and audio players from pools that are made all at once by
 * SetUp or one by one on request. ShellSlot and ExploSlot turn a kind into the field that holds
 * its pool, and the other methods fill, test, empty or draw from that field. GetPooledShell,
 * GetPooledExplosion and GetPooledAudioClip create a missing pool and enlarge a busy one;
 * GetPooledShellObject and GetPooledExploObject do neither. CleanUp empties the fields but leaves
 * the manager, so a later request builds its pool again.
 */
#include "weapons/PoolManager.h"

#include <memory>

#include "core/GameAudioManager.h"
#include "core/ObjectPoolScript.h"
#include "core/PlayAudioClip.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "weapons/Shell.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<PoolManager> instance;
};
State state;
// The comma expression runs AddResetHook while the statics initialise; the bool only holds its
// result. Once the hook has run, a reference from an earlier Instance call dangles, so fetch the
// manager again instead of keeping it.
const bool registered = (engine::Engine::AddResetHook([] { state.instance.reset(); }), true);

constexpr const char* NotPooled = "Not pooled object";

template <class T>
std::unique_ptr<ObjectPoolScript<T>> MakePool(PoolManager::PoolSize size, const char* path) {
    return std::make_unique<ObjectPoolScript<T>>(size.start, size.max, path);
}

// An exhausted pool takes a fresh batch instead of being replaced: its busy instances come back
// into use once they have switched themselves off, so a match never holds more instances than
// its peak of simultaneous use rounded up to a batch.
template <class T>
T* Take(ObjectPoolScript<T>& pool) {
    if (T* free = pool.GetPooledObject()) return free;
    // ShellPoolSize gives RedLaser a start of 30 and a maximum of 50: a request that finds all 50
    // busy adds 30 more, and the second GetPooledObject picks from them. That call can still give
    // null, as when the template does not load.
    pool.Grow(pool.pooledAmount);
    return pool.GetPooledObject();
}
} // namespace

// Defined here because the header only forward-declares ObjectPoolScript, and destroying the
// unique_ptr fields needs the complete type.
PoolManager::PoolManager() = default;
PoolManager::~PoolManager() = default;

PoolManager& PoolManager::Instance() {
    if (!state.instance) state.instance = std::make_unique<PoolManager>();
    return *state.instance;
}

PoolManager::PoolSize PoolManager::ShellPoolSize(ShellType type) {
    switch (type) {
    case ShellType::RedProjectile: return {60, 100};
    case ShellType::RedLaser: return {30, 50};
    case ShellType::RedMediumProjectile:
    case ShellType::RedMediumLaser:
    case ShellType::rocket: return {10, 50};
    default: return {};
    }
}

PoolManager::PoolSize PoolManager::ExploPoolSize() { return {2, 50}; }

// The result has two levels: a null slot means the kind has no pool field, while a slot holding an
// empty pointer means its pool is not set up. Callers that accept any kind test both, as in slot
// && *slot.
std::unique_ptr<PoolManager::ShellPool>* PoolManager::ShellSlot(ShellType type, const char** path) {
    const char* p = nullptr;
    std::unique_ptr<ShellPool>* slot = nullptr;
    switch (type) {
    case ShellType::RedProjectile: slot = &projectilShellPool, p = projectilShellPrefabPath; break;
    case ShellType::RedLaser: slot = &laserShellPool, p = laserShellPrefabPath; break;
    case ShellType::RedMediumProjectile: slot = &projectilMedShellPool, p = projectilGunMedShellPrefabPath; break;
    case ShellType::RedMediumLaser: slot = &laserMedShellPool, p = laserMedShellPrefabPath; break;
    case ShellType::rocket: slot = &rocketShellPool, p = rocketShellPrefabPath; break;
    default: engine::Log::Error(NotPooled); break;
    }
    if (path) *path = p;
    return slot;
}

// A new effect kind needs a case here, and the loops in CleanUp and PooledInstanceCount must reach
// its value.
std::unique_ptr<PoolManager::ExploPool>* PoolManager::ExploSlot(ExplosionEnum type, const char** path) {
    const char* p = nullptr;
    std::unique_ptr<ExploPool>* slot = nullptr;
    switch (type) {
    case ExplosionEnum::CartridgeHitGround: slot = &groundExplosionPool, p = groundExplosionPrefabPath; break;
    case ExplosionEnum::CartridgeHitSceneObject: slot = &sceneObjectExplosionPool, p = sceneObjectExplosionPrefabPath; break;
    case ExplosionEnum::CartridgeHitWater: slot = &waterExplosionPool, p = waterExplosionPrefabPath; break;
    case ExplosionEnum::CartridgeRobotHitRicochet: slot = &ricochetExplosionPool, p = ricochetExplosionPrefabPath; break;
    case ExplosionEnum::CartridgeRobotHitPenetration:
        slot = &penetrationExplosionPool, p = penetrationExplosionPrefabPath;
        break;
    case ExplosionEnum::CartridgeRocketHit: slot = &rocketExplosionPool, p = rocketExplosionPrefabPath; break;
    default: engine::Log::Error(NotPooled); break;
    }
    if (path) *path = p;
    return slot;
}

// The shell pools start with 10 + 10 + 30 + 10 + 60 = 120 instances, the six effect pools with 2
// each and the clip pool with 2, so 134 in all.
void PoolManager::SetUp() {
    SetUpShellPool(ShellType::RedMediumProjectile);
    SetUpShellPool(ShellType::RedMediumLaser);
    SetUpShellPool(ShellType::RedLaser);
    SetUpShellPool(ShellType::rocket);
    SetUpExploPool(ExplosionEnum::CartridgeRobotHitPenetration);
    SetUpExploPool(ExplosionEnum::CartridgeRobotHitRicochet);
    SetUpExploPool(ExplosionEnum::CartridgeRocketHit);
    SetUpShellPool(ShellType::RedProjectile);
    SetUpClipPool();
    SetUpExploPool(ExplosionEnum::CartridgeHitGround);
    SetUpExploPool(ExplosionEnum::CartridgeHitSceneObject);
    SetUpExploPool(ExplosionEnum::CartridgeHitWater);
}

void PoolManager::SetUpShellPool(ShellType type) {
    const char* path = nullptr;
    // ShellSlot fills path before the assignment reads it. Assigning to the slot destroys a pool
    // object already held there.
    if (auto* slot = ShellSlot(type, &path)) *slot = MakePool<Shell>(ShellPoolSize(type), path);
}

void PoolManager::SetUpExploPool(ExplosionEnum type) {
    const char* path = nullptr;
    if (auto* slot = ExploSlot(type, &path)) *slot = MakePool<Explosion>(ExploPoolSize(), path);
}

void PoolManager::SetUpClipPool() {
    clipPool = MakePool<PlayAudioClip>({AudioClipPoolStart, AudioClipPoolMax}, GameAudioManager::PlayAudioClipPrefabPath);
}

void PoolManager::CleanUp() {
    engine::Log::Info("pool manager cleanUp");
    clipPool.reset();
    for (ShellType t : {ShellType::RedProjectile, ShellType::RedLaser, ShellType::RedMediumProjectile,
                        ShellType::RedMediumLaser, ShellType::rocket})
        ShellSlot(t)->reset();
    // The slot is dereferenced unchecked, so the values from 0 to CartridgeRocketHit must all have
    // a case in ExploSlot.
    for (int e = 0; e <= static_cast<int>(ExplosionEnum::CartridgeRocketHit); ++e)
        ExploSlot(static_cast<ExplosionEnum>(e))->reset();
}

bool PoolManager::IsShellPoolNull(ShellType type) {
    auto* slot = ShellSlot(type);
    // Also true for a kind without a slot, which is why GetPooledShell tests the slot again after
    // SetUpShellPool.
    return !slot || !*slot;
}

bool PoolManager::IsExplosionPoolNull(ExplosionEnum type) {
    auto* slot = ExploSlot(type);
    return !slot || !*slot;
}

Shell* PoolManager::GetPooledShellObject(ShellType type) {
    auto* slot = ShellSlot(type);
    return slot && *slot ? (*slot)->GetPooledObject() : nullptr;
}

Explosion* PoolManager::GetPooledExploObject(ExplosionEnum type) {
    auto* slot = ExploSlot(type);
    return slot && *slot ? (*slot)->GetPooledObject() : nullptr;
}

Shell* PoolManager::GetPooledShell(ShellType type) {
    if (IsShellPoolNull(type)) SetUpShellPool(type);
    auto* slot = ShellSlot(type);
    return slot && *slot ? Take(**slot) : nullptr;
}

Explosion* PoolManager::GetPooledExplosion(ExplosionEnum type) {
    if (IsExplosionPoolNull(type)) SetUpExploPool(type);
    auto* slot = ExploSlot(type);
    return slot && *slot ? Take(**slot) : nullptr;
}

PlayAudioClip* PoolManager::GetPooledAudioClip() {
    if (!clipPool) SetUpClipPool();
    // Needs no null test: SetUpClipPool stores the result of make_unique, which is never null.
    return Take(*clipPool);
}

int PoolManager::ShellPoolCount(ShellType type) {
    auto* slot = ShellSlot(type);
    return slot && *slot ? static_cast<int>((*slot)->pooledObjects.size()) : 0;
}

int PoolManager::ExploPoolCount(ExplosionEnum type) {
    auto* slot = ExploSlot(type);
    return slot && *slot ? static_cast<int>((*slot)->pooledObjects.size()) : 0;
}

int PoolManager::PooledInstanceCount() {
    int n = 0;
    for (ShellType t : {ShellType::RedProjectile, ShellType::RedLaser, ShellType::RedMediumProjectile,
                        ShellType::RedMediumLaser, ShellType::rocket})
        n += ShellPoolCount(t);
    for (int e = 0; e <= 5; ++e) n += ExploPoolCount(static_cast<ExplosionEnum>(e));
    return n;
}

} // namespace zv
