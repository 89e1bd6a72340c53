/*
 * Builds shells, hit effects, explosions, smoke and muzzle flashes in code instead of loading
 * them, by registering under each resource path a function that fills in a given root object. The
 * small builders at the top are shared by those registrations, so templates of one family differ
 * mainly in path and a few numbers. The remaining functions work on live objects: they arm a
 * weapon, hand an explosion manager its template paths, attach the obstacle watch and lay out test
 * props. Managers and templates meet through the same path constants, so both sides must keep
 * using them.
 */
#include "content/WeaponContent.h"

#include <memory>
#include <string>

#include "content/SalvoWeaponContent.h"
#include "content/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Animation.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Mesh.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "content/WreckTemplates.h"
#include "weapons/CustomShell.h"
#include "weapons/ExploBarrel.h"
#include "weapons/ExploBox.h"
#include "weapons/ExploFence.h"
#include "weapons/ExploHaystack.h"
#include "weapons/ExploPlank.h"
#include "weapons/ExploSandbags.h"
#include "weapons/Explosion.h"
#include "weapons/ExplosionManager.h"
#include "weapons/FallingObstacleManager.h"
#include "weapons/MashiheGun.h"
#include "weapons/PoolManager.h"
#include "weapons/Shell.h"
#include "weapons/Weapon.h"

