/*
 * Flies a projectile from muzzle to hit. A Setup form checks the muzzle, records the start and
 * hands over to BeginFlight, which wakes the object and arms the timer that puts it away if it
 * meets nothing. Update then drives the flight: it snapshots the placement in frame_, asks the
 * virtual steps for the next position, tests that stretch through FindNearestHit, and either moves
 * on or gives shellHit to HandleHit. The object must be placed and turned before Setup, because
 * the step, and a vehicle shell's start, follow its own forward axis.
 */
#include "weapons/Shell.h"

#include <cmath>

#include "core/GameAudioManager.h"
#include "core/GameLayerUtils.h"
#include "core/GameObjectUtils.h"
#include "core/MathUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Renderer.h"
#include "match/GameManager.h"
#include "match_hud/GameGuiManager.h"
#include "vehicles/VehicleController.h"
#include "weapons/BallisticsManager.h"
#include "weapons/ExplosionManager.h"

namespace zv {

namespace {
bool IsFinite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Exact: a guided flight's small turns must never be taken for none.
bool SameRotation(engine::Quaternion a, engine::Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// A bound beyond any ray.
constexpr float NoHitYet = 123456790.0f;
} // namespace

void Shell::Awake() { SetupOptimizations(); }

void Shell::Start() {
    raycastLayers = GameLayerUtils::GetShellRaycastLayerMask();
    shellId = engine::Random::Range(0, 99999);
}

bool Shell::StartsFrom(engine::Transform* gunBarrel) {
    // A replayed shot from a peer can carry any numbers: such a shell stays in its pool.
    if (!gunBarrel || !IsFinite(gunBarrel->Position())) {
        engine::Log::Error("Shell Setup: the muzzle is missing or not at a finite position");
        return false;
    }
    return true;
}

// With the default MeshLength of 10 the centre starts 5 ahead of the muzzle. prevPosition gets the
// same point, so the first hit test, which reaches half a body back, begins about at the muzzle
// and an obstacle close to the gun is not skipped.
void Shell::Launch(VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed) {
    isFireOnTank = true;
    tankController = shooter;
    speed = newSpeed;
    const engine::Vector3 start = ResolveJointGunBarrelAsRayCastOrigin(gunBarrel->Position());
    prevPosition = firstPosition = previousRealPosition = start;
    GetTransform().SetPosition(start);
}

void Shell::BeginFlight() {
    // Update hides the body after a hit, so a reused shell has to show it again.
    if (auto* body = GetComponent<engine::MeshRenderer>()) body->SetEnabled(true);
    stopMoveShell = false;
    GameObjectUtils::Activate(&GetGameObject());
    // A shell started again while still out never lets the old flight's timers put the new one away.
    StopAllRoutines();
    // With the defaults of 1000 m/s and 3 s, a shell that meets nothing is put away after about
    // 3000 m.
    StartRoutine(DisableFromSec(TimeToDestroyLostProjectile));
}

// The aim point feeds the recorded distance and contact time but does not steer: the plain step
// follows the shell's forward axis.
void Shell::Setup(VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed, engine::Vector3 toTarget) {
    if (!StartsFrom(gunBarrel)) return;
    if (!IsFinite(toTarget)) {
        engine::Log::Error("Shell Setup: the aim point is not finite");
        return;
    }
    targetPoint = toTarget;
    targetDistanc = shooter ? engine::Vector3::Distance(shooter->GetTransform().Position(), toTarget) : 0.0f;
    timeFlight = 0;
    // A distance of 500 at speed 1000 gives 0.5 s. A speed of zero gives 0 instead of a division
    // by zero.
    timeToContact = newSpeed != 0 ? targetDistanc / newSpeed : 0.0f;
    Launch(shooter, gunBarrel, newSpeed);
    const engine::Transform& t = GetTransform();
    // For a weapon's shot these hold the muzzle's axes: Weapon::FireShell turns the shell toward
    // its aim only after this form has returned.
    startDirection = startForward = t.Forward();
    startUp = t.Up();
    startRight = t.Right();
    BeginFlight();
}

void Shell::Setup(VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed) {
    if (!StartsFrom(gunBarrel)) return;
    Launch(shooter, gunBarrel, newSpeed);
    BeginFlight();
}

void Shell::Setup(VehicleController*, engine::Transform*, float, VehicleController*) {}
void Shell::Setup(VehicleController*, engine::Transform*, float, engine::Vector3, int) {}
void Shell::Setup(VehicleController*, engine::Transform*, float, VehicleController*, int) {}

// The weapon is dropped and the call goes on through the virtual form, so a subclass that
// overrides that form is reached from here too.
void Shell::Setup(Weapon*, VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed,
                  engine::Vector3 toTarget) {
    Setup(shooter, gunBarrel, newSpeed, toTarget);
}
void Shell::Setup(Weapon*, VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed) {
    Setup(shooter, gunBarrel, newSpeed);
}
void Shell::Setup(Weapon*, VehicleController*, engine::Transform*, float, VehicleController*) {}
void Shell::Setup(Weapon*, VehicleController*, engine::Transform*, float, engine::Vector3, int) {}
void Shell::Setup(Weapon*, VehicleController*, engine::Transform*, float, VehicleController*, int) {}

void Shell::Setup(engine::Transform* position, float newSpeed) {
    if (!StartsFrom(position)) return;
    // A pooled shell can still hold the shooter of its last shot. With the flag down, Update does
    // not take the missing shooter as a reason to stand still, and the hit test excludes no
    // vehicle.
    isFireOnTank = false;
    tankController = {};
    speed = newSpeed;
    prevPosition = firstPosition = previousRealPosition = position->Position();
    BeginFlight();
}

void Shell::Setup(Weapon*, engine::Transform* position, float newSpeed) { Setup(position, newSpeed); }

void Shell::PlaySound() {
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}

// Runs beside the timer from BeginFlight and does not replace it; the earlier one wins. With the
// defaults, a hit at 1 s puts the shell away at 1.8 s, but a hit at 2.5 s does so at 3 s.
void Shell::DisableShell() { StartRoutine(DisableFromSec(timeToDestroyTrail)); }

engine::Routine Shell::DisableFromSec(float second) {
    co_await engine::WaitSeconds(second);
    GameObjectUtils::DeActivate(&GetGameObject());
}

engine::Vector3 Shell::ResolveJointGunBarrelAsRayCastOrigin(engine::Vector3 join_gunBarrel) {
    return join_gunBarrel + GetTransform().Forward() * (MeshLength / 2);
}

void Shell::Update() {
    const float dt = engine::Time::DeltaTime();
    timeFlight += dt;
    // A shell whose shooter is gone hangs where it is until the timer from BeginFlight puts it
    // away; timeFlight goes on counting.
    if ((isFireOnTank && !tankController) || stopMoveShell) return;
    // The world placement is read once a frame: a hundred shells fly at a time.
    engine::Transform& t = GetTransform();
    const engine::Quaternion rotation = t.Rotation();
    frame_ = {t.Position(), rotation, rotation * engine::Vector3::forward(), dt};
    CalculateNextPosition();
    const engine::Vector3 p = GetNewPosition();
    // At 1000 m/s a 0.02 s frame is a step of 20, so looking at the end point alone would miss
    // thin obstacles. The whole stretch is tested before the shell moves over it.
    if (IsHitBetweenCurrPositionAndNext(p)) {
        HandleHit(shellHit);
        // A subclass that raised the flag handles stopping, hiding and putting away by itself;
        // prevPosition is not advanced on this path.
        if (endsFlightItself_) return;
        stopMoveShell = true;
        if (auto* body = GetComponent<engine::MeshRenderer>()) body->SetEnabled(false);
        DisableShell();
        return;
    }
    t.SetPosition(p);
    const engine::Quaternion turned = GetNewRotation();
    if (!SameRotation(turned, rotation)) t.SetRotation(turned);
    prevPosition = p;
}

void Shell::CalculateNextPosition() { nextPosition = frame_.position + frame_.forward * (frame_.deltaTime * speed); }

engine::Vector3 Shell::GetNewPosition() { return nextPosition; }

engine::Quaternion Shell::GetNewRotation() { return frame_.rotation; }

// Keeps the transform and the snapshot in step, so a position worked out later in the same Update
// follows the new forward and GetNewRotation returns the new turn.
void Shell::TurnInStep(engine::Quaternion rotation) {
    GetTransform().SetRotation(rotation);
    frame_.rotation = rotation;
    frame_.forward = rotation * engine::Vector3::forward();
}

// With MeshLength 10 and a step of 20 the ray is 30 long, and on a straight path it overlaps the
// previous one by 10. shellHit is written only when a candidate is accepted, so after a false
// result it may still hold an older hit.
bool Shell::FindNearestHit(engine::Vector3 from, engine::Vector3 to, engine::Vector3 f) {
    const float half = MeshLength * 0.5f;
    const engine::Vector3 a = from - f * half;
    const engine::Vector3 b = to + f * half;
    const float length = engine::Vector3::Distance(a, b);
    VehicleController* shooter = isFireOnTank ? tankController.Get() : nullptr;
    float nearest = NoHitYet;
    bool found = false;
    // The query reports its hits in no promised order: keep the nearest.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(a, f, length, raycastLayers)) {
        engine::Collider* collider = hit.collider.Get();
        if (!collider) continue;
        if (GameObjectUtils::IsIgnoreProjectileLayer(collider->GetGameObject())) continue;
        if (shooter && shooter->IsItMyChild(&collider->GetTransform())) continue;
        // Written as a negation so that a NaN distance is rejected too; of two equal distances the
        // first reported stays.
        if (!(hit.distance < nearest)) continue;
        nearest = hit.distance;
        shellHit = hit;
        found = true;
    }
    return found;
}

bool Shell::IsHitBetweenCurrPositionAndNext(engine::Vector3 next) {
    engine::Transform& t = GetTransform();
    const engine::Vector3 f = t.Forward();
    if (!FindNearestHit(prevPosition, next, f)) return false;
    // Measured from half a body behind the centre: the tail ends at the hit point.
    t.SetPosition(t.Position() + f * shellHit.distance);
    return true;
}

bool Shell::IsHitBetweenPrevAndCurrPosition() {
    const engine::Transform& t = GetTransform();
    return FindNearestHit(prevPosition, t.Position(), t.Forward());
}

bool Shell::ResolveVehicleHit(const engine::RaycastHit& hit, VehicleHit& out) {
    VehicleController* shooter = tankController.Get();
    if (!shooter || !shooter->IsLocal()) return false;
    GameManager* gm = GameManager::Instance();
    engine::Transform* node = hit.transform.Get();
    if (!gm || !node || !gm->IsTransformPartOfTank(node)) return false;
    // Forward and surface normal are 180 degrees apart on a head-on hit and 90 on a grazing one,
    // so after the subtraction the helper gets 90 for head-on and 0 for grazing.
    const float angle =
        MathUtils::AbsClampAngleWithin180(engine::Vector3::Angle(GetTransform().Forward(), hit.normal) - 90);
    const std::string colliderName = hit.collider ? hit.collider->GetGameObject().Name() : std::string();
    out.shooter = shooter;
    out.shotHP = BallisticsManager::ResolveHitForce(*shooter, colliderName, angle);
    out.root = gm->ResolveTankTransformByChild(node);
    out.victim = gm->GetTankControllerkByTransform(out.root);
    out.destroyed = gm->LocalTankHitTank(shooter, out.victim, out.shotHP);
    GameGuiManager* gui = GameGuiManager::Instance();
    // Without a GUI there is no mute setting to ask, so the voice plays.
    if (out.destroyed && !(gui && gui->IsMuteVoiceEnemyDestroy()))
        GameAudioManager::Instance().PlayAudioKilledEnemyVoiceRandom();
    return true;
}

// A hit that carries no transform counts as a scene object, so it still gets an effect.
Shell::Surface Shell::SurfaceOf(const engine::RaycastHit& hit) {
    const engine::Transform* node = hit.transform.Get();
    if (!node) return Surface::SceneObject;
    if (GameObjectUtils::IsWater(node->GetGameObject())) return Surface::Water;
    if (GameObjectUtils::IsTerrain(node->GetGameObject())) return Surface::Ground;
    return Surface::SceneObject;
}

void Shell::HandleHit(const engine::RaycastHit& hit) {
    ExplosionManager* explosions = ExplosionManager::Instance();
    VehicleHit vehicleHit;
    // Resolved before the explosions check, so damage is reported even when no ExplosionManager
    // exists. Where the shooter is not local this returns false, and a hit on a vehicle gets a
    // surface effect further down.
    if (ResolveVehicleHit(hit, vehicleHit)) {
        if (!explosions) return;
        // A roll below 1 shows as a ricochet. A destroyed vehicle gets no hit effect from here.
        if (vehicleHit.shotHP < 1) explosions->CreateTankHitRicochetExplosion(hit);
        else if (!vehicleHit.destroyed) explosions->CreateTankHitPenetrationExplosion(hit);
        return;
    }
    if (!explosions) return;
    switch (SurfaceOf(hit)) {
    case Surface::Water: explosions->CreateWaterHitExplosion(hit); break;
    case Surface::Ground: explosions->CreateGroundHitExplosion(hit); break;
    case Surface::SceneObject: explosions->CreateSceneObjectHitExplosion(hit); break;
    }
}

} // namespace zv
