/*
 * Turns a fire call into a pooled shell, then into reload timing, statistics, flash, recoil and a
 * network announcement. Setup links the launcher to its vehicle and the HUD, and
 * UpdateGunSightIndicatorPosition keeps the barrel ray's hit in gunSightTarget, where shots
 * without a target point of their own take their aim. A shot runs CreateShell first and
 * DoCommonFireStuff second, joined by lastShotMadeShell_. In burst mode ContinueFire starts itself
 * again while IsFiring holds, and Update ends the burst and begins the reload.
 */
#include "weapons/GunLauncher.h"

#include <cmath>

#include "core/AppManager.h"
#include "core/GameAudioManager.h"
#include "core/MathUtils.h"
#include "core/ObjectFactory.h"
#include "core/StringUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/Animation.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/ParticleSystem.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/GunSightIndicator.h"
#include "match_hud/PlayerCamera.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/VehicleController.h"
#include "weapons/PoolManager.h"
#include "weapons/PrefabUtils.h"
#include "weapons/Shell.h"

namespace zv {

namespace {
float Now() { return engine::Time::TimeSinceStart(); }
bool IsFinite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

void GunLauncher::Awake() { SetupOptimizations(); }

// The burst time starts full; left at 0, the first firing frame in Update would end the burst at
// once.
void GunLauncher::Start() { remainingTimeToContinuousFire = BurstFireDuration; }

// A rate of 10 shots per minute gives a reload of 60 / 10 = 6 s. The quotient is tested as well as
// the rate, because a tiny positive rate can overflow it to infinity. The controller, the match
// and the HUD may each be missing; their references then stay null and the methods that use them
// check for that.
void GunLauncher::Setup(VehicleController* controller, float shotsPerMinute) {
    gameManager = GameManager::IsReady() ? GameManager::Instance() : nullptr;
    GameGuiManager* gui = GameGuiManager::Instance();
    gunSightIndicator = gui && gui->gameNguiController ? gui->gameNguiController->gunSightIndicator.Get() : nullptr;
    gunSightRectTrans = gunSightIndicator ? &gunSightIndicator->GetTransform() : nullptr;
    if (gunRecoilAnim && gunRecoilAnim->clip) gunRecoilAnim->clip->wrapMode = engine::WrapMode::Once;
    // A rate that is not a positive number keeps the reload the launcher had.
    if (shotsPerMinute > 0 && std::isfinite(shotsPerMinute) && std::isfinite(60 / shotsPerMinute))
        shellReloadTime = 60 / shotsPerMinute;
    else
        engine::Log::Error("GunLauncher.Setup: shots per minute must be a positive number, not " +
                           std::to_string(shotsPerMinute));
    tankController = controller;
    tankNetwork = controller ? controller->tankNetwork() : nullptr;
    isSetupReady = true;
}

void GunLauncher::StopFire() { StopFiringEffect(); }
void GunLauncher::StopFire(WeaponType) { StopFire(); }

void GunLauncher::FireShell(engine::Transform* jointGunBarrel, engine::Vector3 toTarget) {
    // A NaN would pass the inequality test below and reach both the rotation and the network
    // event.
    if (!IsFinite(toTarget)) {
        engine::Log::Error("GunLauncher.FireShell: the target point is not finite");
        return;
    }
    // The shell is turned again from its final position to the given point, which replaces any
    // spread CreateShell applied. If the two points coincide there is no direction to look in, so
    // the rotation stays.
    engine::SceneObject* shell = CreateShell(jointGunBarrel);
    if (shell && toTarget != shell->GetTransform().Position())
        shell->GetTransform().SetRotation(engine::Quaternion::LookRotation(toTarget - shell->GetTransform().Position()));
    // Called even when no shell was made, since outside burst mode the reload starts either way.
    DoCommonFireStuff(jointGunBarrel, toTarget, 0);
}

void GunLauncher::FireShell(engine::Transform* jointGunBarrel) { FireShell(jointGunBarrel, 0); }

void GunLauncher::FireShell(engine::Transform* jointGunBarrel, int shotInBurst) {
    if (tankController && tankController->isMine)
        if (GameGuiManager* gui = GameGuiManager::Instance()) gui->SetMaxMoveAspectGunSinghtIndicator();
    // In burst mode the shots come from ContinueFire, and shotInBurst is not used.
    // StartFiringEffect goes first because it sets IsFiring, which the routine needs to go on
    // after its first shot.
    if (IsBurstFire) {
        StartFiringEffect();
        StartRoutine(ContinueFire(jointGunBarrel));
        return;
    }
    // The result can be dropped: DoCommonFireStuff learns from lastShotMadeShell_ whether a shell
    // was made.
    CreateShell(jointGunBarrel);
    DoCommonFireStuff(jointGunBarrel, gunSightTarget.point, shotInBurst);
}

void GunLauncher::FireShellRocket(engine::Transform* jointGunBarrel, int shotInBurst, VehicleController*) {
    // Guided rockets come with the rocket weapons; a plain launcher's shell cannot follow a vehicle.
    FireShell(jointGunBarrel, shotInBurst);
}

void GunLauncher::FireShell(engine::Transform* jointGunBarrel, int shotInBurst, WeaponType weaponType) {
    GameManager* gm = gameManager.Get();
    // This is what the barrel ray last hit. A rocket shot takes the rocket path only if that
    // belongs to a tank; otherwise it is fired like any other shell.
    engine::Transform* node = gunSightTarget.transform.Get();
    if (weaponType == WeaponType::rocket && gm && node && gm->IsTransformPartOfTank(node)) {
        FireShellRocket(jointGunBarrel, shotInBurst, gm->GetTankControllerkByTransform(node));
        return;
    }
    FireShell(jointGunBarrel, shotInBurst);
}

engine::SceneObject* GunLauncher::CreateShell(engine::Transform* jointGunBarrel) {
    // Cleared first and set again only at the end, so every early return below marks the shot as
    // failed.
    lastShotMadeShell_ = false;
    const engine::SceneObject* prefab = shellPrefab.empty() ? nullptr : engine::Resources::Load(shellPrefab).Get();
    if (!prefab) {
        engine::Log::Error("GunLauncher.CreateShell failed - shellPrefab is null");
        return nullptr;
    }
    if (!jointGunBarrel) {
        engine::Log::Error("GunLauncher.CreateShell failed - jointGunBarrel is null");
        return nullptr;
    }
    Shell* shell = PoolManager::Instance().GetPooledShell(ShellType::RedProjectile);
    if (!shell) {
        engine::Log::Error("GunLauncher.CreateShell failed - instShell is null");
        return nullptr;
    }
    engine::Transform& t = shell->GetTransform();
    t.SetPositionAndRotation(jointGunBarrel->Position(), jointGunBarrel->Rotation());
    // Moves along the shell's own forward axis, so the rotation must be set before it. A z of 2 in
    // the template puts the shell 2 units ahead of the joint.
    t.Translate({0, 0, prefab->GetTransform().LocalPosition().z}, engine::Space::Self);
    if (tankController && tankController->isMine) {
        // The spread radius grows with distance and with the indicator's aspect. At distance 100
        // with the default coefficients, aspect 0 gives 100 * 0.025 * 0.07 = 0.175 and aspect 1
        // gives 100 * 0.025 * 1 = 2.5. Without an indicator the aspect counts as 0, the tightest
        // spread.
        const float aspect = gunSightIndicator ? gunSightIndicator->actualAspect : 0.0f;
        const engine::Vector3 u = engine::Random::InsideUnitSphere();
        const engine::Vector3 aim =
            gunSightTarget.point +
            u * (gunSightTarget.distance * inaccuracyCoef * (minInaccuracyCoef + aspect * (1 - minInaccuracyCoef)));
        if (aim != jointGunBarrel->Position())
            t.SetRotation(engine::Quaternion::LookRotation(aim - jointGunBarrel->Position()));
    }
    engine::Log::Info("GUNLAUNCHER");
    shell->Setup(tankController.Get(), jointGunBarrel, shellSpeed);
    shell->PlaySound();
    // A missing controller is only logged: the shell has been launched by now, and
    // DoCommonFireStuff leaves the shot uncounted.
    if (!tankController) {
        engine::Transform* parent = jointGunBarrel->Parent();
        engine::Log::Warning(std::string("GunLauncher.tankController cannot be null. root.name ") +
                             (parent ? parent->GetGameObject().Name() : std::string()));
    }
    lastShotMadeShell_ = true;
    return &shell->GetGameObject();
}

void GunLauncher::DoCommonFireStuff(engine::Transform* jointGunBarrel, engine::Vector3 targetPoint, int shotInBurst) {
    // Stamped before the shell check, so a failed shot costs a reload too. In burst mode Update
    // stamps the time when the burst ends.
    if (!IsBurstFire) lastLaunchedShellTime = Now();
    // A shot that made no shell here is neither counted nor announced.
    if (!lastShotMadeShell_) return;
    VehicleController* v = tankController.Get();
    if (!v) return;
    GameStats::Instance().PlayerFireShell(v->PlayerId());
    // Culling drops only the flash, its sound and the recoil; the shot is already counted.
    if (!v->IsCulled()) {
        CreateGunShotFlash(jointGunBarrel);
        if (gunRecoilAnim) gunRecoilAnim->Play();
    }
    // Only a local vehicle's shot goes on to be announced and to get the reload sound.
    if (!v->IsLocal()) return;
    if (tankNetwork) tankNetwork->SendEventShellIsFired(targetPoint);
    // With numberOfShotsInBurst at 3, shots 1 and 2 return here and shot 3 starts the loaded
    // sound. A continuous burst gets that sound from Update instead.
    if ((v->EnableBurstFire && shotInBurst != v->numberOfShotsInBurst) || IsBurstFire) return;
    StartRoutine(PlayAudioGunLoadedWhenReloaded());
}

void GunLauncher::CreateGunShotFlash(engine::Transform* jointGunBarrel) {
    VehicleController* v = tankController.Get();
    // Setup may have run before the match manager was ready, so it is looked up again here.
    GameManager* gm = gameManager ? gameManager.Get() : (GameManager::IsReady() ? GameManager::Instance() : nullptr);
    if (!v || v->IsCulled() || !gm || !jointGunBarrel) return;
    const engine::SceneObject* effect = gm->GetGunShotEffectPrefab();
    engine::Transform* model = v->Lod0();
    if (!effect || !model) return;
    // The flash hangs under the vehicle's model and so moves with it, for as long as the effect's
    // particles last. It starts at the barrel joint and is then shifted by the template's own
    // offset along its own axes.
    engine::SceneObject* flash = ObjectFactory::Instance().CreateTempGameObjectUnderParent(
        *model, PrefabUtils::GetParticleDuration(effect), *effect, jointGunBarrel->Position(), jointGunBarrel->Rotation());
    if (!flash) return;
    flash->GetTransform().Translate(effect->GetTransform().LocalPosition(), engine::Space::Self);
    if (GunshotSound) GameAudioManager::Instance().PlayAudioClipAtPoint(GunshotSound, flash->GetTransform().Position());
}

void GunLauncher::StartFiringEffect() {
    // Set before the early return, so a burst goes on even when the effects are left alone.
    IsFiring = true;
    if (isFireEffectActive) return;
    for (auto& e : EffectProperties)
        if (e) e->emission.enabled = true;
}

void GunLauncher::StopFiringEffect() {
    for (auto& e : EffectProperties)
        if (e) e->emission.enabled = false;
    IsFiring = false;
}

// Each run fires one shot, waits, and starts the next run. At 120 shots per minute the wait is 60
// / 120 = 0.5 s, and a rate of zero or less uses 0.5 s as well. IsFiring is read after the wait,
// so a stop in between prevents the next shot.
engine::Routine GunLauncher::ContinueFire(engine::Transform* jointGunBarrel) {
    CreateShell(jointGunBarrel);
    DoCommonFireStuff(jointGunBarrel, gunSightTarget.point, 1);
    co_await engine::WaitSeconds(ShotsPerMinute > 0 ? 60.0f / static_cast<float>(ShotsPerMinute) : 0.5f);
    if (IsFiring) StartRoutine(ContinueFire(jointGunBarrel));
}

void GunLauncher::Update() {
    if (!IsBurstFire || !IsFiring) return;
    // Falls only while firing, and StopFire does not refill it, so a burst stopped early leaves
    // the next one the rest of the time.
    remainingTimeToContinuousFire -= engine::Time::DeltaTime();
    if (remainingTimeToContinuousFire > 0) return;
    // Clears IsFiring, which keeps this branch from running again next frame. The reload counts
    // from here, the end of the burst, and not from its last shot.
    StopFire();
    remainingTimeToContinuousFire = BurstFireDuration;
    lastLaunchedShellTime = Now();
    StartRoutine(PlayAudioGunLoadedWhenReloaded());
}

// With a reload of 7 s and a shot at 20 s, this is true at 24 s and false from 27 s on.
bool GunLauncher::IsReloadingShell() const { return Now() - lastLaunchedShellTime < shellReloadTime; }

float GunLauncher::GetReloadTimeRemaining() const {
    // For a shot at 20 s and a reload of 7 s, 24 s gives 7 - 4 = 3, and any time after 27 s gives
    // 0.
    return engine::Mathf::Clamp(shellReloadTime - (Now() - lastLaunchedShellTime), 0.0f, shellReloadTime);
}

float GunLauncher::GetRemainingTimeToContinuousFire() const {
    return engine::Mathf::Clamp(remainingTimeToContinuousFire, 0.0f, BurstFireDuration);
}

float GunLauncher::GetReloadTime() const { return shellReloadTime; }

void GunLauncher::SetTargetColorGunSightIndicator() {
    if (gunSightIndicator) gunSightIndicator->SetTargetColor();
}

void GunLauncher::SetBasicColorGunSightIndicator() {
    if (gunSightIndicator) gunSightIndicator->SetBasicColor();
}

bool GunLauncher::IsTargetColor() const { return gunSightIndicator && gunSightIndicator->IsTargetColor(); }

void GunLauncher::PlayAudioGunLoaded() { GameAudioManager::Instance().PlayAudioGunLoaded(); }

engine::Routine GunLauncher::PlayAudioGunLoadedWhenReloaded() {
    // The length is taken when the wait begins, so a later Setup does not move a sound already
    // pending.
    co_await engine::WaitSeconds(shellReloadTime);
    PlayAudioGunLoaded();
}

void GunLauncher::UpdateGunSightIndicatorPosition(float deltaTime, engine::Camera* mainCamera,
                                                  engine::Transform* joinGunBarrel, engine::Vector3 gunSightPos) {
    if (!isSetupReady || !joinGunBarrel || !tankController) return;
    engine::RaycastHit hit;
    // A miss leaves the previous hit in gunSightTarget, so later shots still aim at that point.
    if (!engine::Physics::Raycast(joinGunBarrel->Position(), joinGunBarrel->Forward(), hit,
                                  VehicleController::MaxRaycastDistance, tankController->RaycastLayers()))
        return;
    // Stored before the HUD checks, because shots need the target even when there is no camera or
    // indicator.
    gunSightTarget = hit;
    leading_aiming = hit.collider &&
                     StringUtils::Trim(hit.collider->GetGameObject().Name()) == VehicleController::LeadingAimingName();
    GameGuiManager* gui = GameGuiManager::Instance();
    if (!mainCamera || !gunSightRectTrans || !gui) return;
    const engine::Vector3 from = gunSightRectTrans->Position();
    const engine::Vector3 s = mainCamera->WorldToScreenPoint(hit.point);
    const float dx = s.x - gunSightPos.x, dy = s.y - gunSightPos.y;
    // Within 14 pixels of the gun-sight centre the indicator settles on the centre.
    const engine::Vector3 goal = dx * dx + dy * dy <= 196 ? gunSightPos : s;
    PlayerCamera* camera = gameManager ? gameManager->playerCamera.Get() : nullptr;
    // At 0.02 s per frame t is 0.2, a fifth of the remaining gap; under auto-aim the factor is a
    // hundred times larger, so the indicator follows far more tightly.
    const float t = deltaTime * (camera && camera->IsAutoAim() ? 1000.0f : 10.0f);
    gui->SetGunSighIndicatorToPosition({MathUtils::Lerp(from.x, goal.x, t), MathUtils::Lerp(from.y, goal.y, t), 0});
    // Only the horizontal gap counts: more than 10 pixels sets the aspect to 1, anything less to
    // 0.
    gui->SetMoveAspectGunSinghtIndicator(std::fabs(from.x - goal.x) > 10 ? 1.0f : 0.0f);
}

} // namespace zv
