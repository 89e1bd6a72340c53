/*
 * Steers a guided rocket step by step, picks what it hits and winds it down. The Setup overloads
 * that do the work pass through Begin, which wakes the body and smoke, clears the last flight's
 * state and hands the aim to Shell::Setup, and then store a route index. CalculateNextPosition
 * turns the rocket and sets nextPosition; IsHitBetweenCurrPositionAndNext leaves its choice in
 * shellHit; HandleHit decides whether a hit ends the flight. IsShellUp switches from climbing to
 * homing, and IsShellToDestroy to a lasting dive.
 */
#include "weapons/RocketShell.h"

#include <cmath>

#include "core/GameAudioManager.h"
#include "core/GameObjectUtils.h"
#include "core/MathUtils.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/ParticleSystem.h"
#include "match/GameManager.h"
#include "vehicles/VehicleController.h"
#include "weapons/ExplosionManager.h"

namespace zv {

namespace {
// A hit without a collider counts as solid.
bool IsIgnored(const engine::RaycastHit& hit) {
    const engine::Collider* collider = hit.collider.Get();
    return collider && GameObjectUtils::IsIgnoreProjectileLayer(collider->GetGameObject());
}
} // namespace

// Falls back to the vehicle's own position when it has no lock point.
engine::Vector3 RocketShell::LockPointOf(VehicleController& vhc) {
    return vhc.TargetLockPoint ? vhc.TargetLockPoint->Position() : vhc.GetTransform().Position();
}

// These fields are inherited, so they are set in the body; an initialiser list cannot name a base
// class's members.
RocketShell::RocketShell() {
    MeshLength = 10;
    TimeToDestroyLostProjectile = 3;
    timeToDestroyTrail = 0.8f;
    speed = 1000;
    isFireOnTank = true;
    endsFlightItself_ = true;
}

// A rocket used before comes here with its body and smoke switched off by DisableShell and its
// routine, and perhaps with the dive flag still set. Without this reset it would fly unseen or
// dive from the launcher.
void RocketShell::ActivateShell() {
    if (!smokeParticle && rocketSmoke) smokeParticle = rocketSmoke->GetComponent<engine::ParticleSystem>();
    if (smokeParticle) smokeParticle->Play();
    IsShellToDestroy = false;
    GameObjectUtils::Activate(rocketMesh.Get());
    GameObjectUtils::Activate(rocketSmoke.Get());
}

void RocketShell::Begin(VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed,
                        engine::Vector3 aimPoint, VehicleController* targetVhc) {
    ActivateShell();
    IsShellUp = false;
    // Assigned even when null: a rocket reused for a shot at a point would otherwise keep chasing
    // the vehicle of its last flight.
    targetVehicle = targetVhc;
    Shell::Setup(shooter, gunBarrel, newSpeed, aimPoint);
    actualRoutePoint = 0;
}

void RocketShell::Setup(VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed,
                        engine::Vector3 toTarget) {
    Begin(shooter, gunBarrel, newSpeed, toTarget, nullptr);
    SetActualRoute();
}

void RocketShell::Setup(VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed,
                        VehicleController* targetVhc) {
    // Leaves before Begin, so without a target nothing is woken or reset.
    if (!targetVhc) return;
    Begin(shooter, gunBarrel, newSpeed, LockPointOf(*targetVhc), targetVhc);
    SetActualRoute();
}

void RocketShell::Setup(VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed,
                        engine::Vector3 toTarget, int indexRoute) {
    Begin(shooter, gunBarrel, newSpeed, toTarget, nullptr);
    SetActualRoute(indexRoute);
}

void RocketShell::Setup(VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed,
                        VehicleController* targetVhc, int indexRoute) {
    if (!targetVhc) return;
    Begin(shooter, gunBarrel, newSpeed, LockPointOf(*targetVhc), targetVhc);
    SetActualRoute(indexRoute);
}

// The overloads with a Weapon ignore it and forward to the matching one without.
void RocketShell::Setup(Weapon*, VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed,
                        engine::Vector3 toTarget) {
    Setup(shooter, gunBarrel, newSpeed, toTarget);
}
void RocketShell::Setup(Weapon*, VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed,
                        VehicleController* targetVhc) {
    Setup(shooter, gunBarrel, newSpeed, targetVhc);
}
void RocketShell::Setup(Weapon*, VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed,
                        engine::Vector3 toTarget, int indexRoute) {
    Setup(shooter, gunBarrel, newSpeed, toTarget, indexRoute);
}
void RocketShell::Setup(Weapon*, VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed,
                        VehicleController* targetVhc, int indexRoute) {
    Setup(shooter, gunBarrel, newSpeed, targetVhc, indexRoute);
}

// Draws at random among the routes whose minimum distance is exceeded. At a distance of 50, routes
// with minimums 30, 40 and 80 leave indices 0 and 1 to draw from. When none qualifies, or there
// are no routes, the index is 0.
void RocketShell::SetActualRoute() {
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(routes.size()); ++i)
        if (targetDistanc > routes[i].minDistanc) candidates.push_back(i);
    if (candidates.empty()) {
        SetActualRoute(0);
        return;
    }
    SetActualRoute(candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))]);
}

