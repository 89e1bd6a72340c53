#include "content/VehicleTemplates.h"

#include <memory>

#include "content/MapPlayContent.h"
#include "content/MatchHud.h"
#include "content/RobotTemplates.h"
#include "content/SalvoWeaponContent.h"
#include "content/SceneBuilding.h"
#include "content/TargetMarkersContent.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Mesh.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "match/CtfManager.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/RobotVehicleController.h"
#include "vehicles/Tank.h"
#include "vehicles/TankOutliner.h"
#include "vehicles/TrackStrafeController.h"
#include "weapons/MultibarreledWeapon.h"
#include "weapons/ShootingControl.h"
#include "weapons/Weapon.h"

namespace zv::content {

using namespace zv::engine;

namespace {

// The parts every strafing vehicle template has, under the names the vehicle controller and the
// models look up.
void BuildStrafingVehicle(SceneObject& root, const StrafingVehicleRow& row) {
    root.SetTag("Tank");
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(row.mass);
    body.SetIsKinematic(true);

    SceneObject& cameraTarget = Child(root, "CameraTarget", {0, 2.5f, -1.0f});
    (void)cameraTarget;
    Box(Child(root, "TankCulledCollider"), {2.6f, 2.0f, 3.6f}, {0, 1.15f, 0});
    SceneObject& clash = Child(root, "TankClashCollider");
    clash.SetLayer(LayerMask::NameToLayer("TankClashCollider"));
    // Every collider clears the ground: the body is moved by its model, not held up by contacts.
    Box(clash, {2.8f, 2.2f, 3.8f}, {0, 1.25f, 0});
    // The hit colliders carry their armour in their names: the damage of a hit is divided by it.
    Box(Child(Child(root, "colliders"), "Hull_2x"), {2.4f, 1.4f, 3.4f}, {0, 0.9f, 0});
    SceneObject& ctf = Child(root, "CtfCollider");
    // The flag trigger must not catch the gun-sight rays.
    ctf.SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    Box(ctf, {3.0f, 2.5f, 4.0f}, {0, 1.4f, 0}).SetIsTrigger(true);
    AddMapPlayColliders(root, ctf, {2.0f, 0.8f, 3.0f}, {0, 0.9f, 0});
    // Around the upper body only, clear of the ground even with the nose or tail 45 degrees up:
    // the terrain would count as a contact for as long as it touched, and wake the body.
    AddDetectionVolume(root, {3.0f, 1.0f, 2.4f}, {0, 2.0f, 0});
    SceneObject& com = Child(root, "COM", {0, 0.4f, 0});

    // Level-of-detail root with the live model; the blob shadow sits beside it.
    SceneObject& lodRoot = Child(root, "lod");
    SceneObject& lod0 = Child(lodRoot, "lod0_tank");
    lod0.AddComponent<MeshFilter>();
    lod0.AddComponent<MeshRenderer>();
    // The part the gun sight's outline is drawn around.
    lod0.SetTag(TankOutliner::MeshToOutlineTag);
    SceneObject& turret = Child(lod0, "joint_turret", {0, 1.6f, 0});
    SceneObject& mantlet = Child(turret, "joint_gunmantlet", {0, 0.3f, 0.8f});
    SceneObject& barrel = Child(mantlet, "joint_gunbarrel", {0, 0, 1.2f});
    SceneObject& wreck = Child(lodRoot, "lod0_wreck");
    wreck.SetActive(false);
    // Beside the detailed model, where a robot looks for it.
    SceneObject& shadow = Child(lodRoot, VehicleController::BlobShadowGameObjectName, {0, 3.0f, 0});
    shadow.AddComponent<Projector>();
    // The turret's hit box turns with it and carries the hit colliders' name, so the own gun-sight
    // ray passes it as it passes the hull's.
    SceneObject& turretColliders = Child(turret, "colliders");
    Box(Child(turretColliders, "Turret_1.5x"), {1.6f, 0.8f, 2.0f});

    SceneObject& frontWater = Child(root, "front_TankInTheWater_effect", {0, 0.2f, 1.8f});
    Effect(frontWater, "spray", Vector3::zero());
    SceneObject& backWater = Child(root, "back_TankInTheWater_effect", {0, 0.2f, -1.8f});
    Effect(backWater, "spray", Vector3::zero());
    SceneObject& exhaust = Child(root, "exhaust_emitors", {0, 1.0f, -1.6f});
    ParticleSystem& dust = Effect(root, "dusttrail", {0, 0.1f, -1.7f});
    ParticleSystem& leftEngine = Effect(exhaust, "engine_left", {-0.6f, 0, 0});
    ParticleSystem& rightEngine = Effect(exhaust, "engine_right", {0.6f, 0, 0});
    ParticleSystem& middleEngine = Effect(exhaust, "engine_middle", Vector3::zero());

    SceneObject& base = Child(root, "robotBase");
    SceneObject& firstLeft = Child(base, "firstLeft", {-1.1f, 0, 1.5f});
    SceneObject& firstRight = Child(base, "firstRight", {1.1f, 0, 1.5f});
    SceneObject& lastLeft = Child(base, "lastLeft", {-1.1f, 0, -1.5f});
    SceneObject& lastRight = Child(base, "lastRight", {1.1f, 0, -1.5f});

    // A bot fires its light guns only, so every main gun is one: a bot may drive any vehicle.
    const WeaponType mainType = WeaponType::light;
    auto& weapon = barrel.AddComponent<Weapon>();
    weapon.weaponType = mainType;
    ArmWeapon(weapon, barrel, row.weapon);

    TrackStrafeController& model = AddStrafingModel(root, row.model);
    model.AccelerationSpeed = row.accelerationSpeed;
    model.DeccelerationSpeed = row.deccelerationSpeed;
    model.VehicleRotationSpeed = row.rotationSpeed;
    model.IdleEngineParticleSpeed = 1;
    model.BusyEngineParticleSpeed = 4;
    model.COM = &com.GetTransform();
    model.DusttrailEffect = {&dust};
    model.LeftEngineEffect = {&leftEngine};
    model.RightEngineEffect = {&rightEngine};
    model.MiddleEngineEffect = {&middleEngine};
    model.robotBase = RobotBase{&firstLeft.GetTransform(), &firstRight.GetTransform(), &lastLeft.GetTransform(),
                                &lastRight.GetTransform()};
    FitDriveModel(lod0, model, row);

    root.AddComponent<TankNetwork>();
    root.AddComponent<ShootingControl>();

    auto& vehicle = root.AddComponent<RobotVehicleController>();
    vehicle.WeaponHubs = {WeaponPoint{true, mainType, &weapon, &barrel.GetTransform()}};
    if (row.rocketHub) {
        Weapon& rockets = ArmRocketHub(root, turret);
        vehicle.WeaponHubs.push_back(WeaponPoint{false, WeaponType::rocket, &rockets, &rockets.GetTransform()});
    }
    if (row.twinGuns) {
        MultibarreledWeapon& gun = ArmMultibarreledGun(mantlet, "joint_gunbarrel_2", {0.4f, 0, 1.2f});
        gun.weaponType = mainType;
        vehicle.WeaponHubs.push_back(WeaponPoint{false, mainType, &gun, &gun.GetTransform()});
    }
    vehicle.TargetLockPoint = &Child(root, "TargetLockPoint", {0, 1.2f, 0}).GetTransform();
    vehicle.prefabGunSight = GunSightPrefabPath;
    vehicle.prefabGunSightSniper = GunSightSniperPrefabPath;
    vehicle.engineIdle = &EngineLoop(root, "engineIdle", 1.0f, 0.6f);
    vehicle.engineBusy = &EngineLoop(root, "engineBusy", 1.2f, 0.4f);
    vehicle.lod0_tank = &lod0;
    vehicle.lod0_wreck = &wreck;
    vehicle.turret_colliders = &turretColliders;
    vehicle.front_TankInTheWater_effect = &frontWater;
    vehicle.back_TankInTheWater_effect = &backWater;
    FitRobotController(root, vehicle, turret.GetTransform(), mantlet.GetTransform(), &barrel.GetTransform());
    // Damage smoke and the force field on a hit, both hidden until the hit points call for them.
    ParticleSystem& smoke = Effect(root, "criticalHP_Emmiter", {0, 1.8f, 0});
    smoke.GetGameObject().SetActive(false);
    vehicle.criticalHP_Emmiter = &smoke;
    SceneObject& forceField = Child(root, "forceField", {0, 1.0f, 0});
    forceField.SetActive(false);
    vehicle.forceField = &forceField;
    vehicle.ForceFieldOnscreenTime = 0.5f;
}

} // namespace

const std::vector<StrafingVehicleRow>& StrafingVehicleRows() {
    static const std::vector<StrafingVehicleRow> rows = {
        {"010101_Scout/010101_Scout", 18000, 20, 30, 60},
        {"010103_Kruger/010103_Kruger", 26000, 14, 24, 45},
        {"010104_Hydra/010104_Hydra", 30000, 12, 22, 42, WeaponKind::ContinuousFire},
        {"010105_Aurora/010105_Aurora", 32000, 13, 22, 44, WeaponKind::RotatingGun},
        {"010107_Core/010107_Core", 38000, 11, 20, 40, WeaponKind::SingleShot, false, RobotModelKind::Strafe, false,
         true},
        {"010106_Raptor/010106_Raptor", 34000, 13, 22, 44, WeaponKind::SingleShot, true},
    };
    return rows;
}

const std::vector<StrafingVehicleRow>& DriveVehicleRows() {
    static const std::vector<StrafingVehicleRow> rows = {
        {"010102_Spybuggy/010102_Spybuggy", 22000, 16, 26, 55, WeaponKind::SingleShot, false, RobotModelKind::Drive,
         true},
        {"010202_Runner/010202_Runner", 24000, 15, 24, 50, WeaponKind::SingleShot, false, RobotModelKind::Drive},
        {"010206_Gotcha/010206_Gotcha", 46000, 10, 18, 35, WeaponKind::SingleShot, false, RobotModelKind::Gotcha},
        {"010302_Rollo/010302_Rollo", 20000, 18, 28, 60, WeaponKind::SingleShot, false, RobotModelKind::Rollo},
    };
    return rows;
}

void RegisterVehicleTemplates() {
    for (const auto* rows : {&StrafingVehicleRows(), &DriveVehicleRows()})
        for (const StrafingVehicleRow& row : *rows)
            Resources::Register(Tank::prefabRootFolder + row.prefabPath,
                                [row](SceneObject& root) { BuildStrafingVehicle(root, row); });
}

SceneObject* PlaceVehicle(const std::string& prefabPath, Vector3 position, Quaternion rotation) {
    Ref<SceneObject> prefab = Resources::Load(Tank::prefabRootFolder + prefabPath);
    if (!prefab) {
        Log::Error("No vehicle template at " + Tank::prefabRootFolder + prefabPath);
        return nullptr;
    }
    SceneObject* vehicle = Instantiate(*prefab, position, rotation);
    if (vehicle) vehicle->SetName(prefab->Name());
    return vehicle;
}

} // namespace zv::content
