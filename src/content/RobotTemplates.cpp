/*
 * Builds the scene trees of walking, flying and six-wheeled riding robots and registers their
 * builders with Resources under the catalogue paths. The three builders run alike: BuildRobotBody
 * makes the colliders, models and effects and returns them in a RobotParts, the builder adds a
 * weapon and a movement model, and FillVehicle wires it all into the controller. FillVehicle ends
 * in FitRobotController, which reads the model pointers set just before it, so that order has to
 * stay. For strafing vehicles, AddStrafingModel picks the movement model by kind, and
 * FitDriveModel then lays out its wheels, tracks and ground points.
 */
#include "content/RobotTemplates.h"

#include <memory>
#include <initializer_list>
#include <string>

#include "content/MapPlayContent.h"
#include "content/MatchHud.h"
#include "content/SceneBuilding.h"
#include "content/TargetMarkersContent.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Mesh.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/Texture.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/DriveGotchaParameters.h"
#include "vehicles/DriveParameters.h"
#include "vehicles/FlightParameters.h"
#include "vehicles/FlyingVehicleParameters.h"
#include "vehicles/PlayerWheelsController.h"
#include "vehicles/RidingVehicleController.h"
#include "vehicles/StepController.h"
#include "vehicles/RolloParameters.h"
#include "vehicles/Tank.h"
#include "vehicles/WalkParameters.h"
#include "vehicles/WalkingVehicleController.h"
#include "content/WeaponContent.h"
#include "content/WreckTemplates.h"
#include "vehicles/RobotFOVController.h"
#include "vehicles/RobotVehicleController.h"
#include "weapons/ShootingControl.h"
#include "weapons/Weapon.h"

