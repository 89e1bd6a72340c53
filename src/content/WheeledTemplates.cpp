#include "content/WheeledTemplates.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "content/MapPlayContent.h"
#include "content/SceneBuilding.h"
#include "content/WeaponContent.h"
#include "content/WreckTemplates.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/Mesh.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/Texture.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/ForceController.h"
#include "vehicles/PlayerFirstWheelController.h"
#include "vehicles/PlayerTracksController.h"
#include "vehicles/PlayerWheelsController.h"
#include "vehicles/Tank.h"
#include "vehicles/TankController.h"
#include "weapons/ShootingControl.h"
#include "weapons/PoolManager.h"
#include "weapons/Weapon.h"

namespace zv::content {

using namespace zv::engine;

namespace {

// Wheels 0.45 m in radius on 0.3 m of travel rest with their centres 0.6 m above the ground, so the
// hull's colliders, from 0.8 m up, never touch it.
constexpr float WheelRadius = 0.45f;
constexpr float WheelTravel = 0.3f;
constexpr float WheelHeight = 0.6f;
constexpr float HalfTrack = 1.1f;

// Spring and damper that carry a share of the body's weight at half travel, at half the critical damping.
JointSpring Suspension(float mass, int wheels) {
    const float load = mass * 9.81f / static_cast<float>(wheels);
    const float spring = load / (WheelTravel * 0.5f);
    return JointSpring{spring, 2.0f * std::sqrt(spring * mass / static_cast<float>(wheels)) * 0.5f, 0.5f};
}

// A track mesh whose material scrolls both of its textures.
SceneObject& Track(SceneObject& root, const std::string& name, float x) {
    SceneObject& track = Child(root, name, {x, WheelHeight, 0});
    auto material = std::make_shared<Material>("tracks", "Bumped", std::initializer_list<std::string>{"_MainTex", "_BumpMap"});
    material->SetTexture("_MainTex", std::make_shared<Texture>("tracks_diffuse", 256, 256));
    material->SetTexture("_BumpMap", std::make_shared<Texture>("tracks_normal", 256, 256));
    track.AddComponent<MeshRenderer>().SharedMaterial(material);
    return track;
}

// The hull, effects, weapon and vehicle controller every wheeled and tracked template shares.
TankController& BuildHull(SceneObject& root, const WheeledVehicleRow& row) {
    root.SetTag("Tank");
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(row.mass);
    body.SetAngularDrag(2);
    body.SetIsKinematic(true);

    Child(root, "CameraTarget", {0, 2.8f, -1.0f});
    Box(Child(root, "TankCulledCollider"), {2.6f, 1.4f, 5.0f}, {0, 1.5f, 0});
    SceneObject& clash = Child(root, "TankClashCollider");
    clash.SetLayer(LayerMask::NameToLayer("TankClashCollider"));
    Box(clash, {2.8f, 1.4f, 5.4f}, {0, 1.5f, 0});
    Box(Child(Child(root, "colliders"), "Hull_2x"), {2.4f, 1.0f, 5.0f}, {0, 1.3f, 0});
    SceneObject& ctf = Child(root, "CtfCollider");
    ctf.SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    Box(ctf, {3.0f, 2.5f, 5.6f}, {0, 1.5f, 0}).SetIsTrigger(true);
    AddMapPlayColliders(root, ctf, {2.0f, 0.8f, 4.4f}, {0, 1.0f, 0});

    SceneObject& lodRoot = Child(root, "lod");
    SceneObject& live = TankModel(lodRoot, "lod0_tank", 1.9f);
    SceneObject& wreck = TankModel(lodRoot, "lod0_wreck", 1.9f);
    SceneObject& smokeJoint = Child(wreck, "joint_wreck_smoke", {0, 2.0f, -0.5f});
    wreck.SetActive(false);
    SceneObject& exhaust = Child(lodRoot, "exhaust_emitors", {0, 1.4f, -2.4f});
    Effect(exhaust, "exhaust_left", {-0.5f, 0, 0});
    Effect(exhaust, "exhaust_right", {0.5f, 0, 0});
    Child(root, VehicleController::BlobShadowGameObjectName, {0, 3.0f, 0}).AddComponent<Projector>();
    SceneObject& turretColliders = Child(root, "turret_colliders", {0, 1.9f, 0});
    Box(Child(turretColliders, "Turret_1.5x"), {1.6f, 0.8f, 2.2f});
    SceneObject& frontWater = Child(root, "front_TankInTheWater_effect", {0, 0.2f, 2.5f});
    Effect(frontWater, "spray", Vector3::zero());
    SceneObject& backWater = Child(root, "back_TankInTheWater_effect", {0, 0.2f, -2.5f});
    Effect(backWater, "spray", Vector3::zero());

    Transform* barrel = live.GetTransform().Find("joint_turret/joint_gunmantlet/joint_gunbarrel");
    auto& weapon = barrel->GetGameObject().AddComponent<Weapon>();
    weapon.weaponType = WeaponType::light;  // the type a bot fires
    ArmWeapon(weapon, barrel->GetGameObject());
    // The launcher sets the barrel's weapon up and fires through it: a player's shot, a bot's and a
    // peer's replayed one alike. A bare launcher left that weapon unset, so the gun never fired.
    auto& launcher = root.AddComponent<ShootingControl>();
    launcher.shellPrefab = PoolManager::projectilShellPrefabPath;
    launcher.GunshotSound = std::make_shared<AudioClip>("TankGunShot", 0.8f);

    root.AddComponent<TankNetwork>();
    // The set-up chain leaves the body kinematic; the own vehicle rides on its wheels.
    root.AddComponent<ForceController>();
    auto& vehicle = root.AddComponent<TankController>();
    FitTankController(vehicle, root,
                      {&live, &wreck, &smokeJoint, &turretColliders, &frontWater, &backWater, &weapon, barrel, 1.5f});
    return vehicle;
}

// Six road wheels a side with a suspension bone each, two upper rollers, two scrolling tracks and
// the inactive template collider every road wheel's collider copies.
void FitTracks(SceneObject& root, const WheeledVehicleRow& row) {
    SceneObject& com = Child(root, "COM", {0, 0.9f, 0});
    SceneObject& prefab = Child(root, "TrackWheelCollider");
    auto& template_ = prefab.AddComponent<WheelCollider>();
    template_.SetRadius(WheelRadius);
    template_.SetMass(60);
    template_.SetSuspensionDistance(WheelTravel);
    const bool car = row.model == WheeledModelKind::Car;
    const int perSide = car ? 2 : 6;
    template_.SetSuspensionSpring(Suspension(row.mass, perSide * 2));
    prefab.SetActive(false);

    auto& model = root.AddComponent<PlayerTracksController>();
    model.wheelCollider = &prefab;
    model.IsCar = car;
    if (car) {
        // A car does not skid to turn: its tyres keep their side grip while it steers.
        model.sidewaysFrictionExtremumFactor = 1;
        model.sidewaysFrictionAsymptoteFactor = 1;
    }
    model.autoCOM = false;
    model.COM = &com.GetTransform();
    model.wheelsOffset = WheelRadius;
    model.bonesOffset = WheelRadius + 0.1f;
    model.angularDrag_0Kmh = 6;
    model.angularDrag_100Kmh = 1.5f;
    for (bool left : {true, false}) {
        const float x = left ? -HalfTrack : HalfTrack;
        const std::string side = left ? "left" : "right";
        auto& wheels = left ? model.leftTrackWheels : model.rightTrackWheels;
        auto& bones = left ? model.leftTrackBones : model.rightTrackBones;
        for (int i = 0; i < perSide; ++i) {
            const float z = car ? (i == 0 ? 1.6f : -1.6f) : 2.0f - 0.8f * static_cast<float>(i);
            wheels.push_back(&Child(root, "wheel_" + side + std::to_string(i), {x, WheelHeight, z}).GetTransform());
            bones.push_back(&Child(root, "bone_" + side + std::to_string(i), {x, WheelHeight + 0.1f, z}).GetTransform());
        }
        if (car) continue;
        auto& rollers = left ? model.leftTrackUpperWheels : model.rightTrackUpperWheels;
        for (float z : {1.0f, -1.0f})
            rollers.push_back(&Child(root, "roller_" + side + (z > 0 ? "0" : "1"), {x, 1.3f, z}).GetTransform());
        (left ? model.leftTrack : model.rightTrack) = &Track(root, "track_" + side, x);
    }
    if (row.model != WheeledModelKind::TrackedWithFrontWheels) return;
    // A pair of steerable wheels ahead of the tracks, on colliders of their own.
    auto& front = root.AddComponent<PlayerFirstWheelController>();
    for (bool left : {true, false}) {
        const float x = left ? -HalfTrack : HalfTrack;
        SceneObject& wheel = Child(root, left ? "front_wheel_left" : "front_wheel_right", {x, WheelHeight, 2.9f});
        SceneObject& col = Child(root, left ? "front_collider_left" : "front_collider_right", {x, WheelHeight, 2.9f});
        auto& wc = col.AddComponent<WheelCollider>();
        wc.SetRadius(WheelRadius);
        wc.SetSuspensionDistance(WheelTravel);
        wc.SetSuspensionSpring(Suspension(row.mass, 14));
        (left ? front.firstLeftWheel : front.firstRightWheel) = &wheel.GetTransform();
        (left ? front.leftCollider : front.rightCollider) = &wc;
    }
    front.motor_max = 800;
    front.brake_max = 2000;
}

// Three axles: on the wheeled row a steered front axle, a reverse-steered driven middle one and a
// driven rear one that follows the middle's sense; on the skid-steering row three driven axles.
void FitWheels(SceneObject& root, const WheeledVehicleRow& row) {
    SceneObject& com = Child(root, "COM", {0, 0.9f, 0});
    auto& model = root.AddComponent<PlayerWheelsController>();
    const bool skid = row.model == WheeledModelKind::SkidSteered;
    for (int i = 0; i < 3; ++i) {
        const float z = 1.8f - 1.8f * static_cast<float>(i);
        CarAxle axle;
        axle.leftWheelJoint = &Child(root, "wheel_left" + std::to_string(i), {-HalfTrack, WheelHeight, z}).GetTransform();
        axle.rightWheelJoint = &Child(root, "wheel_right" + std::to_string(i), {HalfTrack, WheelHeight, z}).GetTransform();
        axle.IsMotor = skid || i > 0;
        axle.IsRotateY = !skid && i != 1;
        axle.IsReverseRotateY = !skid && i == 1;
        model.VehicleAxles.push_back(axle);
    }
    model.dusttrail = &Effect(root, "dusttrail", {0, 0.1f, -2.6f});
    model.COM = &com.GetTransform();
    model.wheelRadius = WheelRadius;
    model.suspensionDistance = WheelTravel;
    const JointSpring spring = Suspension(row.mass, 6);
    model.springs = spring.spring;
    model.dampers = spring.damper;
    model.wheelWeight = 60;
    model.fwdStiffness = 1;
    model.swyStiffness = 1;
    model.torque = row.mass * 0.8f;
    model.brakeTorque = row.mass;
    model.maxSteerAngle = 25;
}

void BuildWheeledVehicle(SceneObject& root, const WheeledVehicleRow& row) {
    BuildHull(root, row);
    if (row.model == WheeledModelKind::Wheeled || row.model == WheeledModelKind::SkidSteered) FitWheels(root, row);
    else FitTracks(root, row);
}

} // namespace

const std::vector<WheeledVehicleRow>& WheeledVehicleRows() {
    static const std::vector<WheeledVehicleRow> rows = {
        {"010109_Tank_MKII/010109_Tank_MKII", WheeledModelKind::Tracked, 20000},
        {"010199_Tank_MKII_ALPHA/010199_Tank_MKII_ALPHA", WheeledModelKind::TrackedWithFrontWheels, 22000},
        {"010502_Bandit/010502_Bandit", WheeledModelKind::Car, 6000},
        {"010501_Stalker/010501_Stalker", WheeledModelKind::Wheeled, 9000},
        {"010503_Sentry/010503_Sentry", WheeledModelKind::SkidSteered, 9000},
    };
    return rows;
}

void RegisterWheeledTemplates() {
    for (const WheeledVehicleRow& row : WheeledVehicleRows())
        Resources::Register(Tank::prefabRootFolder + row.prefabPath,
                            [row](SceneObject& root) { BuildWheeledVehicle(root, row); });
}

} // namespace zv::content
