#pragma once

#include <memory>

#include "weapons/Explosion.h"
#include "weapons/WeaponPoint.h"

namespace zv {

class PlayAudioClip;
class Shell;
template <class T> class ObjectPoolScript;

// The match's pools of shells, hit effects and one-shot audio players, so that firing and hitting
// make no new objects while the pools suffice. Taken objects go back by deactivating themselves.
class PoolManager {
public:
    PoolManager();
    ~PoolManager();
    static PoolManager& Instance();

    static constexpr const char* projectilShellPrefabPath = "UNITS/Shells/GunShell";
    static constexpr const char* laserShellPrefabPath = "UNITS/Shells/LaserShell";
    static constexpr const char* projectilGunMedShellPrefabPath = "UNITS/Shells/GunShellMED";
    static constexpr const char* laserMedShellPrefabPath = "UNITS/Shells/LaserShellMED";
    static constexpr const char* rocketShellPrefabPath = "UNITS/Shells/RocketShell";
    static constexpr const char* groundExplosionPrefabPath = "UNITS/Effects/GroundHit001_effect";
    static constexpr const char* waterExplosionPrefabPath = "UNITS/Effects/WaterHit_effect";
    static constexpr const char* sceneObjectExplosionPrefabPath = "UNITS/Effects/SceneObjectHit_effect";
    static constexpr const char* ricochetExplosionPrefabPath = "UNITS/Effects/RobotRicochet_effect";
    static constexpr const char* penetrationExplosionPrefabPath = "UNITS/Effects/RobotHit_effect";
    static constexpr const char* rocketExplosionPrefabPath = "UNITS/Effects/RocketObjectHit_effect";

    static constexpr int AudioClipPoolStart = 2;
    static constexpr int AudioClipPoolMax = 30;

    // Every pool, made afresh with its start count of inactive instances.
    void SetUp();
    void SetUpShellPool(ShellType type);
    void SetUpExploPool(ExplosionEnum type);
    void SetUpClipPool();
    // Forgets every pool; their objects die with the scene being left.
    void CleanUp();

    // A free instance, setting its pool up first when there is none. A pool whose instances are
    // all busy at its maximum grows by another batch of its start count, so it never refuses.
    // None only for a kind without a pool, or when the template does not load.
    Shell* GetPooledShell(ShellType type);
    Explosion* GetPooledExplosion(ExplosionEnum type);
    PlayAudioClip* GetPooledAudioClip();

    bool IsShellPoolNull(ShellType type);
    bool IsExplosionPoolNull(ExplosionEnum type);
    // Asks the kind's pool once, without setting it up or growing it.
    Shell* GetPooledShellObject(ShellType type);
    Explosion* GetPooledExploObject(ExplosionEnum type);

    // The pools' sizes: how many a pool starts with and up to how many it grows one at a time.
    struct PoolSize {
        int start = 0;
        int max = 0;
    };
    static PoolSize ShellPoolSize(ShellType type);
    static PoolSize ExploPoolSize();
    // How many instances the kind's pool holds; 0 without a pool.
    int ShellPoolCount(ShellType type);
    int ExploPoolCount(ExplosionEnum type);
    // Every shell and hit-effect instance the pools hold.
    int PooledInstanceCount();

private:
    using ShellPool = ObjectPoolScript<Shell>;
    using ExploPool = ObjectPoolScript<Explosion>;
    std::unique_ptr<ObjectPoolScript<PlayAudioClip>> clipPool;
    std::unique_ptr<ShellPool> projectilShellPool;
    std::unique_ptr<ShellPool> laserShellPool;
    std::unique_ptr<ShellPool> projectilMedShellPool;
    std::unique_ptr<ShellPool> laserMedShellPool;
    std::unique_ptr<ShellPool> rocketShellPool;
    std::unique_ptr<ExploPool> groundExplosionPool;
    std::unique_ptr<ExploPool> waterExplosionPool;
    std::unique_ptr<ExploPool> sceneObjectExplosionPool;
    std::unique_ptr<ExploPool> ricochetExplosionPool;
    std::unique_ptr<ExploPool> penetrationExplosionPool;
    std::unique_ptr<ExploPool> rocketExplosionPool;

    // The field that holds the kind's pool, and the template path; none for a kind without a pool.
    std::unique_ptr<ShellPool>* ShellSlot(ShellType type, const char** path = nullptr);
    std::unique_ptr<ExploPool>* ExploSlot(ExplosionEnum type, const char** path = nullptr);
};

} // namespace zv
