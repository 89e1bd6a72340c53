/*
 * Assembles a tracked tank with its hidden wreck model, plus the debris, smoke and explosion that
 * go with its destruction, and registers these builders with Resources. BuildWreckedTank lays out
 * colliders, models and effects first and then passes pointers to them to FitTankController, which
 * wires them into the vehicle. TankModel supplies the joint names that the gun is looked up by.
 * BuildExplosionManager and BuildTrackTrailRenderer work on the live scene instead and return the
 * object they found or made.
 */
#include "content/WreckTemplates.h"

#include <string>

#include "content/MapPlayContent.h"
#include "content/SceneBuilding.h"
#include "content/WeaponContent.h"
#include "core/GameManagers.h"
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
#include "netmatch/TankNetwork.h"
#include "vehicles/Tank.h"
#include "vehicles/TankController.h"
#include "vehicles/TrackController.h"
#include "vehicles/TrackTrail.h"
#include "vehicles/TrackTrailRenderer.h"
#include "weapons/ExplosionManager.h"
#include "weapons/GunLauncher.h"
#include "weapons/PoolManager.h"
#include "weapons/Weapon.h"
#include "weapons/WreckColliderController.h"

namespace zv::content {

using namespace zv::engine;

namespace {

// Size and centre are in the object's own space. Without a centre the box lies around the object's
// origin, so half of it is below.
void Box(SceneObject& obj, Vector3 size, Vector3 center = Vector3::zero()) {
    auto& box = obj.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
}

// Returns the system so that a caller can change further settings, as the water sprays do with
// playOnAwake.
ParticleSystem& Particles(SceneObject& obj, float duration, bool loop) {
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.main.duration = duration;
    ps.main.loop = loop;
    return ps;
}

void BuildWreckedTank(SceneObject& root) {
    root.SetTag("Tank");
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(14000);
    // A kinematic body ignores forces and gravity, so the mass has no effect on its motion until
    // this flag is cleared.
    body.SetIsKinematic(true);

    Child(root, "CameraTarget", {0, 2.5f, -1.0f});
    // Both this box and the clash box start at ground level, because each centre is half the
    // height. The clash box is larger by 0.1 on every side and by 0.2 on top, so it meets other
    // objects first.
    Box(Child(root, "TankCulledCollider"), {2.6f, 2.0f, 4.0f}, {0, 1.0f, 0});
    SceneObject& clash = Child(root, "TankClashCollider");
    clash.SetLayer(LayerMask::NameToLayer("TankClashCollider"));
    Box(clash, {2.8f, 2.2f, 4.2f}, {0, 1.1f, 0});
    Box(Child(Child(root, "colliders"), "Hull_2x"), {2.4f, 1.4f, 3.8f}, {0, 0.9f, 0});
    SceneObject& ctf = Child(root, "CtfCollider");
    // A trigger reports overlaps without blocking, so this box never stops the tank.
    ctf.AddComponent<BoxCollider>().SetIsTrigger(true);
    AddMapPlayColliders(root, ctf, {2.0f, 0.8f, 3.0f}, {0, 0.9f, 0});

    // The level-of-detail root holds the live model, the hidden wreck and the exhaust; the blob
    // shadow sits beside it.
    SceneObject& lodRoot = Child(root, "lod");
    // Live model and wreck get the same turret height, so the turret does not jump when one
    // replaces the other.
    SceneObject& live = TankModel(lodRoot, "lod0_tank", 1.5f);
    SceneObject& wreck = TankModel(lodRoot, "lod0_wreck", 1.5f);
    // The joint hangs under the wreck and moves with it. The wreck stays inactive until the tank
    // is destroyed.
    SceneObject& smokeJoint = Child(wreck, "joint_wreck_smoke", {0, 1.8f, -0.5f});
    wreck.SetActive(false);
    SceneObject& exhaust = Child(lodRoot, "exhaust_emitors", {0, 1.0f, -2.0f});
    Particles(Child(exhaust, "exhaust_left", {-0.5f, 0, 0}), 5, true);
    Particles(Child(exhaust, "exhaust_right", {0.5f, 0, 0}), 5, true);
    Child(root, VehicleController::BlobShadowGameObjectName, {0, 3.0f, 0}).AddComponent<Projector>();
    // Kept under the root rather than under the live model, so hiding that model does not take
    // these colliders away. The height of 1.5 matches the turret joint passed to TankModel.
    SceneObject& turretColliders = Child(root, "turret_colliders", {0, 1.5f, 0});
    Box(Child(turretColliders, "Turret_1.5x"), {1.6f, 0.8f, 2.2f});

    SceneObject& frontWater = Child(root, "front_TankInTheWater_effect", {0, 0.2f, 2.0f});
    // The sprays loop, so they must not start by themselves: they would run on dry land until
    // stopped.
    Particles(Child(frontWater, "spray"), 5, true).main.playOnAwake = false;
    SceneObject& backWater = Child(root, "back_TankInTheWater_effect", {0, 0.2f, -2.0f});
    Particles(Child(backWater, "spray"), 5, true).main.playOnAwake = false;

    // One emitter behind each track, just above the ground.
    Child(root, "track_trail_left", {-1.0f, 0.2f, -1.8f}).AddComponent<TrackTrail>();
    Child(root, "track_trail_right", {1.0f, 0.2f, -1.8f}).AddComponent<TrackTrail>();

    // The path must match the joint names in TankModel, since the result is used unchecked. The
    // joint offsets add up to height 1.5 + 0.3 = 1.8 and 0.9 + 1.4 = 2.3 forward.
    engine::Transform* barrel = live.GetTransform().Find("joint_turret/joint_gunmantlet/joint_gunbarrel");
    auto& weapon = barrel->GetGameObject().AddComponent<Weapon>();
    weapon.weaponType = WeaponType::light;  // the type a bot fires

    root.AddComponent<TrackController>();
    root.AddComponent<TankNetwork>();
    // The plain launcher fires gun shells by itself from the gun-barrel joint.
    auto& launcher = root.AddComponent<GunLauncher>();
    launcher.shellPrefab = PoolManager::projectilShellPrefabPath;
    launcher.GunshotSound = std::make_shared<AudioClip>("TankGunShot", 0.8f);
    auto& recoil = barrel->GetGameObject().AddComponent<Animation>();
    // The barrel must not kick on spawning. The clip is set as the default and also added under
    // its name, so it can be played either way.
    recoil.playAutomatically = false;
    recoil.clip = std::make_shared<AnimationClip>("TankRecoil", 0.4f);
    recoil.AddClip(recoil.clip, recoil.clip->name);
    launcher.gunRecoilAnim = &recoil;

    auto& vehicle = root.AddComponent<TankController>();
    vehicle.HP = 190;
    // The parts are matched by position, so their order must follow the fields of
    // TrackedTankParts; the last value is the lock point's height.
    FitTankController(vehicle, root,
                      {&live, &wreck, &smokeJoint, &turretColliders, &frontWater, &backWater, &weapon, barrel, 1.2f});
}

// Four loose pieces at x -1.05, -0.35, 0.35 and 1.05. They are 0.4 wide, which leaves gaps of 0.3,
// and they start at height 1 to fall.
void BuildWreckExploParts(SceneObject& root) {
    for (int i = 0; i < 4; ++i) {
        // Apart from each other, so that each comes to rest on the ground alone.
        SceneObject& part = Child(root, "part" + std::to_string(i), {i * 0.7f - 1.05f, 1.0f, 0});
        Box(part, {0.4f, 0.2f, 0.4f});
        part.AddComponent<Rigidbody>().SetMass(50);
    }
    Particles(root, 2, false);
    // The debris settles for good once it lies still.
    root.AddComponent<WreckColliderController>();
}

// The length comes from a shared constant, so other code can time itself by it; the sparks end
// after 3 seconds on their own.
void BuildWreckSmoke(SceneObject& root) {
    Particles(root, WreckSmokeDuration, false);
    Particles(Child(root, "sparks"), 3, false);
}

void BuildTankDeathExplo(SceneObject& root) {
    Particles(root, 3, false);
    Particles(Child(root, "flash"), 1, false);
}

} // namespace

// The joints are nested, so turning the turret carries the mantlet and barrel along. The names are
// a contract with code that finds them by path.
SceneObject& TankModel(SceneObject& lodRoot, const std::string& name, float turretHeight) {
    SceneObject& model = Child(lodRoot, name);
    model.AddComponent<MeshFilter>();
    model.AddComponent<MeshRenderer>();
    SceneObject& turret = Child(model, "joint_turret", {0, turretHeight, 0});
    SceneObject& mantlet = Child(turret, "joint_gunmantlet", {0, 0.3f, 0.9f});
    Child(mantlet, "joint_gunbarrel", {0, 0, 1.4f});
    return model;
}

// Shared wiring for tracked tanks. The vehicle stores the pointers, so the parts must live as long
// as it does, and smokeJoint must not be null because it is dereferenced. It also adds the lock
// point and two engine sounds under the root, so call it once per tank.
void FitTankController(TankController& vehicle, SceneObject& root, const TrackedTankParts& parts) {
    // Replaces the whole list with a single hub. Its type is fixed to light, so the weapon passed
    // in should be set to the same type.
    vehicle.WeaponHubs = {WeaponPoint{true, WeaponType::light, parts.weapon, parts.barrel}};
    vehicle.TargetLockPoint = &Child(root, "TargetLockPoint", {0, parts.lockPointHeight, 0}).GetTransform();
    vehicle.WeaponElevationAngleDown = GunDepressionDegrees;
    vehicle.engineIdle = &EngineLoop(root, "engineIdle", 1.0f, 0.6f);
    vehicle.engineBusy = &EngineLoop(root, "engineBusy", 1.2f, 0.4f);
    vehicle.lod0_tank = parts.live;
    vehicle.lod0_wreck = parts.wreck;
    vehicle.turret_colliders = parts.turretColliders;
    vehicle.jointWreckSmokeEffect = &parts.smokeJoint->GetTransform();
    // Debris and smoke are given as paths, which must be among those registered in
    // RegisterWreckTemplates.
    vehicle.prefabWreckExploParts = WreckExploPartsPath;
    vehicle.prefabWreckSmokeEffect = WreckSmokeEffectPath;
    vehicle.front_TankInTheWater_effect = parts.frontWater;
    vehicle.back_TankInTheWater_effect = parts.backWater;
}

void RegisterWreckTemplates() {
    // The tank's path gets the root folder in front; the effect paths are registered just as they
    // are.
    Resources::Register(Tank::prefabRootFolder + WreckedTankPrefabPath, &BuildWreckedTank);
    Resources::Register(WreckExploPartsPath, &BuildWreckExploParts);
    Resources::Register(WreckSmokeEffectPath, &BuildWreckSmoke);
    Resources::Register(TankDeathExploPath, &BuildTankDeathExplo);
}

// Safe to repeat: it reuses an existing manager and creates what is absent, but
// SetupExplosionTemplates runs on each call. The search is skipped when there is no managers
// object to look under.
SceneObject& BuildExplosionManager() {
    SceneObject* obj = GameManagers::Managers() ? GameManagers::FindExploManager() : nullptr;
    if (!obj) {
        SceneObject* managers = GameManagers::Managers();
        if (!managers) managers = &SceneObject::Create("Managers");
        obj = &SceneObject::Create("ExploManager");
        // Passing false keeps the local position, so the new object sits at its parent's origin.
        obj->GetTransform().SetParent(&managers->GetTransform(), false);
    }
    auto* manager = obj->GetComponent<ExplosionManager>();
    if (!manager) manager = &obj->AddComponent<ExplosionManager>();
    SetupExplosionTemplates(*manager);
    return *obj;
}

// The slots are attached before the renderer component is added, so it finds them as children from
// the start. With zero slots there are no children, and each call makes a new object.
SceneObject& BuildTrackTrailRenderer(int slots) {
    SceneObject& obj = SceneObject::Create("TrackTrailRenderer");
    for (int i = 0; i < slots; ++i) {
        SceneObject& slot = SceneObject::Create("TrackTrailSlot" + std::to_string(i));
        slot.GetTransform().SetParent(&obj.GetTransform(), false);
        slot.AddComponent<MeshRenderer>();
    }
    obj.AddComponent<TrackTrailRenderer>();
    return obj;
}

} // namespace zv::content