namespace zv::content {

using namespace zv::engine;

namespace {

// Each sound gets a child object of its own, so one parent can carry several with different clips,
// pitches and volumes. With playOnAwake off the source stays silent until whoever receives it
// starts it.
AudioSource& Sound(SceneObject& parent, const std::string& name, const std::string& clipName, float clipLength,
                   bool loop, float pitch, float volume) {
    auto& source = Child(parent, name).AddComponent<AudioSource>();
    source.clip = std::make_shared<AudioClip>(clipName, clipLength);
    source.loop = loop;
    source.playOnAwake = false;
    source.Pitch(pitch);
    source.Volume(volume);
    return source;
}

// Queries hit triggers, so the pick-up zone and the feet stay out of every ground probe.
void KeepOutOfProbes(SceneObject& obj) { obj.SetLayer(LayerMask::NameToLayer("Ignore Raycast")); }

// The gait: the integer "walking" drives the walk, the stop step back to standing, and the reverse.
std::shared_ptr<AnimatorController> WalkerGait() {
    // Each call makes a fresh controller, so two walkers do not share one. The three states are
    // joined in all six directions, so a walker told to reverse goes straight from Walk to
    // WalkBack without passing through Idle.
    auto gait = std::make_shared<AnimatorController>();
    gait->AddParameter(WalkParameters::ANIMATOR_WALKING_PROPERTY, AnimatorControllerParameterType::Int);
    gait->AddState(0, WalkerIdleState, 1.0f, true);
    gait->AddState(0, WalkerWalkState, 1.0f, true);
    gait->AddState(0, WalkerWalkBackState, 1.0f, true);
    // The conditions test for equality: a value other than -1, 0 or 1 fires no transition and
    // leaves the gait in its current state.
    auto when = [&](const char* from, const char* to, float walking, float seconds) {
        gait->AddTransition(0, from, to, seconds)
            .conditions.push_back({AnimatorConditionMode::Equals, WalkParameters::ANIMATOR_WALKING_PROPERTY, walking});
    };
    when(WalkerIdleState, WalkerWalkState, 1, 0.2f);
    when(WalkerIdleState, WalkerWalkBackState, -1, 0.2f);
    // Coming to a stop blends over 0.4 seconds, twice as long as setting off, so that the legs
    // settle into the standing pose.
    when(WalkerWalkState, WalkerIdleState, 0, 0.4f);
    when(WalkerWalkBackState, WalkerIdleState, 0, 0.4f);
    when(WalkerWalkState, WalkerWalkBackState, -1, 0.3f);
    when(WalkerWalkBackState, WalkerWalkState, 1, 0.3f);
    return gait;
}

// What the two robot kinds share: the body, the named colliders, the model with its level-of-detail
// root and blob shadow, the water sprays, the exhaust and the engine effects, the engine loops.
struct RobotParts {
    // These pointers refer to objects and components that hang under the root. The struct owns
    // none of them and just carries them from BuildRobotBody to the code that wires the model and
    // the controller.
    SceneObject* lod0 = nullptr;
    SceneObject* wreck = nullptr;
    SceneObject* frontWater = nullptr;
    SceneObject* backWater = nullptr;
    SceneObject* com = nullptr;
    ParticleSystem* dust = nullptr;
    ParticleSystem* leftEngine = nullptr;
    ParticleSystem* rightEngine = nullptr;
    ParticleSystem* middleEngine = nullptr;
};

// Takes the body's full size and its centre relative to the root, and derives the other volumes
// and effect positions from the two. For the walker, a height of 1.6 around a centre at 2.4 gives
// a hit box from 1.6 to 3.2 above the root.
RobotParts BuildRobotBody(SceneObject& root, float mass, const std::string& culledName, const std::string& clashName,
                          Vector3 bodySize, Vector3 bodyCenter) {
    RobotParts parts;
    root.SetTag("Tank");
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(mass);
    // None of the three builders changes this flag afterwards, so each robot template, the riding
    // one included, comes out with a kinematic body.
    body.SetIsKinematic(true);

    Child(root, "CameraTarget", {0, bodyCenter.y + 1.0f, -1.0f});
    Box(Child(root, culledName), bodySize, bodyCenter);
    SceneObject& clash = Child(root, clashName);
    clash.SetLayer(LayerMask::NameToLayer("TankClashCollider"));
    // The added size is split over two sides: the clash box stands out 0.1 beyond the hit box on
    // each side, and the pick-up zone below, with 0.6 added, stands out 0.3.
    Box(clash, bodySize + Vector3(0.2f, 0.2f, 0.2f), bodyCenter);
    Box(Child(root, "Hitcollider"), bodySize, bodyCenter);
    SceneObject& ctf = Child(root, "CtfCollider");
    KeepOutOfProbes(ctf);
    Box(ctf, bodySize + Vector3(0.6f, 0.6f, 0.6f), bodyCenter).SetIsTrigger(true);
    // This call is given half the body size, while the boxes above are given the full size. Keep
    // the two apart when changing dimensions.
    AddMapPlayColliders(root, ctf, bodySize * 0.5f, bodyCenter);
    // The body rides high on its legs or in the air: a volume around it stays clear of the ground.
    AddDetectionVolume(root, bodySize + Vector3(0.6f, 0.6f, 0.6f), bodyCenter);
    // Half the height of the body's centre puts the centre of mass low: 1.2 for the walker and
    // 0.65 for the riding robot.
    parts.com = &Child(root, "COM", {0, bodyCenter.y * 0.5f, 0});

    SceneObject& lodRoot = Child(root, "lod");
    parts.lod0 = &Child(lodRoot, "lod0_tank");
    parts.lod0->AddComponent<MeshFilter>();
    parts.lod0->AddComponent<MeshRenderer>();
    parts.wreck = &Child(lodRoot, "lod0_wreck");
    // The wreck sits beside the live model from the start but inactive, so its joints can be built
    // and wired now without the two models showing together.
    parts.wreck->SetActive(false);
    // Beside the detailed model, where a robot looks for it.
    Child(lodRoot, VehicleController::BlobShadowGameObjectName, {0, bodyCenter.y + 2.0f, 0}).AddComponent<Projector>();

    parts.frontWater = &Child(root, "front_TankInTheWater_effect", {0, 0.2f, bodySize.z * 0.5f});
    Effect(*parts.frontWater, "spray", Vector3::zero());
    parts.backWater = &Child(root, "back_TankInTheWater_effect", {0, 0.2f, -bodySize.z * 0.5f});
    Effect(*parts.backWater, "spray", Vector3::zero());
    // The engine effects hang on this object at the height of the body's centre, so their offsets
    // are relative to it. The dust trail hangs on the root instead, to stay 0.1 above the ground
    // line however high the body rides.
    SceneObject& exhaust = Child(root, "exhaust_emitors", {0, bodyCenter.y, -bodySize.z * 0.5f});
    parts.dust = &Effect(root, "dusttrail", {0, 0.1f, -bodySize.z * 0.5f});
    parts.leftEngine = &Effect(exhaust, "engine_left", {-0.5f, 0, 0});
    parts.rightEngine = &Effect(exhaust, "engine_right", {0.5f, 0, 0});
    parts.middleEngine = &Effect(exhaust, "engine_middle", Vector3::zero());
    return parts;
}

// Shared by walkers and flyers, whose models are both RobotParameters. The riding robot's wheel
// model is set up in its own builder. The speeds pass through unchanged from the tuning row, and
// each effect list receives a single particle system.
void TuneRobotModel(RobotParameters& model, const RobotParts& parts, float acceleration, float decceleration,
                    float rotation) {
    model.AccelerationSpeed = acceleration;
    model.DeccelerationSpeed = decceleration;
    model.VehicleRotationSpeed = rotation;
    model.IdleEngineParticleSpeed = 1;
    model.BusyEngineParticleSpeed = 4;
    model.COM = &parts.com->GetTransform();
    model.DusttrailEffect = {parts.dust};
    model.LeftEngineEffect = {parts.leftEngine};
    model.RightEngineEffect = {parts.rightEngine};
    model.MiddleEngineEffect = {parts.middleEngine};
}

// The torso's hit box turns with it; it carries the hit colliders' name, so the own gun-sight ray
// passes it as it passes the body's.
void TurretColliders(VehicleController& vehicle, Transform& torso, Vector3 size) {
    // The name comes from the controller itself, so the vehicle component must already exist.
    // Hanging the object on the torso is what makes the box follow its turning.
    SceneObject& colliders = Child(torso.GetGameObject(), vehicle.CollidersName());
    Box(Child(colliders, "Turret_1.5x"), size);
    vehicle.turret_colliders = &colliders;
}

// Needs the weapon, both joints and the finished parts, so it comes last in each builder. The
// callers pass the height of the body's centre as lockHeight, which puts the lock point in the
// middle of the hull.
void FillVehicle(SceneObject& root, RobotVehicleController& vehicle, const RobotParts& parts, Weapon& weapon,
                 Transform& torso, Transform& gunJoint, float lockHeight) {
    vehicle.WeaponHubs = {WeaponPoint{true, WeaponType::light, &weapon, &gunJoint}};
    vehicle.TargetLockPoint = &Child(root, "TargetLockPoint", {0, lockHeight, 0}).GetTransform();
    vehicle.prefabGunSight = GunSightPrefabPath;
    vehicle.prefabGunSightSniper = GunSightSniperPrefabPath;
    vehicle.engineIdle = &Sound(root, "engineIdle", "robot_engine_idle", 2.0f, true, 1.0f, 0.6f);
    vehicle.engineBusy = &Sound(root, "engineBusy", "robot_engine_busy", 1.0f, true, 1.2f, 0.4f);
    // Both model pointers must be set before FitRobotController below: it skips the wreck joints
    // when lod0_wreck is empty and the detail object when lod0_tank is empty.
    vehicle.lod0_tank = parts.lod0;
    vehicle.lod0_wreck = parts.wreck;
    vehicle.front_TankInTheWater_effect = parts.frontWater;
    vehicle.back_TankInTheWater_effect = parts.backWater;
    TurretColliders(vehicle, torso, {1.0f, 0.5f, 1.2f});
    // No separate gun-sight start point is given, so PointForGunSightRaycast stays null for the
    // robots built here.
    FitRobotController(root, vehicle, torso, gunJoint, nullptr);
}

// A walker stands on its root: the hit box rides above the ground probes, the four reference points
// sit outside it at the body's corners, and a foot with its trigger, sound and dust under each.
void BuildWalkingVehicle(SceneObject& root, const WalkingVehicleRow& row) {
    const Vector3 bodySize{1.6f, 1.6f, 2.0f};
    const Vector3 bodyCenter{0, 2.4f, 0};
    RobotParts parts = BuildRobotBody(root, row.mass, "CulledCollider", "ClashCollider", bodySize, bodyCenter);

    SceneObject& torso = Child(*parts.lod0, "torso_art", {0, 2.6f, 0});
    SceneObject& gunHands = Child(torso, "gunhands_art", {0, 0.2f, 0.9f});
    auto& weapon = gunHands.AddComponent<Weapon>();
    weapon.weaponType = WeaponType::light;
    ArmWeapon(weapon, gunHands);
    // The animator sits on the detailed model, which is also the parent of the torso and the feet,
    // so the gait can move them while the root and its reference points stay put.
    auto& animator = parts.lod0->AddComponent<Animator>();
    animator.Controller(WalkerGait());

    SceneObject& base = Child(root, "robotBase");
    // The hit box reaches 0.8 to the side and 1.0 to the front, and the widest volume, with 0.3
    // more on each side, reaches 1.1 and 1.3. At 1.2 and 1.5 the points clear them all, so a probe
    // straight down from a corner does not start inside the robot.
    const float bx = 1.2f, bz = 1.5f;
    SceneObject& firstLeft = Child(base, "firstLeft", {-bx, 0, bz});
    SceneObject& firstRight = Child(base, "firstRight", {bx, 0, bz});
    SceneObject& lastLeft = Child(base, "lastLeft", {-bx, 0, -bz});
    SceneObject& lastRight = Child(base, "lastRight", {bx, 0, -bz});

    struct FootPlace {
        const char* name;
        Vector3 at;
        bool reverse;
    };
    // The hind feet are mounted facing backwards.
    const FootPlace feet[] = {{"foot_FL", {-bx, 0.1f, bz}, false},
                              {"foot_FR", {bx, 0.1f, bz}, false},
                              {"foot_RL", {-bx, 0.1f, -bz}, true},
                              {"foot_RR", {bx, 0.1f, -bz}, true}};
    for (const FootPlace& place : feet) {
        // The feet share the corner positions of the reference points but hang under the model
        // rather than under robotBase, so a lifted foot does not drag its ground point along.
        SceneObject& foot = Child(*parts.lod0, place.name, place.at);
        KeepOutOfProbes(foot);
        auto& trigger = foot.AddComponent<SphereCollider>();
        trigger.SetRadius(0.25f);
        // A solid sphere here would let the feet push against the ground. As a trigger, it reports
        // the contact and leaves the body's height to the movement model.
        trigger.SetIsTrigger(true);
        auto& step = foot.AddComponent<StepController>();
        step.footPrintType = row.footPrint;
        step.IsReverseFoot = place.reverse;
        // The step sound does not loop, unlike the engine loops: each footfall is one short clip
        // of 0.4.
        step.stepSound = &Sound(foot, "step", "robot_step", 0.4f, false, 1.0f, 0.8f);
        step.FootPrintEffects = {&Effect(foot, "step_dust", Vector3::zero())};
    }

    auto& model = root.AddComponent<WalkParameters>();
    TuneRobotModel(model, parts, row.accelerationSpeed, row.deccelerationSpeed, row.rotationSpeed);
    model.FirstStepSpeed = row.firstStepSpeed;
    model.FootSlideCompensation = row.footSlideCompensation;
    model.verticalCompensationTime = row.verticalCompensationTime;
    model.animator = &animator;
    // The four members are filled by position and have the same type, so a swapped pair would
    // still compile and would tilt or turn the body by the wrong corners. The order is front left,
    // front right, rear left, rear right.
    model.robotBase = RobotBase{&firstLeft.GetTransform(), &firstRight.GetTransform(), &lastLeft.GetTransform(),
                                &lastRight.GetTransform()};

    root.AddComponent<TankNetwork>();
    root.AddComponent<ShootingControl>();
    auto& vehicle = root.AddComponent<WalkingVehicleController>();
    FillVehicle(root, vehicle, parts, weapon, torso.GetTransform(), gunHands.GetTransform(), bodyCenter.y);
}

// A flyer's root is the point it hovers with; its body rides above the height probe's start so the
// probe never meets the flyer itself.
void BuildFlyingVehicle(SceneObject& root, const FlyingVehicleRow& row) {
    const Vector3 bodySize{2.0f, 0.8f, 2.2f};
    const Vector3 bodyCenter{0, 2.6f, 0};
    // The hit box is 0.8 high around 2.6, so its underside is at 2.2. The pick-up zone and
    // detection volume reach down to 1.9, which is the real limit for a probe that starts below
    // the flyer.
    RobotParts parts = BuildRobotBody(root, row.mass, "FlyCulledCollider", "FlyClashCollider", bodySize, bodyCenter);

    // Unlike the other two robots, a flyer has no torso: the gun hangs directly on the detailed
    // model, level with the underside of the hull.
    SceneObject& gun = Child(*parts.lod0, "joint_mashinegun", {0, 2.2f, 1.0f});
    auto& weapon = gun.AddComponent<Weapon>();
    weapon.weaponType = WeaponType::light;
    ArmWeapon(weapon, gun);

    auto& model = root.AddComponent<FlightParameters>();
    TuneRobotModel(model, parts, row.accelerationSpeed, row.deccelerationSpeed, row.rotationSpeed);
    // The hover height is counted for the root, so the hull itself flies higher. With a height of
    // 3 and the underside 2.2 above the root, the hull clears the ground by about 5.2.
    model.HeightFromGround = row.heightFromGround;

    root.AddComponent<TankNetwork>();
    root.AddComponent<ShootingControl>();
    // Despite its name this is the flyer's controller, the object FillVehicle wires up. The tuning
    // numbers live in the FlightParameters component above.
    auto& vehicle = root.AddComponent<FlyingVehicleParameters>();
    // The gun is passed as both torso and weapon joint. The turret hit box therefore lands on the
    // gun, and the wreck gets one joint that serves for both.
    FillVehicle(root, vehicle, parts, weapon, gun.GetTransform(), gun.GetTransform(), bodyCenter.y);
}

// A track's material carries the two textures that scroll with it.
SceneObject& TrackObject(SceneObject& lod0, const std::string& name, float x) {
    // The track's origin sits at the height of the wheel centres, so it lines up with wheels of
    // the same radius.
    SceneObject& track = Child(lod0, name, {x, DriveWheelLayout::radius, 0});
    track.AddComponent<MeshFilter>();
    // Each track gets its own material. With a shared one, scrolling the left track would scroll
    // the right one too, and the two could not run at different speeds in a turn.
    auto material = std::make_shared<Material>("robot_track", "Standard",
                                               std::initializer_list<std::string>{"_MainTex", "_BumpMap"});
    material->SetTexture("_MainTex", std::make_shared<Texture>("robot_track", 64, 256));
    material->SetTexture("_BumpMap", std::make_shared<Texture>("robot_track_normal", 64, 256));
    track.AddComponent<MeshRenderer>().SharedMaterial(material);
    return track;
}

// Takes the right wheel's place and mirrors x for the left one: with x at 1.35 the joints named _L
// and _R land at -1.35 and 1.35. Pass a positive x, or the sides swap. Motor, steering and
// position flags are left to the caller.
CarAxle Axle(SceneObject& lod0, const std::string& name, Vector3 rightWheelAt, float radius, float travel) {
    CarAxle axle;
    axle.leftWheelJoint = &Child(lod0, name + "_L", {-rightWheelAt.x, rightWheelAt.y, rightWheelAt.z}).GetTransform();
    axle.rightWheelJoint = &Child(lod0, name + "_R", rightWheelAt).GetTransform();
    axle.WhellRadius = radius;
    axle.SuspensionDistance = travel;
    return axle;
}

// A riding robot stands on six simulated wheels; its torso and gun hands sit on a short hull.
void BuildRidingVehicle(SceneObject& root) {
    const Vector3 bodySize{1.8f, 1.0f, 3.0f};
    const Vector3 bodyCenter{0, 1.3f, 0};
    // There is a single riding robot, so its mass and wheel settings stand here as constants
    // rather than in a tuning row.
    RobotParts parts = BuildRobotBody(root, 3000, "CulledCollider", "ClashCollider", bodySize, bodyCenter);

    SceneObject& torso = Child(*parts.lod0, "joint_torso", {0, 2.1f, 0});
    SceneObject& gunHands = Child(torso, "joint_gunhands", {0, 0.2f, 0.8f});
    auto& weapon = gunHands.AddComponent<Weapon>();
    weapon.weaponType = WeaponType::light;
    ArmWeapon(weapon, gunHands);

    // This model takes the centre of mass and one dust effect directly, so TuneRobotModel is not
    // used and the acceleration comes from torque on the wheels.
    auto& model = root.AddComponent<PlayerWheelsController>();
    model.COM = &parts.com->GetTransform();
    model.dusttrail = parts.dust;
    model.wheelRadius = RidingWheelLayout::radius;
    // The same travel of 0.3 is given to each axle below, as is the wheel radius. Change both
    // places together so that the model and its axles agree.
    model.suspensionDistance = 0.3f;
    model.springs = 35000;
    model.dampers = 4500;
    model.wheelWeight = 20;
    model.fwdStiffness = 1;
    model.swyStiffness = 1;
    model.torque = 1500;
    const char* names[] = {"wheel_front", "wheel_middle", "wheel_rear"};
    for (int i = 0; i < 3; ++i) {
        using L = RidingWheelLayout;
        // The names and axleZ run in the same order, front to rear, so the front wheels stand at z
        // 1.2, the middle ones at 0 and the rear ones at -1.2.
        CarAxle axle = Axle(*parts.lod0, names[i], {L::track, L::radius, L::axleZ[i]}, L::radius, 0.3f);
        axle.IsMotor = true;
        // All three axles drive, but the front one alone gets the turning flag. Set the flags
        // before push_back, since the list stores a copy.
        axle.IsRotateY = i == 0;
        model.VehicleAxles.push_back(axle);
    }

    root.AddComponent<TankNetwork>();
    root.AddComponent<ShootingControl>();
    auto& vehicle = root.AddComponent<RidingVehicleController>();
    FillVehicle(root, vehicle, parts, weapon, torso.GetTransform(), gunHands.GetTransform(), bodyCenter.y);
}

} // namespace

void FitRobotController(SceneObject& root, RobotVehicleController& vehicle, Transform& torso, Transform& weapon,
                        Transform* gunPoint) {
    vehicle.TorsoJoint = &torso;
    vehicle.WeaponJoint = &weapon;
    // May be null, which the builders above make use of, so readers of this field have to allow
    // for it.
    vehicle.PointForGunSightRaycast = gunPoint;
    vehicle.WeaponElevationAngleDown = GunDepressionDegrees;

    // The wreck repeats the live joints where they sit, so that it can take their last aim.
    if (SceneObject* wreck = vehicle.lod0_wreck.Get()) {
        // The copy takes the live joint's name and local position. That lands in the same place
        // because the torso hangs directly on the live model, just as its copy hangs directly on
        // the wreck.
        SceneObject& wreckTorso = Child(*wreck, torso.GetGameObject().Name(), torso.LocalPosition());
        vehicle.WreckTorsoJoint = &wreckTorso.GetTransform();
        // With one joint for both, a second child would be a duplicate that the wreck's aim could
        // miss, so both pointers share the first.
        if (&weapon == &torso) {
            vehicle.WreckWeaponJoint = &wreckTorso.GetTransform();
        } else {
            // A local position is valid only under a matching parent. The walker's gun hands, 0.9
            // ahead of the torso, go under the wreck's torso and so turn with it; a gun mounted
            // apart from the torso goes straight under the wreck.
            SceneObject& under = weapon.Parent() == &torso ? wreckTorso : *wreck;
            vehicle.WreckWeaponJoint = &Child(under, weapon.GetGameObject().Name(), weapon.LocalPosition()).GetTransform();
        }
        wreck->AddComponent<MeshFilter>();
        wreck->AddComponent<MeshRenderer>();
        vehicle.jointWreckSmokeEffect = &Child(*wreck, "joint_wreck_smoke", torso.LocalPosition()).GetTransform();
    }
    // This hangs on the root, outside the test above, so it exists even for a vehicle without a
    // wreck model. It lies at 0.3, well below the live centre of mass.
    vehicle.COMWreck = &Child(root, "COMWreck", {0, 0.3f, 0}).GetTransform();
    vehicle.prefabWreckExploParts = WreckExploPartsPath;
    vehicle.prefabWreckSmokeEffect = WreckSmokeEffectPath;

    // Lights and antennas that only a phone with graphics to spare draws.
    if (SceneObject* lod0 = vehicle.lod0_tank.Get()) {
        // The height follows the torso joint: a walker's torso at 2.6 puts the details at 3.2,
        // level with the top of its hit box.
        SceneObject& details = Child(*lod0, "quality_details", {0, torso.LocalPosition().y + 0.6f, 0});
        details.AddComponent<MeshFilter>();
        details.AddComponent<MeshRenderer>();
        vehicle.graphicQualityObject = {&details};
    }
    root.AddComponent<RobotFOVController>().VehicleFOV = 60;
}

TrackStrafeController& AddStrafingModel(SceneObject& root, RobotModelKind kind) {
    // The switch has no default, so a compiler can warn when a new kind is added without a case.
    switch (kind) {
    case RobotModelKind::Drive: return root.AddComponent<DriveParameters>();
    case RobotModelKind::Gotcha: return root.AddComponent<DriveGotchaParameters>();
    case RobotModelKind::Rollo: return root.AddComponent<RolloParameters>();
    // Plain strafing leaves the switch and gets the base model, which is also the fallback for a
    // value outside the enum.
    case RobotModelKind::Strafe: break;
    }
    return root.AddComponent<TrackStrafeController>();
}

void FitDriveModel(SceneObject& lod0, TrackStrafeController& model, const StrafingVehicleRow& row) {
    // The cast sorts the models by their real type rather than by the row, so a plain strafing
    // model leaves here untouched.
    auto* drive = dynamic_cast<DriveParameters*>(&model);
    if (!drive) return;
    using L = DriveWheelLayout;
    // The body follows the ground closely enough to climb the map's slope at full speed.
    drive->verticalCompensationTime = 0.2f;
    // The ground points sit under the outer wheels, clear of the body's own colliders.
    for (Transform* corner : {drive->robotBase.firstLeft.Get(), drive->robotBase.firstRight.Get(),
                              drive->robotBase.lastLeft.Get(), drive->robotBase.lastRight.Get()}) {
        // Just the signs of the old position count: a corner at (-0.9, -1.5) in x and z moves to
        // (-1.35, -1.2). The four corners must therefore already exist and lie on their proper
        // sides, as a zero counts as right or front.
        const Vector3 at = corner->LocalPosition();
        corner->SetLocalPosition({at.x < 0 ? -L::track : L::track, 0, at.z < 0 ? L::axleZ[2] : L::axleZ[0]});
    }
    // A rolling robot has no wheels or tracks of its own.
    if (row.model == RobotModelKind::Rollo) return;

    const char* names[] = {"wheel_front", "wheel_middle", "wheel_rear"};
    // Travel is 0.25 for the front and rear axles and zero for the middle one, which stays fixed
    // to the hull.
    for (int i = 0; i < 3; ++i)
        drive->axles.push_back(
            Axle(lod0, names[i], {L::track, L::radius, L::axleZ[i]}, L::radius, i == 1 ? 0.0f : L::travel));
    // Mark the ends before the upper axle is added: after that, back() would be the upper axle,
    // and the rear wheels would lose their flag.
    drive->axles.front().IsFirstDownAxle = true;
    drive->axles.back().IsLastDownAxle = true;
    // The front wheels carry the suspension arms' ends.
    drive->axles.front().leftBone = &Child(lod0, "bone_front_L").GetTransform();
    drive->axles.front().rightBone = &Child(lod0, "bone_front_R").GetTransform();
    // The upper axle carries small wheels of radius 0.2 at height 1.3, ahead of the front axle.
    // Its flag tells it apart from the three that touch the ground.
    if (row.upperAxle) {
        CarAxle upper = Axle(lod0, "wheel_upper", {L::track, L::upperHeight, L::upperZ}, L::upperRadius, L::travel);
        upper.IsUpper = true;
        drive->axles.push_back(upper);
    }
    // The tracks lie at the same 1.35 to either side as the wheels, so they wrap the wheels they
    // seem to run on.
    drive->leftTrack = &TrackObject(lod0, "track_left", -L::track);
    drive->rightTrack = &TrackObject(lod0, "track_right", L::track);
}

const std::vector<WalkingVehicleRow>& WalkingVehicleRows() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Fields are given by position; the lighter the walker, the quicker it speeds up, brakes and
    // turns.
    static const std::vector<WalkingVehicleRow> rows = {
        {"010404_Walker/010404_Walker", 34000, 12, 20, 40, 10, 0.05f, 1.0f, FootPrintEnum::ThreeFingers},
        {"010304_Strider/010304_Strider", 30000, 14, 22, 45, 10, 0.05f, 1.0f, FootPrintEnum::FourFingers},
        {"010108_Spider/010108_Spider", 26000, 16, 24, 50, 8, 0.06f, 1.0f, FootPrintEnum::ZeroFingers},
    };
    return rows;
}

