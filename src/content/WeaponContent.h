#pragma once

namespace zv {
class ExplosionManager;
class Weapon;
}

namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// Templates of the one-off explosions and of the broken-obstacle smoke.
constexpr const char* BarrelExploPath = "Effects/BarrelExplo";
constexpr const char* BoxExploPath = "Effects/BoxExplo";
constexpr const char* FenceExploPath = "Effects/FenceExplo";
constexpr const char* HaystackExploPath = "Effects/HaystackExplo";
constexpr const char* PlankExploPath = "Effects/PlankExplo";
constexpr const char* SandbagsExploPath = "Effects/SandbagsExplo";
constexpr const char* SmokeEffectPath = "Effects/FenceBrokenSmoke";
constexpr const char* FenceBreakClipPath = "Audio/Effects/FenceBreak";
// The muzzle flashes, normal and in the sniper view, and how long they last.
constexpr const char* GunShotFlashPath = "Effects/GunShotFlash";
constexpr const char* GunShotFlashSniperPath = "Effects/GunShotFlashSniper";
constexpr float GunShotFlashDuration = 0.3f;
// Seconds the hit effects and one-off explosions last: their longest particle system.
constexpr float HitEffectDuration = 1.5f;
constexpr float PropExploDuration = 2.5f;
constexpr float SmokeEffectDuration = 4;

// How a template's weapon fires.
enum class WeaponKind { SingleShot, ContinuousFire, RotatingGun };
// The weapon's template values: gun shells from the muzzle object, a muzzle effect, the gunshot
// sound and the recoil (or barrel spin) animation on the muzzle object.
void ArmWeapon(Weapon& weapon, engine::SceneObject& muzzle, WeaponKind kind = WeaponKind::SingleShot);

// Shell, hit-effect, explosion and smoke templates; the medium laser is a shell whose hit effects
// are the listeners of its events.
void RegisterWeaponTemplates();
// The match scene's explosion manager with every template it makes explosions from.
void SetupExplosionTemplates(ExplosionManager& manager);
// The falling-obstacle watch on the match manager's object, with its sound and smoke.
void AddFallingObstacleManager(engine::SceneObject& gameManagerObject);
// The test map's props: one of each destructible prop, a loose crate beside them, a water object,
// an object shells fly through and a few loose fence sections.
void BuildTestMapProps();

// Where the test map's props stand, for whoever drives into them or fires at them.
struct TestMapProps {
    static constexpr float row = 20;  // z of the props' row
    static constexpr float firstX = 15;
    static constexpr float spacing = 6;  // x between two props
    static constexpr float crateX = 60, crateZ = 20;
    static constexpr float waterX = 80, waterZ = 20;
    static constexpr float ignoreX = 80, ignoreZ = 35;
    static constexpr float fenceX = 30, fenceZ = 35;  // first loose fence section
};

} // namespace zv::content
