/*
 * Adds robot behaviour to the general vehicle controller: aiming joints taken from template
 * references, barrel numbering across weapons, collider layers for the gun-sight raycast, and the
 * robot's end. DestroyTank lets the base do its bookkeeping, then on the first report picks at
 * random between bursting apart and leaving a wreck. Both endings hide the live model and create
 * debris and the death explosion. The wreck path also starts timed routines that freeze the body
 * and, for walkers, hide the wreck.
 */
#include "vehicles/RobotVehicleController.h"

#include <string>
#include <typeinfo>

#include "core/GameLayerUtils.h"
#include "core/GameObjectUtils.h"
#include "core/ObjectFactory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/GameManager.h"
#include "vehicles/FlyingVehicleParameters.h"
#include "vehicles/StepController.h"
#include "vehicles/TrackController.h"
#include "vehicles/WalkingVehicleController.h"
#include "weapons/ExplosionManager.h"
#include "weapons/PrefabUtils.h"
#include "weapons/Weapon.h"

namespace zv {

namespace {
void SetLayerWithDescendants(engine::Transform& root, int layer) {
    for (engine::Transform* t : GameObjectUtils::GetAllChildrenIncludeInactive(root)) t->GetGameObject().SetLayer(layer);
}
} // namespace

engine::Transform* RobotVehicleController::Lod0() const { return lod0_tank ? &lod0_tank->GetTransform() : nullptr; }

void RobotVehicleController::Awake() {
    VehicleController::Awake();
    // WeaponJoint stands in when no raycast point is set, so the error below means that both are
    // empty. The mantlet has no such second source.
    jointGunBarrel = PointForGunSightRaycast ? PointForGunSightRaycast : WeaponJoint;
    if (!jointGunBarrel) engine::Log::Error("Failed to find PointForGunSightRaycast");
    jointGunMantlet = WeaponJoint;
    if (!jointGunMantlet) engine::Log::Error("Failed to find jointGunMantlet");
}

// Uses the template's TorsoJoint instead of searching the given model. The model only adds its
// name to the error text and may be null.
void RobotVehicleController::SetupJointTurretWithCollidersByParent(engine::Transform* tankLod) {
    jointTurret = TorsoJoint;
    if (!jointTurret)
        engine::Log::Error("not find joint turret:" + JointTurretName() +
                           (tankLod ? tankLod->GetGameObject().Name() : std::string()));
}

void RobotVehicleController::Start() {
    VehicleController::Start();
    // Barrel indices run on across the weapons, so that a shot's remote call names one barrel.
    int index = 0;
    // The value one weapon returns is the next weapon's first index: if the first returns 2, the
    // second starts at 2. A hub without a weapon uses up no index.
    for (WeaponPoint& hub : WeaponHubs)
        if (hub.weapon) index = hub.weapon->SetBarrelIndex(index);
}

float RobotVehicleController::CurrentSpeed() const { return ParametersController ? ParametersController->speed() : 0.0f; }

float RobotVehicleController::CurrentSpeedSquare() const {
    // A local vehicle squares the speed of its own movement model, which drops the sign, so -5 and
    // 5 both give 25. Any other vehicle reports the stored value.
    if (IsLocal()) {
        const float s = CurrentSpeed();
        return s * s;
    }
    return _currentSpeedSquare;
}

void RobotVehicleController::UpdateEngineAudioAccordingToSpeed(float deltaTime, float sqrCurrentSpeed, float accelG,
                                                               float steerG) {
    // Turning without throttle counts as input too, because both axes must be zero for idle.
    const bool noInput = accelG == 0 && steerG == 0;
    PlayEngineAudio(deltaTime, sqrCurrentSpeed, noInput, isMine && !noInput);
}

void RobotVehicleController::IgnoreCollidersForGunSightRaycast() {
    const int myLayer = GameLayerUtils::GetMyTankColliderLayer();
    for (engine::Transform* t : GameObjectUtils::GetAllChildrenIncludeInactive(GetTransform())) {
        engine::SceneObject& obj = t->GetGameObject();
        // A match passes the layer on to the objects beneath it, so nested parts need no matching
        // name or StepController of their own.
        if (obj.Name() == CollidersName() || obj.GetComponent<StepController>()) SetLayerWithDescendants(*t, myLayer);
    }
}

void RobotVehicleController::ApplyGraphicsQuality(bool lowQuality) {
    isGfxLowQuality = lowQuality;
    for (auto& obj : graphicQualityObject)
        if (obj) obj->SetActive(!lowQuality);
}

void RobotVehicleController::FixedUpdateOddFrame() {
    if (!isSetupReady) return;
    MeasureBodyTilt();
    // Repeated because the smoke hangs under a wreck joint and would otherwise turn with it.
    if (IsDestroyed()) RotateSmokeEffect();
}

void RobotVehicleController::RotateSmokeEffect() {
    if (!smokeEffect) return;
    // Sets the world rotation, not the local one, so the smoke keeps one direction however the
    // wreck tilts.
    smokeEffect->GetTransform().SetRotation(engine::Quaternion::AngleAxis(-90, engine::Vector3::right()));
}

void RobotVehicleController::DestroyTank(engine::Transform* enemyTankTransform, VehicleController* enemyTankController,
                                         engine::Transform* shooterTank) {
    // A robot can be reported destroyed twice (a hit and the room's record): the kill bookkeeping
    // guards itself, the robot's end runs once.
    const bool alreadyDestroyed = typeDestroyed() != DestroyType::none;
    // The state was read before this call, which may change it. Read afterwards, a first report
    // could look like a repeat and the robot's end would be skipped.
    VehicleController::DestroyTank(enemyTankTransform, enemyTankController, shooterTank);
    if (alreadyDestroyed) return;
    SetCurretHP(0);
    _isTankParalized = true;
    destroyVariant_ = engine::Random::Range(1, 3);
    if (engine::SceneObject* clash = GameObjectUtils::GetChildByName(GetTransform(), TankClashColliderName()))
        clash->SetActive(false);
    engine::Log::Info("Destroy: " + std::to_string(destroyVariant_));
    // Only the value 2 leaves a wreck; any other result bursts the robot apart.
    if (destroyVariant_ == 2) LeaveWreck(WreckPhysicsTime);
    else BurstApart();
}

void RobotVehicleController::BurstApart() {
    // Keeps the hidden body from falling or being pushed once only the debris is left to see.
    MakeKinematic(true);
    if (BlobShadow) BlobShadow->SetActive(false);
    if (lod0_tank) lod0_tank->SetActive(false);
    CreateExploPartsAndDeathExplosion();
}

void RobotVehicleController::LeaveWreck(float physicsTime) {
    // typeid compares the exact class, so a class derived from either of these would count as
    // neither flying nor walking.
    const bool flying = typeid(*this) == typeid(FlyingVehicleParameters);
    const bool walking = typeid(*this) == typeid(WalkingVehicleController);
    if (engine::Rigidbody* body = rigidbody()) {
        if (COMWreck) body->SetCenterOfMass(COMWreck->LocalPosition());
        // A movement model based on RobotParameters gives its body a drag of 100, which would hold
        // back a falling wreck.
        body->SetDrag(0);
        // A flying wreck falls; every other wreck stays where the robot stood.
        body->SetIsKinematic(!flying);
        body->SetUseGravity(flying);
    }
    if (lod0_tank) lod0_tank->SetActive(false);
    if (lod0_wreck) lod0_wreck->SetActive(true);
    if (walking && BlobShadow) BlobShadow->SetActive(false);
    // The wreck keeps its world pose but no longer follows this object. A flying wreck stays
    // attached, because it has to fall with this object's body.
    if (!flying && lod0_wreck)
        if (engine::SceneObject* temp = engine::FindObject("Temp"))
            lod0_wreck->GetTransform().SetParent(&temp->GetTransform(), true);
    // The wreck keeps the last aim.
    if (WreckWeaponJoint && WeaponJoint) WreckWeaponJoint->SetLocalRotation(WeaponJoint->LocalRotation());
    if (WreckTorsoJoint && TorsoJoint) WreckTorsoJoint->SetLocalRotation(TorsoJoint->LocalRotation());
    // Comes after the model swap, so the live model is already hidden when the explosion appears.
    CreateExploPartsAndDeathExplosion();
    StartRoutine(WreckPhysics(physicsTime));
    if (walking) StartRoutine(VanishWalkingWreck());
}

engine::Routine RobotVehicleController::WreckPhysics(float physicsTime) {
    SpawnWreckSmoke();
    co_await engine::WaitSeconds(physicsTime);
    // The body is fetched again after the wait and may be gone by then. A flying wreck stops
    // falling here, while the others have been kinematic since LeaveWreck.
    if (engine::Rigidbody* body = rigidbody()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(true);
    }
}

engine::Routine RobotVehicleController::VanishWalkingWreck() {
    co_await engine::WaitSeconds(WalkingWreckLifetime);
    // Both references are tested after the wait, since either object may have been removed in the
    // meantime.
    if (lod0_wreck) lod0_wreck->SetActive(false);
    if (BlobShadow) BlobShadow->SetActive(false);
}

void RobotVehicleController::SpawnWreckSmoke() {
    // A template without a smoke joint or smoke path simply gets no smoke, and no error is logged.
    if (!jointWreckSmokeEffect || prefabWreckSmokeEffect.empty()) return;
    engine::Ref<engine::SceneObject> smoke = engine::Resources::Load(prefabWreckSmokeEffect);
    if (!smoke) return;
    engine::Transform& joint = *jointWreckSmokeEffect;
    // The lifetime is the particle duration plus 10 seconds, so a 5 second effect is kept for 15.
    // The reference is stored so that the odd-frame step can keep correcting its rotation.
    smokeEffect = ObjectFactory::Instance().CreateTempGameObjectUnderParent(
        joint, PrefabUtils::GetParticleDuration(smoke.Get()) + 10.0f, *smoke, joint.Position(), joint.Rotation());
    RotateSmokeEffect();
}

void RobotVehicleController::CreateExploPartsAndDeathExplosion() {
    // An empty path means the robot has no debris, while a path that fails to load is logged. The
    // death explosion below is requested in either case.
    if (!prefabWreckExploParts.empty()) {
        if (engine::Ref<engine::SceneObject> parts = engine::Resources::Load(prefabWreckExploParts)) {
            GameManager* gm = GameManager::Instance();
            // Without a game manager the debris gets a fixed lifetime of 10 seconds.
            const float lifetime = gm ? gm->defaultTimeToDestroyTempObject : 10.0f;
            // Debris starts at the lock point if the template has one, otherwise at the robot's
            // own origin.
            const engine::Vector3 at = TargetLockPoint ? TargetLockPoint->Position() : GetTransform().Position();
            ObjectFactory::Instance().CreateTempGameObject(lifetime, *parts, at, GetTransform().Rotation());
        } else {
            engine::Log::Error("Wreck debris template not found: " + prefabWreckExploParts);
        }
    }
    if (ExplosionManager* explosions = ExplosionManager::Instance()) explosions->CreateTankDeathExplosion(this);
}

} // namespace zv