// The index is stored without a range check and is not used here to look up a route.
void RocketShell::SetActualRoute(int index) {
    _actualRoute = index;
    actualRoute.clear();
    actualRoutePoint = 0;
}

void RocketShell::StepAlong(engine::Vector3 d) {
    TurnInStep(engine::Quaternion::LookRotation(d, engine::Vector3::up()));
    const engine::Transform& t = GetTransform();
    // Forward is read after the turn, so the step follows the new heading. At speed 1000 and a
    // step of 0.02 seconds it covers 20 units. Only nextPosition is set; the rocket is not moved
    // here.
    nextPosition = t.Position() + t.Forward() * (StepTime() * speed);
}

// Despite its name this ends nothing: it bends the heading toward straight down by at most one
// step's turn, and the flight goes on until something else stops it.
void RocketShell::SelfDestroy() {
    const engine::Vector3 forward = GetTransform().Forward();
    StepAlong(engine::Vector3::RotateTowards(forward, engine::Vector3::down(), radianToRotation * StepTime(), 0));
}

void RocketShell::CalculateNextPosition() {
    // Converted once, while still zero: 10 degrees become about 0.1745 radians. A later change of
    // angleOfRotation does not reach a rocket that has already flown.
    if (radianToRotation == 0) radianToRotation = angleOfRotation * 3.1415927f / 180;
    if (VehicleController* target = targetVehicle.Get()) {
        // Dives for this step without setting IsShellToDestroy, so homing resumes once the target
        // can be followed again. Meanwhile targetPoint keeps its last value.
        if (target->IsDestroyed() || target->IsStopCulling()) {
            SelfDestroy();
            return;
        }
        targetPoint = LockPointOf(*target);
    }
    // Stays set until ActivateShell clears it for the next flight.
    if (IsShellToDestroy) {
        SelfDestroy();
        return;
    }
    const engine::Vector3 forward = GetTransform().Forward();
    const float turn = radianToRotation * StepTime();
    if (IsShellUp) {
        StepAlong(engine::Vector3::RotateTowards(forward, targetPoint - GetTransform().Position(), turn, 0));
        return;
    }
    StepAlong(engine::Vector3::RotateTowards(forward, engine::Vector3::up(), turn, 0));
    // From a level launch the rocket must turn more than 80 of the 90 degrees to come within a
    // limitAngle of 10, which takes about 8 seconds at 10 degrees a second. The flag is not
    // cleared again in flight, so homing may bring the nose down freely.
    if (engine::Vector3::Angle(GetTransform().Forward(), engine::Vector3::up()) < limitAngle) IsShellUp = true;
}