namespace zv::content {

using namespace zv::engine;

namespace {

// Looping is switched off so that the duration bounds the effect; a looping system would have no
// end.
ParticleSystem& Particles(SceneObject& obj, float duration) {
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.main.duration = duration;
    ps.main.loop = false;
    return ps;
}

// The path serves registration alone; BuildShell reads the type and length and takes its naming
// from the root object.
struct ShellRow {
    const char* path;
    ShellType type;
    float meshLength;
};

// A body, its trail and its sound.
template <class S>
S& BuildShell(SceneObject& root, const ShellRow& row) {
    root.AddComponent<MeshRenderer>();
    // The trail on the body's own object: a hundred shells in flight are a hundred objects fewer
    // to walk every frame.
    root.AddComponent<LineRenderer>();
    auto& sound = root.AddComponent<AudioSource>();
    sound.playOnAwake = false;
    // The root's name goes into the clip's name, so templates with different names get
    // distinguishable shot sounds.
    sound.clip = std::make_shared<AudioClip>(std::string("Shot_") + root.Name(), 0.5f);
    // S must offer Shell's tuning fields. Returning the concrete type lets the medium laser reach
    // the events that CustomShell adds.
    auto& shell = root.AddComponent<S>();
    shell.shellType = row.type;
    shell.MeshLength = row.meshLength;
    shell.TimeToDestroyLostProjectile = 3;
    shell.timeToDestroyTrail = 0.8f;
    return shell;
}

// A hit effect: a small blast and particles whose longest duration is its lifetime.
void BuildHitEffect(SceneObject& root) {
    Particles(root, 1.0f);
    // The sparks outlast the root's own particles, 1.5 against 1.0, which is what makes
    // HitEffectDuration the lifetime. Lengthening the root's system past 1.5 would make that
    // constant wrong.
    Particles(Child(root, "sparks"), HitEffectDuration);
    auto& blast = root.AddComponent<Explosion>();
    blast.explosionRadius = 4;
    blast.explosionPower = 20000;
    blast.explosionUpwardsModifier = 2;
    // A shell's hit rocks what it strikes; a vehicle is spun once for each of its colliders, and the
    // default spin, meant for loose props, rolled a wheeled vehicle over at every hit.
    blast.explosionTorque = 10;
}

void BuildPropExplo(SceneObject& root) {
    Particles(root, 1.5f);
    // Debris at 2.5 outlasts the root's 1.5, so PropExploDuration holds for the whole effect. The
    // blast's upward modifier and torque stay at the component's defaults here, unlike a shell
    // hit's.
    Particles(Child(root, "debris"), PropExploDuration);
    auto& blast = root.AddComponent<Explosion>();
    blast.explosionRadius = 5;
    blast.explosionPower = 30000;
}

void BuildSmoke(SceneObject& root) {
    // The smoke rises from the ground, a little above the point it is asked for.
    root.GetTransform().SetLocalPosition({0, 0.5f, 0});
    Particles(root, SmokeEffectDuration);
}

// Stands a prop with its base at the given point: the box is raised by half its height, so a
// barrel 1.4 high placed at y 0 has its centre at 0.7 and spans 0 to 1.4. The box is a trigger, so
// it reports contact without blocking. The caller adds the component that gives the prop its
// behaviour.
SceneObject& Prop(const std::string& name, Vector3 at, Vector3 size) {
    SceneObject& prop = SceneObject::Create(name);
    prop.GetTransform().SetPosition(at);
    Box(prop, size, {0, size.y / 2, 0}).SetIsTrigger(true);
    prop.AddComponent<MeshFilter>();
    prop.AddComponent<MeshRenderer>();
    return prop;
}

} // namespace

void RegisterWeaponTemplates() {
    const ShellRow shells[] = {
        {PoolManager::projectilShellPrefabPath, ShellType::RedProjectile, 10},
        {PoolManager::laserShellPrefabPath, ShellType::RedLaser, 16},
        {PoolManager::projectilGunMedShellPrefabPath, ShellType::RedMediumProjectile, 12},
    };
    for (const ShellRow& row : shells)
        Resources::Register(row.path, [row](SceneObject& root) { BuildShell<Shell>(root, row); });
    RegisterRocketTemplates();
    // The medium laser raises events; its listeners put the usual pooled effects where it hits.
    Resources::Register(PoolManager::laserMedShellPrefabPath, [](SceneObject& root) {
        auto& shell =
            BuildShell<CustomShell>(root, {PoolManager::laserMedShellPrefabPath, ShellType::RedMediumLaser, 18});
        // Turns an ExplosionManager member function into a listener. The member pointer is copied
        // into the inner lambda, so the listener outlives this builder. The manager is looked up
        // at each hit, not when the template is built; with no manager the hit simply makes no
        // effect.
        auto forward = [](void (ExplosionManager::*create)(const RaycastHit&)) {
            return [create](const RaycastHit& hit) {
                if (ExplosionManager* explosions = ExplosionManager::Instance()) (explosions->*create)(hit);
            };
        };
        shell.CreateTankHitRicochetExplosion.AddListener(forward(&ExplosionManager::CreateTankHitRicochetExplosion));
        shell.CreateTankHitPenetrationExplosion.AddListener(forward(&ExplosionManager::CreateTankHitPenetrationExplosion));
        shell.CreateWaterHitExplosion.AddListener(forward(&ExplosionManager::CreateWaterHitExplosion));
        shell.CreateGroundHitExplosion.AddListener(forward(&ExplosionManager::CreateGroundHitExplosion));
        shell.CreateSceneObjectHitExplosion.AddListener(forward(&ExplosionManager::CreateSceneObjectHitExplosion));
    });

    for (const char* path : {PoolManager::groundExplosionPrefabPath, PoolManager::waterExplosionPrefabPath,
                             PoolManager::sceneObjectExplosionPrefabPath, PoolManager::ricochetExplosionPrefabPath,
                             PoolManager::penetrationExplosionPrefabPath, PoolManager::rocketExplosionPrefabPath})
        Resources::Register(path, &BuildHitEffect);
    for (const char* path : {BarrelExploPath, BoxExploPath, FenceExploPath, HaystackExploPath, PlankExploPath,
                             SandbagsExploPath})
        Resources::Register(path, &BuildPropExplo);
    Resources::Register(SmokeEffectPath, &BuildSmoke);
    for (const char* path : {GunShotFlashPath, GunShotFlashSniperPath})
        Resources::Register(path, [](SceneObject& root) {
            Particles(root, GunShotFlashDuration);
            // The flash sits just ahead of the muzzle.
            root.GetTransform().SetLocalPosition({0, 0, 0.3f});
        });
}

// Adds a flash child, an audio source and an animation to the muzzle, so call it once per muzzle;
// a second call would add another set. The weapon keeps pointers to these parts, so the muzzle
// must live as long as the weapon uses them. The weapon type is left to the caller.
void ArmWeapon(Weapon& weapon, SceneObject& muzzle, WeaponKind kind) {
    weapon.shellType = ShellType::RedProjectile;
    weapon.shellLauncher = &muzzle.GetTransform();
    ParticleSystem& flash = Effect(muzzle, "muzzle_flash", {0, 0, 0.2f});
    flash.main.loop = false;
    flash.main.duration = 0.2f;
    weapon.EffectProperties = {&flash};
    weapon.SniperEffectProperties = {};
    auto& sound = muzzle.AddComponent<AudioSource>();
    sound.playOnAwake = false;
    sound.clip = std::make_shared<AudioClip>("GunShot", 0.4f);
    weapon.GunshotSound = &sound;
    auto& recoil = muzzle.AddComponent<Animation>();
    recoil.playAutomatically = false;
    recoil.clip = std::make_shared<AnimationClip>("Recoil", 0.25f);
    // The clip is both the default and an entry under its own name, so it can be played either
    // way.
    recoil.AddClip(recoil.clip, recoil.clip->name);
    weapon.gunRecoilAnim = &recoil;
    if (kind == WeaponKind::ContinuousFire) {
        weapon.IsBurstFire = true;
        // The machine gun's loop, for the template's fire events.
        muzzle.AddComponent<MashiheGun>();
    }
    // A rotating gun also fires in bursts, but gets no MashiheGun; that component goes to the
    // continuous-fire kind.
    if (kind == WeaponKind::RotatingGun) {
        weapon.IsBurstFire = true;
        weapon.isRotating = true;
        weapon.rotationStopDelay = 1.5f;
    }
    // Must follow both kind branches, since they set the flag. It tests the flag rather than the
    // kind, so a weapon already marked for burst fire before the call loops its sound too.
    if (weapon.IsBurstFire) sound.loop = true;
}

// The prop paths are the very constants RegisterWeaponTemplates registers its prop explosions
// under.
void SetupExplosionTemplates(ExplosionManager& manager) {
    manager.tankDeathExplo = TankDeathExploPath;
    manager.barrelExplo = BarrelExploPath;
    manager.boxExplo = BoxExploPath;
    manager.fenceExplo = FenceExploPath;
    manager.haystackExplo = HaystackExploPath;
    manager.plankExplo = PlankExploPath;
    manager.sandbagsExplo = SandbagsExploPath;
}

void AddFallingObstacleManager(SceneObject& gameManagerObject) {
    auto& obstacles = gameManagerObject.AddComponent<FallingObstacleManager>();
    obstacles.audioFenceBroken = Resources::LoadAsset<AudioClip>(FenceBreakClipPath);
    // Without a loadable clip a stand-alone one of length 1.1 is made, so the manager is left with
    // a clip either way.
    if (!obstacles.audioFenceBroken) obstacles.audioFenceBroken = std::make_shared<AudioClip>("FenceBreak", 1.1f);
    obstacles.fenceBrokenEffect = SmokeEffectPath;
}

void BuildTestMapProps() {
    const float z = TestMapProps::row;
    float x = TestMapProps::firstX;
    // Hands out the current x, then steps it: 15, 21, 27, 33, 39, and 45 for the sandbags.
    // Positions follow call order, so a prop inserted in the middle shifts those after it.
    auto next = [&x] {
        const float at = x;
        x += TestMapProps::spacing;
        return at;
    };
    Prop("Barrel", {next(), 0, z}, {1, 1.4f, 1}).AddComponent<ExploBarrel>();
    Prop("Box", {next(), 0, z}, {1.2f, 1.2f, 1.2f}).AddComponent<ExploBox>();
    Prop("Fence", {next(), 0, z}, {3, 1.2f, 0.3f}).AddComponent<ExploFence>();
    Prop("Haystack", {next(), 0, z}, {2, 2, 2}).AddComponent<ExploHaystack>();
    Prop("Plank", {next(), 0, z}, {2.5f, 0.3f, 0.6f}).AddComponent<ExploPlank>();
    // The sandbags' trigger sits two levels below the wall it belongs to.
    SceneObject& group = SceneObject::Create("SandbagsGroup");
    group.GetTransform().SetPosition({next(), 0, z});
    SceneObject& wall = Child(group, "SandbagsWall");
    SceneObject& bags = Child(wall, "Sandbags");
    Box(bags, {3, 1, 1}, {0, 0.5f, 0}).SetIsTrigger(true);
    // Two parents up from Sandbags is SandbagsGroup, past SandbagsWall, so the setting refers to
    // the whole assembly. Adding or removing a level in between would change which object it
    // means.
    bags.AddComponent<ExploSandbags>().onCollisionDestroy = WhichObjectToDestroy::ParentParent;

    SceneObject& crate = SceneObject::Create("LooseCrate");
    // The crate's box is centred on its object, so y 0.5, half its height, puts its underside at y
    // 0.
    crate.GetTransform().SetPosition({TestMapProps::crateX, 0.5f, TestMapProps::crateZ});
    Box(crate, {1, 1, 1});
    crate.AddComponent<Rigidbody>().SetMass(20);

    SceneObject& water = SceneObject::Create("Water");
    water.SetTag("Water");
    water.SetLayer(LayerMask::NameToLayer("Water"));
    water.GetTransform().SetPosition({TestMapProps::waterX, 0, TestMapProps::waterZ});
    Box(water, {10, 0.2f, 10}, {0, 0.1f, 0});

    SceneObject& glass = SceneObject::Create("ShotThroughPanel");
    glass.SetTag("IgnoreProjectile");
    glass.GetTransform().SetPosition({TestMapProps::ignoreX, 0, TestMapProps::ignoreZ});
    Box(glass, {4, 3, 0.2f}, {0, 1.5f, 0});

    for (int i = 0; i < 4; ++i) {
        SceneObject& section = SceneObject::Create("FenceSection" + std::to_string(i));
        section.SetTag(FallingObstacleManager::TagFence);
        // Sections 2 wide stand 2.2 apart, at x 30, 32.2, 34.4 and 36.6, leaving gaps of 0.2 so
        // that neighbours do not start in contact. The y of 0.6 is half their height, which puts
        // their lower edge at 0.
        section.GetTransform().SetPosition({TestMapProps::fenceX + i * 2.2f, 0.6f, TestMapProps::fenceZ});
        Box(section, {2, 1.2f, 0.2f});
        section.AddComponent<Rigidbody>().SetMass(15);
    }
}

} // namespace zv::content