const std::vector<FlyingVehicleRow>& FlyingVehicleRows() {
    // Fields follow the order of FlyingVehicleRow. The heavier the flyer, the slower it reacts and
    // the higher it hovers, from 3 up to 4.
    static const std::vector<FlyingVehicleRow> rows = {
        {"010201_Spydrone/010201_Spydrone", 12000, 18, 24, 60, 3},
        {"010303_Pteropticon/010303_Pteropticon", 16000, 15, 22, 50, 3.5f},
        {"010403_Comanche/010403_Comanche", 20000, 14, 20, 45, 4},
    };
    return rows;
}

void RegisterRobotTemplates() {
    // The lambda captures the row by value, so the builder keeps its own tuning and does not
    // depend on the loop variable, which is gone when it runs.
    for (const WalkingVehicleRow& row : WalkingVehicleRows())
        Resources::Register(Tank::prefabRootFolder + row.prefabPath,
                            [row](SceneObject& root) { BuildWalkingVehicle(root, row); });
    for (const FlyingVehicleRow& row : FlyingVehicleRows())
        Resources::Register(Tank::prefabRootFolder + row.prefabPath,
                            [row](SceneObject& root) { BuildFlyingVehicle(root, row); });
    // The riding robot needs no row, so its builder is registered as a plain function.
    Resources::Register(Tank::prefabRootFolder + RidingVehiclePrefabPath, &BuildRidingVehicle);
}

} // namespace zv::content