bool RocketShell::IsHitBetweenCurrPositionAndNext(engine::Vector3 next) {
    engine::Transform& t = GetTransform();
    const engine::Vector3 f = t.Forward();
    const float half = MeshLength * 0.5f;
    // The ray runs from the tail at the previous position to the nose at the next one. With a
    // MeshLength of 10 and a straight step of 20, that is 5 + 20 + 5 = 30 units, so nothing the
    // body sweeps along its axis is skipped.
    const engine::Vector3 a = prevPosition - f * half;
    const engine::Vector3 b = next + f * half;
    // Null when isFireOnTank is false, and then the shooter's own parts are not filtered out.
    VehicleController* shooter = isFireOnTank ? tankController.Get() : nullptr;
    GameManager* gm = GameManager::Instance();
    bool found = false;
    // A vehicle on the stretch wins over anything else on it, and an object shells fly through
    // counts only when nothing else lies there; distance does not rank the hits.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(a, f, engine::Vector3::Distance(a, b), raycastLayers)) {
        engine::Collider* collider = hit.collider.Get();
        if (!collider) continue;
        if (shooter && shooter->IsItMyChild(&collider->GetTransform())) continue;
        if (!found) {
            shellHit = hit;
            found = true;
            continue;
        }
        // Among several vehicles the last one in the order returned is kept.
        if (IsIgnored(shellHit)) shellHit = hit;
        if (gm && gm->IsTransformPartOfTank(hit.transform.Get()) && !IsIgnored(hit)) shellHit = hit;
    }
    // With nothing found, shellHit and the position stay as they were.
    if (!found) return false;
    t.SetPosition(t.Position() + f * shellHit.distance);
    return true;
}

void RocketShell::HandleHit(const engine::RaycastHit& hit) {
    ExplosionManager* explosions = ExplosionManager::Instance();
    VehicleController* shooter = tankController.Get();
    GameManager* gm = GameManager::Instance();
    engine::Transform* node = hit.transform.Get();
    // True only when the shooter is local, so ResolveVehicleHit runs on that side alone. Elsewhere
    // a hit on a vehicle goes through the surface branches below and gets just an effect and the
    // rocket's end.
    const bool vehicleHit = shooter && shooter->IsLocal() && gm && node && gm->IsTransformPartOfTank(node);
    if (vehicleHit) {
        // The vehicle's own pass-through colliders: the rocket flies on as if nothing were there.
        if (IsIgnored(hit)) return;
        VehicleHit outcome;
        ResolveVehicleHit(hit, outcome);
        if (explosions) {
            // A shotHP of 0.4 shows a ricochet and 25 the rocket explosion; if the hit destroyed
            // the vehicle, the latter is not created here.
            if (outcome.shotHP < 1) explosions->CreateTankHitRicochetExplosion(hit);
            else if (!outcome.destroyed) explosions->CreateRocketHitExplosion(hit);
        }
        stopMoveShell = true;
        DisableShell();
        return;
    }
    const engine::SceneObject* obj = node ? &node->GetGameObject() : nullptr;
    if (obj && GameObjectUtils::IsWater(*obj)) {
        if (explosions) explosions->CreateRocketHitExplosion(hit);
    } else if (obj && GameObjectUtils::IsTerrain(*obj)) {
        if (explosions) explosions->CreateGroundHitExplosion(hit);
    } else if (obj && GameObjectUtils::IsIgnoreProjectileLayer(*obj)) {
        // Returns without DisableShell: the rocket keeps flying, but downward from its next step.
        IsShellToDestroy = true;
        return;
    } else {
        if (explosions) explosions->CreateRocketHitExplosion(hit);
    }
    DisableShell();
}

void RocketShell::DisableShell() {
    stopMoveShell = true;
    GameObjectUtils::DeActivate(rocketMesh.Get());
    if (smokeParticle) smokeParticle->Stop();
    StartRoutine(DisableSmokeFromSec(timeToDestroySmoke));
}

// Switching off the object itself is what frees the rocket for its pool, so with a delay of 2
// seconds it stays in use that long after its end.
engine::Routine RocketShell::DisableSmokeFromSec(float second) {
    co_await engine::WaitSeconds(second);
    GameObjectUtils::DeActivate(rocketSmoke.Get());
    GameObjectUtils::DeActivate(&GetGameObject());
}

} // namespace zv
