// Turret rotation, gun elevation, the gun-sight raycasts and the outline of the vehicle under the
// gun sight.
#include "vehicles/VehicleController.h"

#include "core/GameLayerUtils.h"
#include "core/GameObjectUtils.h"
#include "core/MathUtils.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/Camera.h"
#include "match/GameManager.h"
#include "match_hud/PlayerCamera.h"
#include "profile/PropertiesManager.h"
#include "vehicles/RolloParameters.h"
#include "vehicles/TankOutliner.h"
#include "vehicles/TrackController.h"
#include "weapons/GunLauncher.h"
#include "weapons/RocketLocking.h"

namespace zv {

namespace {

// Stop value of the robot models' automatic steering.
constexpr float StopSteering = 1000;

// Prefers the cached reference and touches the singleton only once IsReady reports true. The
// result can still be null, so every caller here tests it before use.
GameManager* MatchManager(const engine::Ref<GameManager>& cached) {
    if (cached) return cached.Get();
    return GameManager::IsReady() ? GameManager::Instance() : nullptr;
}

// Without a manager or a player camera this is false, and the aiming methods then use their
// time-based speeds.
bool CameraAimsAutomatically(GameManager* gm) { return gm && gm->playerCamera && gm->playerCamera->IsAutoAim(); }

// An empty optional stands for a missing camera; Cast turns it into a plain miss, so callers need
// no camera test of their own.
std::optional<engine::Ray> RayFromCamera(engine::Camera* camera, engine::Vector3 screenPoint) {
    if (!camera) return std::nullopt;
    return camera->ScreenPointToRay(screenPoint);
}

bool Cast(const std::optional<engine::Ray>& ray, int layers, engine::RaycastHit& hit) {
    return ray && engine::Physics::Raycast(*ray, hit, VehicleController::MaxRaycastDistance, layers);
}

bool CastFromCamera(engine::Camera* camera, engine::Vector3 screenPoint, int layers, engine::RaycastHit& hit) {
    return Cast(RayFromCamera(camera, screenPoint), layers, hit);
}

// Compares bits instead of using a tolerance, because a match lets one raycast result stand in for
// another. Rays that are merely close could hit different things.
bool SameRay(const engine::Ray& a, const engine::Ray& b) {
    return engine::SameBits(a.origin, b.origin) && engine::SameBits(a.direction, b.direction);
}

// Turning a transform to look at a point and back stores its world rotation again, renormalised: the
// write is made only when that changes a bit, so the physics sync need not read the transform and
// its colliders again.
void StoreRotationAgain(engine::Transform& t) { t.SetRotationUnlessSame(t.Rotation()); }

// The look is worked out on the numbers the transform would store; it is never written.
engine::Quaternion LocalLookAt(engine::Transform& lookPoint, engine::Vector3 point) {
    const engine::Quaternion looking = lookPoint.LocalRotationLookingAt(point);
    StoreRotationAgain(lookPoint);
    return looking;
}

} // namespace

// With external control the target is _externalTargetPoint, and the gun sight is resolved only for
// the own vehicle. Otherwise the gun sight ray supplies the target, and a miss ends the update
// before anything moves. In both branches a missed gun sight ray also skips the indicator update
// at the end.
void VehicleController::UpdateTurretRotation(float deltaTime) {
    float t = deltaTime;
    if (_externalTurretControl) {
        if (!_enableExternalTurretRotation) return;
        RotateTurretAccordingToCamera(deltaTime, _externalTargetPoint);
        // The scaled time reaches the gun elevation and the indicator update at the end, but not
        // the turret call above. A frame of 0.02 seconds becomes 2 under AI auto aim.
        t = _isAIAutoAim ? deltaTime * 100 : deltaTime;
        ElevateGunAccordingToHitPoint(t, _externalTargetPoint);
        // Other vehicles are finished once turret and gun have moved; the sight and its indicator
        // are handled for the own vehicle alone.
        if (!isMine) return;
        isGunSightHit = ResolveGunSightRaycastHit(gunSightHit);
        if (!isGunSightHit) return;
    } else {
        std::optional<engine::Ray> sightRay;
        isGunSightHit = ResolveGunSightRaycastHit(gunSightHit, sightRay);
        // The turret and gun hold still while the gun sight points at the sky.
        if (!isGunSightHit) return;
        // A copy, so elevation and rotation aim at the same point whatever the calls in between
        // do.
        const engine::Vector3 point = gunSightHit.point;
        SetGunSightToNearestTank(point);
        ElevateGunAccordingToHitPoint(deltaTime, point);
        RotateTurretAccordingToCamera(deltaTime, point);
        OutlineTankInGunSight(gunSightHit);
        // sightRay and gunSightHit go along so that a second raycast can be skipped. This relies
        // on the early return above: gunSightHit is known to be a real hit here.
        isGunSightIndicatorHit = ResolveGunSightIndicatorRaycastHit(gunSightIndicatorHit, sightRay, gunSightHit);
        // The colour is touched only on a hit, so an indicator over empty sky keeps the colour it
        // had last.
        if (isGunSightIndicatorHit && isMine && gunLauncher) {
            if (IsEnemyTankInGunSight(gunSightIndicatorHit)) gunLauncher->SetTargetColorGunSightIndicator();
            else gunLauncher->SetBasicColorGunSightIndicator();
        }
    }
    if (gunLauncher) gunLauncher->UpdateGunSightIndicatorPosition(t, mainCamera.Get(), jointGunBarrel.Get(), gunSightCenterScreenPos);
}

// For callers that have no use for the ray; the screen position is still stored.
bool VehicleController::ResolveGunSightRaycastHit(engine::RaycastHit& hit) {
    std::optional<engine::Ray> cast;
    return ResolveGunSightRaycastHit(hit, cast);
}

// Hands back the ray even when it hits nothing, and stores gunSightCenterScreenPos, which
// UpdateTurretRotation later gives to the launcher. Without a manager the ray goes through screen
// point zero.
bool VehicleController::ResolveGunSightRaycastHit(engine::RaycastHit& hit, std::optional<engine::Ray>& cast) {
    GameManager* gm = MatchManager(gameManager);
    gunSightCenterScreenPos = gm ? gm->ResolveGunSightScreenPointForRaycast() : engine::Vector3::zero();
    cast = RayFromCamera(mainCamera.Get(), gunSightCenterScreenPos);
    return Cast(cast, _raycastLayers, hit);
}

// Casts on its own each time, for callers that hold no gun sight hit to compare with.
bool VehicleController::ResolveGunSightIndicatorRaycastHit(engine::RaycastHit& hit) {
    GameManager* gm = MatchManager(gameManager);
    gunSightIndicatorCenterScreenPos = gm ? gm->ResolveGunSightIndicatorScreenPointForRaycast() : engine::Vector3::zero();
    return CastFromCamera(mainCamera.Get(), gunSightIndicatorCenterScreenPos, _raycastLayers, hit);
}

// The indicator sits on the gun sight most of the time: its ray is then the gun sight's, against the
// same layers, and in between only the own vehicle has turned, which those layers leave out.
bool VehicleController::ResolveGunSightIndicatorRaycastHit(engine::RaycastHit& hit,
                                                           const std::optional<engine::Ray>& sightRay,
                                                           const engine::RaycastHit& sightHit) {
    GameManager* gm = MatchManager(gameManager);
    gunSightIndicatorCenterScreenPos = gm ? gm->ResolveGunSightIndicatorScreenPointForRaycast() : engine::Vector3::zero();
    const std::optional<engine::Ray> ray = RayFromCamera(mainCamera.Get(), gunSightIndicatorCenterScreenPos);
    // Returns true without looking at sightHit, so the caller must pass a hit that succeeded
    // together with its ray.
    if (ray && sightRay && SameRay(*ray, *sightRay)) {
        hit = sightHit;
        return true;
    }
    return Cast(ray, _raycastLayers, hit);
}

// Uses the gun sight's screen point but the rocket layer mask instead of _raycastLayers, so the
// two can hit different objects. It also overwrites gunSightCenterScreenPos.
bool VehicleController::ResolveGunSightRaycastHitForRocket(engine::RaycastHit& hit) {
    GameManager* gm = MatchManager(gameManager);
    gunSightCenterScreenPos = gm ? gm->ResolveGunSightScreenPointForRaycast() : engine::Vector3::zero();
    return CastFromCamera(mainCamera.Get(), gunSightCenterScreenPos, GameLayerUtils::GetRocketRaycastLayerMask(), hit);
}

engine::Vector3 VehicleController::GetCameraLookFromPointToGunSightRayhit(engine::Transform& lookPoint,
                                                                         engine::Vector3 rayHitPoint) {
    return LocalLookAt(lookPoint, rayHitPoint).EulerAngles();
}

// Works out the pitch that faces the point, limits it to the weapon's elevation range and moves
// the mantlet part of the way there. Called each frame, it closes in on the target step by step.
void VehicleController::ElevateGunAccordingToHitPoint(float deltaTime, engine::Vector3 gunSightHitPoint) {
    if (!jointGunMantlet) return;
    float e = LocalLookAt(*jointGunMantlet, gunSightHitPoint).EulerAngleX();
    // Brings the angle into a signed range before the clamp. With limits of -15 and 10, an angle
    // of 350 becomes -10 and is kept; left at 350 it would be clamped to 10, on the wrong side.
    if (e > 180) e -= 360;
    e = engine::Mathf::Clamp(e, WeaponElevationAngleUp, WeaponElevationAngleDown);
    const engine::Vector3 current = jointGunMantlet->LocalEulerAngles();
    // Only the pitch is replaced; yaw and roll stay as they are on the mantlet.
    const engine::Quaternion target = engine::Quaternion::Euler(e, current.y, current.z);
    // The factor is a share of the remaining turn, not an angle: a damping of 5 over 0.02 seconds
    // gives 0.1, so the gun slows as it nears the target.
    const float t = CameraAimsAutomatically(MatchManager(gameManager)) ? 360.0f
                                                                       : static_cast<float>(ImpactReticleDampening) * deltaTime;
    jointGunMantlet->SetLocalRotation(engine::Quaternion::Lerp(jointGunMantlet->LocalRotation(), target, t));
}

// Finds the yaw that faces the point, steers the body through the model where the turret's limits
// fall short, clamps the yaw and then turns the turret by at most one step. Robots that follow the
// aim with the analog stick have their body turned as well.
void VehicleController::RotateTurretAccordingToCamera(float deltaTime, engine::Vector3 gunSightHitPoint) {
    if (!jointTurret) return;
    GameManager* gm = MatchManager(gameManager);
    // A record without a turn time turns the turret at once rather than dividing by zero.
    const float step = CameraAimsAutomatically(gm) || WeaponRotationSpeedInSecs <= 0
                           ? deltaTime * 400000
                           : deltaTime * 400 / static_cast<float>(WeaponRotationSpeedInSecs);

    TrackController* model = ParametersController;
    // A rolling body keeps its own heading; only its turret aims.
    const bool turnsBody = model && model->RobotRotate && model->FollowUp &&
                           PropertiesManager::JoyType() == JoyTypeEnum::Analog && !dynamic_cast<RolloParameters*>(model);
    const bool dislocated = correctDislocatedGun != engine::Vector3::zero();
    // Moves the turret sideways onto the barrel's line for the look, so that the barrel and not
    // the turret's centre points at the target. The move is undone below while the turret still
    // has the same rotation; turning it in between would leave it displaced.
    if (dislocated) jointTurret->Translate(correctDislocatedGun, engine::Space::Self);
    float a = LocalLookAt(*jointTurret, gunSightHitPoint).EulerAngleY();
    float b = 0;
    if (turnsBody) b = LocalLookAt(GetTransform(), gunSightHitPoint).EulerAngleY();
    else StoreRotationAgain(GetTransform());
    if (dislocated) jointTurret->Translate(-correctDislocatedGun, engine::Space::Self);

    const float mn = WeaponRotationAngleMin;
    const float mx = WeaponRotationAngleMax;
    // Two zero limits mean a turret that turns freely, so its yaw is not clamped.
    if (!(mn == 0 && mx == 0)) {
        if (isMine && model && model->FollowUp && !model->IsUserControl()) {
            const float f = MathUtils::AngleFromTo180(a);
            // The body is asked to make up what the turret cannot reach. With limits of -20 and
            // 20, an f of 35 asks for 15 to the right and an f of -50 asks for 30 to the left.
            if (f > mx) model->RotateRight(f - mx);
            if (f < mn) model->RotateLeft(mn - f);
            // Within the limits the turret reaches the target alone, so steering is stopped on
            // both sides.
            if (mn <= f && f <= mx) {
                model->RotateRight(StopSteering);
                model->RotateLeft(StopSteering);
            }
        }
        // The clamp has to follow the steering above: a clamped yaw would leave no excess to steer
        // by.
        a = MathUtils::ClampAngle(a, mn, mx);
    }
    // One zero limit is enough here, so a turret limited to 0 and 45 passes through both blocks,
    // the second time with its yaw already clamped. With two zero limits the body is steered
    // towards the aim itself.
    if (mn == 0 || mx == 0) {
        if (isMine && model && model->FollowUp && !model->IsUserControl() && model->AccelInUserControl()) {
            const float f = MathUtils::AngleFromTo180(a);
            if (f > mx) model->RotateRight(f - mx);
            if (f < mn) model->RotateLeft(mn - f);
            // The margin of one degree keeps the body from hunting around the target. With both
            // limits zero, an f of 0.5 first asks for a small right turn, and the stop calls
            // follow it.
            if (mn - 1 <= f && f <= mx + 1) {
                model->RotateRight(StopSteering);
                model->RotateLeft(StopSteering);
            }
        }
        // Applies to other vehicles too, since neither isMine nor FollowUp is asked.
        if (model && !model->AccelInUserControl()) {
            model->RotateRight(StopSteering);
            model->RotateLeft(StopSteering);
        }
    }

    const engine::Vector3 current = jointTurret->LocalEulerAngles();
    const engine::Quaternion target = engine::Quaternion::Euler(current.x, a, current.z);
    // Turns by at most step degrees and does not overshoot. With WeaponRotationSpeedInSecs at 4, a
    // frame of 0.02 seconds allows 0.02 * 400 / 4 = 2 degrees.
    jointTurret->SetLocalRotation(engine::Quaternion::RotateTowards(jointTurret->LocalRotation(), target, step));

    if (turnsBody) {
        // The body keeps its pitch and roll, so a lean on a slope survives the turn; only the yaw
        // moves towards b, by the same step as the turret.
        const engine::Vector3 body = GetTransform().EulerAngles();
        GetTransform().SetRotation(engine::Quaternion::RotateTowards(GetTransform().Rotation(),
                                                                     engine::Quaternion::Euler(body.x, b, body.z), step));
    }
}

// Returns true only for a living tank other than this one. lastOutlinedTankCtrl carries the
// outlined tank over to later frames, so that its outline and rocket lock can be ended when the
// sight leaves it for something that is no tank.
bool VehicleController::OutlineTankInGunSight(const engine::RaycastHit& hit) {
    if (_isAI) return false;
    GameManager* gm = MatchManager(gameManager);
    engine::Transform* t = hit.collider ? &hit.collider->GetTransform() : nullptr;
    if (!gm || !gm->IsTransformPartOfTank(t)) {
        if (lastOutlinedTankCtrl) {
            lastOutlinedTankCtrl->SetTankOutlined(false);
            if (RocketLocking* locking = rocketLocking()) locking->StopLocking(lastOutlinedTankCtrl.Get());
        }
        if (tankOutliner) tankOutliner->DeactivateTankOutline();
        return false;
    }
    engine::Transform* root = gm->ResolveTankTransformByChild(t);
    VehicleController* v = gm->GetTankControllerkByTransform(root);
    if (!v || v->CurrentHP() <= 0 || v == this) return false;
    if (tankOutliner) tankOutliner->ActivateTankOutline(root, v->IsEnemy(), gm->IsActiveSniper(), v);
    v->SetTankOutlined(true);
    // Friends are outlined too, but a rocket lock starts only on an enemy that is not culled.
    if (RocketLocking* locking = rocketLocking(); locking && v->IsEnemy() && !v->IsCulled()) locking->StartLocking(v);
    lastOutlinedTankCtrl = v;
    return true;
}

// Answers without changing any outline or lock, and is stricter than OutlineTankInGunSight:
// friends and culled tanks give false.
bool VehicleController::IsEnemyTankInGunSight(const engine::RaycastHit& hit) {
    if (_isAI) return false;
    GameManager* gm = MatchManager(gameManager);
    engine::Transform* t = hit.collider ? &hit.collider->GetTransform() : nullptr;
    if (!gm || !t) return false;
    VehicleController* v = gm->GetTankControllerkByTransform(gm->ResolveTankTransformByChild(t));
    return v && v->CurrentHP() > 0 && v->IsEnemy() && !v->IsCulled();
}

// Moves the vehicle's colliders to the own-tank layer, inactive children included, so that parts
// switched on later are already on it.
void VehicleController::IgnoreCollidersForGunSightRaycast() {
    const int myLayer = GameLayerUtils::GetMyTankColliderLayer();
    if (turret_colliders) {
        turret_colliders->SetLayer(myLayer);
        for (engine::Transform* child : GameObjectUtils::GetAllChildrenIncludeInactive(turret_colliders->GetTransform())) {
            // The root got its layer above; skipping it keeps the tag test below from changing
            // that.
            if (child == &turret_colliders->GetTransform()) continue;
            engine::SceneObject& obj = child->GetGameObject();
            obj.SetLayer(obj.CompareTag("IgnoreProjectile") ? GameLayerUtils::GetIgnoreRaycastLayer() : myLayer);
        }
    }
    if (engine::SceneObject* colliders = GetColliders())
        for (engine::Transform* child : GameObjectUtils::GetAllChildrenIncludeInactive(colliders->GetTransform()))
            child->GetGameObject().SetLayer(myLayer);
}

// Measures with the vehicle turned to identity, where world axes match its own. At a heading of 90
// degrees a sideways offset would show up in z instead of x. The saved rotation must be put back
// on every way out.
void VehicleController::SetupCorrectionsForGunBarrelDislocationAndSniper() {
    const engine::Quaternion saved = GetTransform().Rotation();
    GetTransform().SetRotation(engine::Quaternion::identity());
    // Keeps the sideways part only: a barrel at x 1.2 and a turret at x 1.0 give 0.2. A zero
    // result makes RotateTurretAccordingToCamera skip its shift.
    if (jointGunBarrel && jointTurret)
        correctDislocatedGun = {jointGunBarrel->Position().x - jointTurret->Position().x, 0, 0};
    cameraTargetForSniperLocalPos = cameraTargetOrigLocalPosition;
    // Lowers the camera target to the mantlet's height. With the target at height 3.0, the mantlet
    // at 2.2 and a local y of 2.5, the sniper position gets 1.7.
    if (engine::SceneObject* target = CameraTarget(); target && jointGunMantlet)
        cameraTargetForSniperLocalPos.y -= target->GetTransform().Position().y - jointGunMantlet->Position().y;
    GetTransform().SetRotation(saved);
}

// Needs SetupCorrectionsForGunBarrelDislocationAndSniper to have run, as that works out the
// position used here.
void VehicleController::SetCameraTargetToGunPositionY() {
    if (engine::SceneObject* target = CameraTarget()) target->GetTransform().SetLocalPosition(cameraTargetForSniperLocalPos);
}

// Undoes SetCameraTargetToGunPositionY.
void VehicleController::SetCameraTargetToOriginalPosition() {
    if (engine::SceneObject* target = CameraTarget()) target->GetTransform().SetLocalPosition(cameraTargetOrigLocalPosition);
}

// A vehicle without a turret joint answers with its own position, so callers always get a usable
// point.
engine::Vector3 VehicleController::GetJointTurretPosition() const {
    return jointTurret ? jointTurret->Position() : GetTransform().Position();
}

engine::Quaternion VehicleController::GetTurretLocalRotation() const {
    return jointTurret ? jointTurret->LocalRotation() : engine::Quaternion::identity();
}

// Sets the rotation at once, without the angle limits and turning speed that
// RotateTurretAccordingToCamera applies.
void VehicleController::SetTurretLocalRotation(engine::Quaternion q) {
    if (jointTurret) jointTurret->SetLocalRotation(q);
}

engine::Quaternion VehicleController::GetGunLocalRotation() const {
    return jointGunMantlet ? jointGunMantlet->LocalRotation() : engine::Quaternion::identity();
}

// Like the turret setter, this bypasses the elevation limits and the damping.
void VehicleController::SetGunLocalRotation(engine::Quaternion q) {
    if (jointGunMantlet) jointGunMantlet->SetLocalRotation(q);
}

// The wreck is a separate model, so the joint is searched by name; it must carry the live model's
// joint name to be found.
engine::Transform* VehicleController::GetWreckJointTurret() const {
    return lod0_wreck ? GameObjectUtils::GetChildTransformByName(lod0_wreck->GetTransform(), JointTurretName()) : nullptr;
}

// Does nothing without a wreck model or a mantlet in it. The search runs on each call, as the
// joint is not kept.
void VehicleController::SetWreckGunLocalRotation(engine::Quaternion q) {
    if (!lod0_wreck) return;
    if (engine::Transform* mantlet = GameObjectUtils::GetChildTransformByName(lod0_wreck->GetTransform(), JointGunMantletName()))
        mantlet->SetLocalRotation(q);
}

} // namespace zv
