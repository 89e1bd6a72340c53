/*
 * Extends Weapon with further barrels that fire on delays after the own one. A trigger pull fires
 * the own barrel through Weapon and starts one routine per further barrel; each routine waits,
 * casts a new ray along the gun barrel, picks an aim point, makes a shell and ends in
 * DoCommonFireStuff. CountBarrelShot does the shared timing and counting there and relies on
 * lastShotMadeShell_ being set before it. Two numberings are in use: routines take a position in
 * nextBarrels, while network calls carry the vehicle-wide barrelIndex.
 */
#include "weapons/MultibarreledWeapon.h"

#include <cmath>

#include "bots/AIController.h"
#include "bots/AIManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/ParticleSystem.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GunSightIndicator.h"
#include "match_hud/PlayerCamera.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/VehicleController.h"

namespace zv {

void MultibarreledWeapon::Awake() { MultiBarreled = true; }

// Returns the first free index after this weapon. With index 3 and two further barrels, the own
// barrel gets 3, the others 4 and 5, and the result is 6.
int MultibarreledWeapon::SetBarrelIndex(int index) {
    barrel.barrelIndex = index;
    for (size_t i = 0; i < nextBarrels.size(); ++i) nextBarrels[i].barrelIndex = index + static_cast<int>(i) + 1;
    return index + static_cast<int>(nextBarrels.size()) + 1;
}

void MultibarreledWeapon::FireShell(bool with_new_action) {
    // Tested before anything else, so a refused pull schedules no further barrels either.
    if (!RateAllows()) return;
    Weapon::FireShell(with_new_action);
    if (MatchIsOver()) return;
    // The routines all start now, so each delay counts from the pull and not from the barrel
    // before: delays of 0.1 and 0.2 fire 0.1 s apart.
    for (size_t i = 0; i < nextBarrels.size(); ++i)
        StartRoutine(BarrelFireShell(static_cast<int>(i), nextBarrels[i].timeDelay, with_new_action));
}

engine::Routine MultibarreledWeapon::BarrelFireShell(int barrelIndex, float timeDelay, bool with_new_action) {
    co_await engine::WaitSeconds(timeDelay);
    // The vehicle, its barrel and the list may have changed during the wait, so they are looked up
    // and checked only now.
    VehicleController* v = tankController.Get();
    engine::Transform* gunBarrel = v ? v->GetJointGunBarrel() : nullptr;
    if (!gunBarrel || !HasBarrel(barrelIndex)) co_return;
    engine::RaycastHit hit;
    // When the ray hits nothing, this barrel makes no shell and its shot is not counted.
    if (!engine::Physics::Raycast(gunBarrel->Position(), gunBarrel->Forward(), hit, VehicleController::MaxRaycastDistance,
                                  v->RaycastLayers()))
        co_return;
    // FireShell scales the spread by this hit's distance, so it must be stored before the call.
    gunSightTarget = hit;
    const engine::Vector3 target = AimOfFurtherBarrel(hit);
    const Barrel& b = nextBarrels[barrelIndex];
    FireShell(target, b.shellLauncher.Get(), b.barrelIndex, with_new_action);
}

// Needs a vehicle, which BarrelFireShell has checked. Auto-aim on a target is tried first, then a
// player's aim, then a bot's. In the first two cases an assisted point wins if there is one;
// otherwise the followed tank's contact point or the plain hit is used.
engine::Vector3 MultibarreledWeapon::AimOfFurtherBarrel(const engine::RaycastHit& hit) {
    VehicleController* v = tankController.Get();
    PlayerCamera* camera = MatchCamera();
    GunSightIndicator* indicator = gunSightIndicator.Get();
    if (indicator && camera && camera->IsAutoAim() && indicator->IsTargetColor()) {
        const engine::Vector3 followed = GetContactPosition(hit.distance, hit.point, camera->SelectedAutoAimTank());
        return AssistedAimPoint(hit.distance).value_or(followed);
    }
    if (!v->IsAI()) return AssistedAimPoint(hit.distance).value_or(hit.point);
    // Without a bot controller the scattering is 0.
    AIController* bot = BotController(*v);
    // No threshold here, unlike the own barrel: a reading of 0 leaves the point as it is.
    return AIManager::GenerateRandomPositionAround(BotAimPoint(hit, hit.point), 0,
                                                   bot ? bot->ScatteringOfShotting() : 0.0f);
}

void MultibarreledWeapon::FireShell(engine::Vector3 toTarget, engine::Transform* from, int barrelId,
                                    bool with_new_action) {
    // A replayed point from a peer can carry any numbers.
    if (!IsFinite(toTarget)) {
        engine::Log::Error("MultibarreledWeapon.FireShell: the target point is not finite");
        return;
    }
    engine::SceneObject* shell = CreateShell(from, toTarget);
    // Must be set before DoCommonFireStuff, which runs even without a shell so that the reload
    // still starts.
    lastShotMadeShell_ = shell != nullptr;
    if (shell) {
        engine::Transform& t = shell->GetTransform();
        // The spread goes into this copy only; the point announced to the other clients stays the
        // unspread toTarget.
        engine::Vector3 aim = toTarget;
        // Only the own vehicle spreads, once per barrel, even when it is also flagged as a bot.
        if (IsOwn()) {
            PlayerCamera* camera = MatchCamera();
            GunSightIndicator* indicator = gunSightIndicator.Get();
            float dispersion = stretchingReticleSettings.shell_dispersion;
            if (indicator && camera && camera->IsAutoAim() && indicator->IsTargetColor())
                dispersion *= tankController->AutoAimShellDispersionMultiplier;
            const float aspect = indicator ? indicator->actualAspect : 0.0f;
            // The offset grows in step with distance, so the angular spread is about the same at
            // every range. The last factor runs from minInaccuracyCoef at aspect 0 to 1 at aspect
            // 1: with a minimum of 0.1, aspect 0.5 gives 0.1 + 0.5 * 0.9 = 0.55.
            const engine::Vector3 u = engine::Random::InsideUnitSphere();
            aim = toTarget + u * (gunSightTarget.distance * dispersion * inaccuracyCoef *
                                  (minInaccuracyCoef + aspect * (1 - minInaccuracyCoef)));
        }
        if (aim != t.Position()) t.SetRotation(engine::Quaternion::LookRotation(aim - t.Position()));
    }
    DoCommonFireStuff(toTarget, barrelId, with_new_action);
}

// The reload part comes before the shell check, so a shot that made no shell still costs its
// reload. A null result tells the caller to neither announce the shot nor show effects.
VehicleController* MultibarreledWeapon::CountBarrelShot(bool stopsFiring) {
    const bool own = IsOwn();
    if (own)
        if (GameGuiManager* gui = GameGuiManager::Instance()) gui->SetMaxMoveAspectGunSinghtIndicator();
    if (!IsBurstFire) {
        lastLaunchedShellTime = Now();
        if (own) StartRoutine(PlayAudioGunLoadedWhenReloaded());
        // Reached only from a further barrel's shot while firing is on; the full reload time is
        // then set to run from now.
        if (stopsFiring && IsFiring) {
            StopFire();
            ContinuFireAfterReload = true;
            next_fire_time = Now();
            time_to_next_fire = shellReloadTime;
        }
    }
    VehicleController* v = tankController.Get();
    if (!lastShotMadeShell_ || !v) return nullptr;
    GameStats::Instance().PlayerFireShell(v->PlayerId());
    return v;
}

void MultibarreledWeapon::DoCommonFireStuff(engine::Vector3 targetPoint, bool with_new_action) {
    // Firing goes on after the own barrel: the further barrels' ends stop it.
    VehicleController* v = CountBarrelShot(false);
    if (!v) return;
    // A local vehicle sends the shot out; for any other vehicle this is a replay, which shows the
    // effects and sends nothing.
    if (v->IsLocal()) {
        if (tankNetwork) tankNetwork->SendEventShellIsFiredFromGunBarrel(targetPoint, barrel.barrelIndex, with_new_action);
    } else if (GetGameObject().ActiveInHierarchy()) {
        StartFiringEffect(with_new_action);
    }
}

void MultibarreledWeapon::DoCommonFireStuff(engine::Vector3 targetPoint, int barrelInd, bool with_new_action) {
    VehicleController* v = CountBarrelShot(true);
    if (!v) return;
    if (v->IsLocal()) {
        if (tankNetwork) tankNetwork->SendEventShellIsFiredFromGunBarrel(targetPoint, barrelInd, with_new_action);
        return;
    }
    if (!v->lod0_tank || !v->lod0_tank->ActiveInHierarchy()) return;
    // Turns the vehicle-wide index back into a list position: with further barrels 4 and 5, index
    // 5 gives position 1. The delay is 0 because this barrel's shot has just been made.
    for (size_t i = 0; i < nextBarrels.size(); ++i)
        if (nextBarrels[i].barrelIndex == barrelInd) StartRoutine(BarrelStartFiringEffect(static_cast<int>(i), 0, true));
}

void MultibarreledWeapon::FireShell(int barrelInd, engine::Vector3 toTarget, bool with_new_action) {
    // Only the own barrel is held to the rate. A further barrel's shot follows shortly after it
    // and would be refused by the same test. An index that belongs to no barrel here fires
    // nothing.
    if (barrelInd == barrel.barrelIndex) {
        if (!RateAllows()) return;
        Weapon::FireShell(toTarget, shellLauncher.Get(), with_new_action);
        return;
    }
    for (const Barrel& b : nextBarrels)
        if (b.barrelIndex == barrelInd) {
            FireShell(toTarget, b.shellLauncher.Get(), barrelInd, with_new_action);
            return;
        }
}

void MultibarreledWeapon::StartFiringEffect(bool with_new_action) {
    VehicleController* v = tankController.Get();
    // Checked before the routines are started, so a hidden or culled vehicle spends nothing on
    // effects.
    if (!GetGameObject().ActiveInHierarchy() || (v && v->IsCulled())) return;
    Weapon::StartFiringEffect(true);
    for (size_t i = 0; i < nextBarrels.size(); ++i)
        StartRoutine(BarrelStartFiringEffect(static_cast<int>(i), nextBarrels[i].timeDelay, with_new_action));
}

engine::Routine MultibarreledWeapon::BarrelStartFiringEffect(int barrelIndex, float timeDelay, bool with_new_action) {
    co_await engine::WaitSeconds(timeDelay);
    if (!HasBarrel(barrelIndex)) co_return;
    const Barrel& b = nextBarrels[barrelIndex];
    GameManager* gm = Match();
    // The sniper set needs both the sniper view and at least one entry; a barrel without one falls
    // back to its ordinary effects.
    const bool sniper = gm && gm->IsActiveSniper() && !b.SniperEffectProperties.empty();
    for (const auto& ref : sniper ? b.SniperEffectProperties : b.EffectProperties) {
        engine::ParticleSystem* effect = ref.Get();
        if (!effect) continue;
        // Switching the object off and on resets it. That may start the effect by itself, so it is
        // stopped before Play to begin from the start.
        effect->GetGameObject().SetActive(false);
        effect->GetGameObject().SetActive(true);
        effect->emission.enabled = true;
        if (effect->IsPlaying()) effect->Stop();
        effect->Play();
    }
    engine::AudioSource* sound = GunshotSound.Get();
    if (!sound) co_return;
    // With a sound per shot, the new one is laid over the one still playing. Otherwise the running
    // sound is cut and rewound.
    if (sound->IsPlaying()) {
        if (AudioPerShot) {
            sound->PlayOneShot(sound->clip);
        } else {
            sound->Stop();
            sound->Time(0);
        }
    }
    // Read again because the branch above may have stopped the sound. After an overlaid shot it is
    // still playing, so the shot is not heard twice; after a cut it restarts only for a new
    // action.
    if (!sound->IsPlaying() && with_new_action) {
        if (AudioPerShot) sound->PlayOneShot(sound->clip);
        else sound->Play();
    }
}

void MultibarreledWeapon::StopFiringEffect() {
    Weapon::StopFiringEffect();
    for (size_t i = 0; i < nextBarrels.size(); ++i) BarrelStopFiringEffect(static_cast<int>(i));
}

void MultibarreledWeapon::BarrelStopFiringEffect(int barrelIndex) {
    if (!HasBarrel(barrelIndex)) return;
    const Barrel& b = nextBarrels[barrelIndex];
    // Both sets are stopped, since the sniper view may have changed after the effects were
    // started.
    for (const auto* set : {&b.EffectProperties, &b.SniperEffectProperties})
        for (const auto& ref : *set)
            if (engine::ParticleSystem* effect = ref.Get()) {
                effect->emission.enabled = false;
                effect->Stop();
            }
}

} // namespace zv
