/*
 * Times, aims and launches a vehicle's shots and keeps sound, effects and reload in step with
 * them. Setup has to succeed first, since RateAllows refuses until isSetUp_ is raised. Fire and
 * Update call FireShell(bool), which picks a target; the point overloads stamp lastShotTime, start
 * a pooled shell and turn it; EndShot then handles the reload and decides whether peers are told.
 * IsFiring stands for a held trigger, ContinuFireAfterReload for firing that resumes after a
 * reload, and remainingTimeToContinuousFire is the burst budget that Update spends and ReloadMe
 * refills.
 */
#include "weapons/Weapon.h"

#include <cmath>

#include "bots/AIController.h"
#include "bots/AIManager.h"
#include "core/GameAudioManager.h"
#include "core/HVDebug.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/Animation.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/ParticleSystem.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/GunSightIndicator.h"
#include "match_hud/PlayerCamera.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/VehicleController.h"
#include "weapons/AimingTrigger.h"
#include "weapons/AssistedAimingController.h"
#include "weapons/GunLauncher.h"
#include "weapons/PoolManager.h"
#include "weapons/RocketLocking.h"
#include "weapons/Shell.h"

namespace zv {

float Weapon::Now() { return engine::Time::TimeSinceStart(); }

bool Weapon::IsFinite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

GameManager* Weapon::Match() { return GameManager::IsReady() ? GameManager::Instance() : nullptr; }

// Without a match the answer is false, so the lack of a GameManager does not block firing.
bool Weapon::MatchIsOver() {
    GameManager* gm = Match();
    return gm && gm->IsGameOver();
}

PlayerCamera* Weapon::MatchCamera() {
    GameManager* gm = Match();
    return gm ? gm->playerCamera.Get() : nullptr;
}

bool Weapon::IsOwn() const { return tankController && tankController->isMine; }
bool Weapon::IsLocalVehicle() const { return tankController && tankController->IsLocal(); }
// With an interval of 0.5 s and the last shot at 10.0, the next passes just after 10.5. Several
// overloads ask this in turn, which works because lastShotTime is stamped only in the last of
// them.
bool Weapon::RateAllows() const { return isSetUp_ && Now() > lastShotTime + timeBeetwenShot; }

bool Weapon::LoopsItsSound() const {
    return IsBurstFire && (!isRotating || RotateWithLoopAudio) && !AudioPerShot;
}

void Weapon::StopLoopingSound() {
    if (GunshotSound) GunshotSound->Stop();
}

void Weapon::Start() {
    aspectCoef = stretchingReticleSettings.StretchingReticleSpeed;
    if (gunRecoilAnim) {
        // A rotating gun's clip loops until Update spins it down; any other gun plays one pass per
        // shot.
        if (engine::AnimationClip* clip = gunRecoilAnim->clip.get()) {
            clip->wrapMode = isRotating ? engine::WrapMode::Loop : engine::WrapMode::Once;
            animationTime = clip->length;
        }
    }
    barrel.EffectProperties = EffectProperties;
    barrel.SniperEffectProperties = SniperEffectProperties;
    barrel.shellLauncher = shellLauncher;
}

// Returns the next index, so a caller can number several weapons by passing each result on.
int Weapon::SetBarrelIndex(int index) {
    barrel.barrelIndex = index;
    return index + 1;
}

void Weapon::HandReticleDimensions() {
    GunSightIndicator* indicator = gunSightIndicator.Get();
    if (!indicator) return;
    // The sizes are divided by 100 on the way: 40 reaches the indicator as 0.4, and the sniper
    // values are that times SniperModeMultiplier.
    const StretchingReticleSettings& r = stretchingReticleSettings;
    indicator->SetGunSightDimesions(barrel.barrelIndex, r.MaxStretchingReticleSize / 100,
                                    r.MaxStretchingReticleSize / 100 * r.SniperModeMultiplier, aspectCoef,
                                    r.MinStretchingReticleSize / 100,
                                    r.MinStretchingReticleSize / 100 * r.SniperModeMultiplier,
                                    r.MinStretchingReticleSizeOnEnemy / 100, r.MaxStretchingReticleSizeOnEnemy / 100,
                                    r.SniperModeMultiplier, BurstFireDuration, r.timeToMaxStretchInPercents / 100,
                                    IsBurstFire);
}

void Weapon::Setup(VehicleController* tankCtrl, GunLauncher* gunLauch, float shotPerMinute) {
    if (tankCtrl && tankCtrl->isMine) {
        GameGuiManager* gui = GameGuiManager::Instance();
        gunSightIndicator = gui && gui->gameNguiController ? gui->gameNguiController->gunSightIndicator.Get() : nullptr;
        HandReticleDimensions();
    }
    gunLauncher = gunLauch;
    if (!gunLauch) {
        engine::Log::Error("not present GunLaucher");
        return;
    }
    tankController = tankCtrl;
    if (!tankCtrl) {
        engine::Log::Error("not present TankController");
        return;
    }
    tankNetwork = tankCtrl->tankNetwork();
    // A rate from a peer's or a stored stat record may be anything: the timers stay as they were
    // rather than turning infinite or zero.
    if (!(shotPerMinute > 0) || !std::isfinite(shotPerMinute) || !std::isfinite(60 / shotPerMinute)) {
        engine::Log::Error("Weapon.Setup: shots per minute must be a positive number, not " +
                           std::to_string(shotPerMinute));
        return;
    }
    // 120 shots a minute give 0.5 s. The negated test above also stops NaN, and its last part
    // stops a rate so small that the division overflows.
    timeBeetwenShot = 60 / shotPerMinute;
    // A gun without burst fire reloads after each shot, so its reload is the shot interval; a
    // burst gun keeps the shellReloadTime it already has.
    if (!IsBurstFire) shellReloadTime = timeBeetwenShot;
    remainingTimeToContinuousFire = BurstFireDuration;
    isSetUp_ = true;
}

// Holds back a new burst while the last one is within its minimum duration; Update lowers
// BurstFiringNow when that time is over. Rotating guns and guns without a minimum are not held
// back here.
bool Weapon::CanFire() const {
    return !(IsBurstFire && !isRotating && MinimumBurstFireDuration > 0 && BurstFiringNow);
}

void Weapon::Fire() {
    // A press during a reload fires nothing but is remembered, and Update takes up firing when the
    // reload ends.
    if (IsReloadingShell()) {
        SetAsContinueFire();
        return;
    }
    if (CanFire()) FireShell(true);
    ActiveShot = 1;
    VehicleController* v = tankController.Get();
    // With 3 shots spaced 0.2 s apart, the extra ones come at 0.2 s and 0.4 s as shots 2 and 3.
    // They pass CanFire and the rate check like any other, so a spacing shorter than the shot
    // interval loses shots.
    if (v && v->EnableBurstFire && v->numberOfShotsInBurst >= 2)
        for (int i = 1; i < v->numberOfShotsInBurst; ++i) StartRoutine(FireFromSec(i * v->timeBetweenShots, i + 1));
}

// This also cancels a pending resume. Code that wants firing to go on after a reload has to set
// ContinuFireAfterReload after this call, not before it.
void Weapon::StopFire() {
    if (IsOwn() && gunSightIndicator) gunSightIndicator->SetStopFire();
    IsFiring = false;
    ContinuFireAfterReload = false;
}

void Weapon::SetAsContinueFire() {
    if (!IsReloadingShell()) return;
    ContinuFireAfterReload = true;
    // The two values add up to the end of the reload: at time 10 with 2 s left, Update may raise
    // IsFiring from 12 on.
    next_fire_time = Now();
    time_to_next_fire = GetReloadTimeRemaining();
}

void Weapon::FireShell(bool with_new_action) {
    if (!RateAllows()) return;
    if (MatchIsOver()) {
        if (!AudioPerShot) {
            StopFiringEffect();
            StopLoopingSound();
        }
        return;
    }
    VehicleController* v = tankController.Get();
    // A gun without burst fire raises IsFiring here, and EndShot lowers it again once the shot is
    // made, leaving a resume pending for the next one.
    if (with_new_action && !IsFiring) {
        IsFiring = true;
        if (IsOwn() && gunSightIndicator) gunSightIndicator->SetStartFire();
    }
    if (!v->IsCulled()) StartFiringEffect(with_new_action);
    // Rockets leave the method here: a locked vehicle comes first, then the point under the sight,
    // and with neither no rocket is fired.
    if (shellType == ShellType::rocket) {
        RocketLocking* locking = v->rocketLocking();
        engine::RaycastHit sightHit;
        if (locking && locking->lockState() == LockState::locked && locking->locketVehicle())
            FireRocketShell(locking->locketVehicle(), with_new_action);
        else if (v->ResolveGunSightRaycastHitForRocket(sightHit))
            FireRocketShell(sightHit.point, with_new_action);
        else
            HVDebug::LogError("!gunSightHit, set Default layer to Collider For GunSight");
        return;
    }
    engine::Transform* gunBarrel = v->GetJointGunBarrel();
    if (!gunBarrel || !shellLauncher) return;
    engine::RaycastHit hit;
    // The ray starts at the vehicle's gun joint, while the shell will start at shellLauncher. A
    // ray that meets nothing means no shot.
    if (!engine::Physics::Raycast(gunBarrel->Position(), gunBarrel->Forward(), hit, VehicleController::MaxRaycastDistance,
                                  v->RaycastLayers()))
        return;
    gunSightTarget = hit;
    HandReticleDimensions();
    // A point too far off the weapon's forward comes back as the launcher's own position. Unless
    // an aim below replaces it, the point overload recognises that value and sends the shell
    // straight along the launcher.
    engine::Vector3 target = CheckZRaycast(shellLauncher->Position(), hit.point);
    PlayerCamera* camera = MatchCamera();
    if (gunSightIndicator && camera && camera->IsAutoAim() && gunSightIndicator->IsTargetColor())
        target = GetContactPosition(hit.distance, hit.point, camera->SelectedAutoAimTank());
    if (v->IsAI()) {
        AIController* bot = BotController(*v);
        target = BotAimPoint(hit, target);
        // 3 is also the least distance handed to the generator, so a scattering of 3 or less would
        // leave it no range to pick from; a scattering of 5 asks for 3 to 5.
        if (bot && bot->ScatteringOfShotting() > 3)
            target = AIManager::GenerateRandomPositionAround(target, 3, bot->ScatteringOfShotting());
    } else if (const std::optional<engine::Vector3> assisted = AssistedAimPoint(hit.distance)) {
        target = *assisted;
    }
    FireShell(target, with_new_action);
}

void Weapon::FireShell(engine::Vector3 toTarget, bool with_new_action) {
    if (!RateAllows()) return;
    FireShell(toTarget, shellLauncher.Get(), with_new_action);
}

// A shot meant for another barrel index is dropped, so the same call can be offered to several
// weapons and only the matching one fires.
void Weapon::FireShell(int barrelInd, engine::Vector3 toTarget, bool with_new_action) {
    if (!RateAllows() || barrelInd != barrel.barrelIndex) return;
    FireShell(toTarget, shellLauncher.Get(), with_new_action);
}

void Weapon::FireShell(engine::Vector3 toTarget, engine::Transform* from, bool with_new_action) {
    if (!RateAllows()) return;
    // A replayed point from a peer can carry any numbers.
    if (!IsFinite(toTarget)) {
        engine::Log::Error("Weapon.FireShell: the target point is not finite");
        return;
    }
    const float now = Now();
    // Zero means that no burst is running. Later shots leave the value alone, so Update measures
    // the minimum duration from the first shot.
    if (with_new_action && FirstFireTime == 0) FirstFireTime = now;
    // Stamped before the shell is made, so a launch that fails uses up its interval too and is not
    // tried again on the next frame.
    lastShotTime = now;
    BurstFiringNow = true;
    PlayRecoil();
    // The shell is placed and started in the launcher's pose and turned only afterwards: its start
    // lies ahead along the launcher, while its flight follows the aim chosen below.
    engine::SceneObject* shell = CreateShell(from, toTarget);
    lastShotMadeShell_ = shell != nullptr;
    if (shell) {
        engine::Transform& t = shell->GetTransform();
        const engine::Vector3 origin = from->Position();
        const bool straight = CheckZRaycast(origin, toTarget) == origin;
        engine::Vector3 aim = toTarget;
        // Spread is added only to shots of the player's own vehicle, and it goes into the shell's
        // rotation alone; toTarget stays exact for DoCommonFireStuff.
        if (IsOwn()) {
            PlayerCamera* camera = MatchCamera();
            GunSightIndicator* indicator = gunSightIndicator.Get();
            float dispersion = stretchingReticleSettings.shell_dispersion;
            if (indicator && camera && camera->IsAutoAim() && indicator->IsTargetColor())
                dispersion *= tankController->AutoAimShellDispersionMultiplier;
            // Without a HUD the reticle counts as fully contracted.
            const float aspect = indicator ? indicator->actualAspect : 0.0f;
            const engine::Vector3 u = engine::Random::InsideUnitSphere();
            const float d = gunSightTarget.distance;
            AssistedAimingController* assisted = AssistedAimingController::Instance();
            if (assisted && assisted->UseAssistedAiming() && indicator) {
                GameManager* gm = Match();
                const float coef = gm && gm->IsActiveSniper() ? SNIPER_DISPERSION_COEF : DISPERSION_COEF;
                aim = toTarget + u * (indicator->ReticleSizeForFire() * 0.5f * coef * d * aspect);
            } else {
                // The reticle's aspect blends the spread between its least and full value. With d
                // 100, dispersion 0.02, inaccuracyCoef 1, minInaccuracyCoef 0.25 and aspect 0.5,
                // the factor is 0.25 + 0.5 * 0.75 = 0.625 and the radius 100 * 0.02 * 0.625 =
                // 1.25.
                aim = toTarget +
                      u * (d * dispersion * inaccuracyCoef * (minInaccuracyCoef + aspect * (1 - minInaccuracyCoef)));
            }
        }
        // A target outside the allowed angle overrides aim and spread. The second test keeps
        // LookRotation from being given a zero direction when the aim falls on the shell itself.
        if (straight) t.SetRotation(engine::Quaternion::LookRotation(from->Forward()));
        else if (aim != t.Position()) t.SetRotation(engine::Quaternion::LookRotation(aim - t.Position()));
    }
    DoCommonFireStuff(toTarget, with_new_action);
}

Shell* Weapon::TakeShell(engine::Transform* from) {
    if (!from) {
        engine::Log::Error("GunLauncher.CreateShell failed - jointGunBarrel is null");
        return nullptr;
    }
    Shell* shell = PoolManager::Instance().GetPooledShell(shellType);
    if (!shell) {
        engine::Log::Error("GunLauncher.CreateShell failed - instShell is null");
        return nullptr;
    }
    // The pose has to be written before Setup, because Shell works out its start from its own
    // forward axis.
    shell->GetTransform().SetPositionAndRotation(from->Position(), from->Rotation());
    return shell;
}

// Comes after Setup, which is what activates a shell, so the sound is started on an active object.
// A missing vehicle is logged and does not undo the launch.
engine::SceneObject* Weapon::Started(Shell* shell, engine::Transform* from) {
    shell->PlaySound();
    if (!tankController) {
        engine::Transform* parent = from->Parent();
        engine::Log::Warning(std::string("GunLauncher.tankController cannot be null. root.name ") +
                             (parent ? parent->GetGameObject().Name() : std::string()));
    }
    return &shell->GetGameObject();
}

void Weapon::PlayRecoil() {
    if (!gunRecoilAnim) return;
    // Stopped and rewound first, so a shot that comes while the clip still runs shows its recoil
    // from the beginning.
    if (gunRecoilAnim->IsPlaying()) gunRecoilAnim->Stop();
    gunRecoilAnim->Rewind();
    gunRecoilAnim->Play();
    // Each shot refills the spin time, so a rotating gun starts to slow down only when no further
    // shot follows.
    if (isRotating) rotateTime = rotationStopDelay;
}

engine::SceneObject* Weapon::CreateShell(engine::Transform* from, engine::Vector3 toTarget) {
    Shell* shell = TakeShell(from);
    if (!shell) return nullptr;
    shell->Setup(tankController.Get(), from, shellSpeed, toTarget);
    return Started(shell, from);
}

// Repeats a launch along a given route. Shell's own Setup for this form is empty, so the pooled
// shell must be of a kind that overrides it.
engine::SceneObject* Weapon::CreateShell(engine::Transform* from, engine::Vector3 toTarget, int indexRoute) {
    Shell* shell = TakeShell(from);
    if (!shell) return nullptr;
    shell->Setup(tankController.Get(), from, shellSpeed, toTarget, indexRoute);
    return Started(shell, from);
}

engine::SceneObject* Weapon::CreateRocketShellToTank(engine::Transform* from, VehicleController* toTarget) {
    Shell* shell = TakeShell(from);
    if (!shell) return nullptr;
    shell->Setup(tankController.Get(), from, shellSpeed, toTarget);
    return Started(shell, from);
}

engine::SceneObject* Weapon::CreateRocketShellToTank(engine::Transform* from, VehicleController* toTarget,
                                                     int indexRoute) {
    Shell* shell = TakeShell(from);
    if (!shell) return nullptr;
    shell->Setup(tankController.Get(), from, shellSpeed, toTarget, indexRoute);
    return Started(shell, from);
}

// from_point serves as the mark for a target beyond max_angle. When both points are equal either
// branch gives the same point, so a mark handed on as the target is still recognised on the second
// check from the same launcher.
engine::Vector3 Weapon::CheckZRaycast(engine::Vector3 from_point, engine::Vector3 to_point) const {
    return engine::Vector3::Angle(to_point - from_point, GetTransform().Forward()) > max_angle ? from_point : to_point;
}

// The lead is flight time times target speed: 500 away at shellSpeed 1000 and a speed of 36 gives
// 0.5 * 36 * 0.2777778 = 5 along the vehicle's forward. A null or standing vehicle gets no lead,
// and neither does a draw of 1, so a moving target is not led on every shot.
engine::Vector3 Weapon::GetContactPosition(float distanc, engine::Vector3 RayContactPoint, VehicleController* vehicleCtr) const {
    if (!vehicleCtr || vehicleCtr->CurrentSpeed() == 0 || engine::Random::Range(0, 2) == 1) return RayContactPoint;
    const float speed = static_cast<float>(vehicleCtr->CurrentSpeedOriginal());
    const float lead = shellSpeed != 0 ? distanc / shellSpeed * speed * 0.2777778f : 0.0f;
    return RayContactPoint + vehicleCtr->GetTransform().Forward() * lead;
}

// A controller that is found is stored on the vehicle, which spares later shots the component
// search. The result can be null, and FireShell tests for that before it reads the scattering.
AIController* Weapon::BotController(VehicleController& v) {
    AIController* bot = v.aiController();
    if (!bot) {
        bot = v.GetComponent<AIController>();
        v.aiController(bot);
        engine::Log::Error("not ai controller");
    }
    return bot;
}

// Goes from the collider hit to the vehicle's root and on to its controller. If a link is missing,
// or the vehicle has no lock point, the given point is returned unchanged.
engine::Vector3 Weapon::BotAimPoint(const engine::RaycastHit& hit, engine::Vector3 point) const {
    GameManager* gm = Match();
    engine::Transform* node = hit.collider ? &hit.collider->GetTransform() : nullptr;
    if (gm && node && gm->IsTransformPartOfTank(node))
        if (VehicleController* aimed = gm->GetTankControllerkByTransform(gm->ResolveTankTransformByChild(node)))
            if (aimed->TargetLockPoint) return GetContactPosition(hit.distance, aimed->TargetLockPoint->Position(), aimed);
    return point;
}

// An empty result tells FireShell to keep the target it already has. The sight must show its
// target colour and the camera must have picked a vehicle with a lock point.
std::optional<engine::Vector3> Weapon::AssistedAimPoint(float distance) const {
    AssistedAimingController* assisted = AssistedAimingController::Instance();
    PlayerCamera* camera = MatchCamera();
    if (!assisted || !assisted->UseAssistedAiming() || !gunSightIndicator || !gunSightIndicator->IsTargetColor() ||
        !camera || !camera->SelectedAssistedAimTank())
        return std::nullopt;
    VehicleController* aimed = camera->SelectedAssistedAimTank();
    if (!aimed->TargetLockPoint) return std::nullopt;
    const engine::Vector3 target = GetContactPosition(distance, aimed->TargetLockPoint->Position(), aimed);
    // Moves the aimed vehicle's trigger onto the led point, a lasting change beyond the returned
    // value.
    if (assisted->UseLeadingAiming())
        if (AimingTrigger* trigger = aimed->LeadingAimingTrigger()) trigger->GetTransform().SetPosition(target);
    return target;
}

engine::Vector3 Weapon::GenerateRandomPositionAround(engine::Vector3 refPosition, float minDistance, float maxDistance) {
    return AIManager::GenerateRandomPositionAround(refPosition, minDistance, maxDistance);
}

// Closes a shot for shells and rockets alike. True means that the caller has to tell the peers: a
// shell was made, the vehicle is local and a network object exists.
bool Weapon::EndShot(bool with_new_action) {
    // A burst gun starts its reload in ReloadMe when its budget is spent; other guns start it
    // here, after each shot.
    if (!IsBurstFire) {
        lastLaunchedShellTime = Now();
        if (IsOwn()) StartRoutine(PlayAudioGunLoadedWhenReloaded());
        // The order matters: StopFire clears ContinuFireAfterReload, so the flag is raised after
        // it. That is how a held trigger fires again once the reload is over.
        if (IsFiring) {
            StopFire();
            ContinuFireAfterReload = true;
            next_fire_time = Now();
            time_to_next_fire = shellReloadTime;
        }
    }
    // A shot that made no shell here is neither counted nor announced: no client may replay a
    // shell the shooter never had.
    if (!lastShotMadeShell_) return false;
    VehicleController* v = tankController.Get();
    if (!v) return false;
    GameStats::Instance().PlayerFireShell(v->PlayerId());
    // The point overloads start no muzzle effect themselves, so a shot of a vehicle simulated
    // elsewhere gets its effect here.
    if (!v->IsLocal()) {
        StartFiringEffect(with_new_action);
        return false;
    }
    return tankNetwork.Get() != nullptr;
}

void Weapon::DoCommonFireStuff(engine::Vector3 targetPoint, bool with_new_action) {
    if (IsOwn())
        if (GameGuiManager* gui = GameGuiManager::Instance()) gui->SetFireAspect();
    // A true result has already shown that tankNetwork is set, so it is used without another test.
    if (EndShot(with_new_action))
        tankNetwork->SendEventShellIsFiredFromGunBarrel(targetPoint, barrel.barrelIndex, with_new_action);
}

void Weapon::DoCommonFireRocketStuff(engine::Vector3 targetPoint, int indexRoute, int indexLaucher,
                                     bool with_new_action) {
    DoCommonFireRocketStuff(targetPoint, indexRoute, indexLaucher, nullptr, with_new_action);
}

// EndShot reads lastShotMadeShell_, so the rocket launch has to have set it before this is called.
// A null vhcCtrl stands for a rocket aimed at a point.
void Weapon::DoCommonFireRocketStuff(engine::Vector3 targetPoint, int indexRoute, int indexLaucher,
                                     VehicleController* vhcCtrl, bool with_new_action) {
    if (IsOwn())
        if (GameGuiManager* gui = GameGuiManager::Instance()) gui->SetMaxMoveAspectGunSinghtIndicator();
    if (EndShot(with_new_action))
        tankNetwork->SendEventRocketShellIsFiredFromGunBarrel(targetPoint, indexRoute, vhcCtrl, indexLaucher,
                                                              with_new_action);
}

bool Weapon::IsReloadingShell() const { return Now() - lastLaunchedShellTime < shellReloadTime; }

float Weapon::GetReloadTimeRemaining() const {
    return engine::Mathf::Clamp(shellReloadTime - (Now() - lastLaunchedShellTime), 0.0f, shellReloadTime);
}

float Weapon::GetRemainingTimeToContinuousFire() const {
    return IsBurstFire ? engine::Mathf::Clamp(remainingTimeToContinuousFire, 0.0f, BurstFireDuration) : -1.0f;
}

void Weapon::PlayAudioGunLoaded() { GameAudioManager::Instance().PlayAudioGunLoaded(); }

// Waits out a whole reload, so it belongs right where lastLaunchedShellTime is stamped, as in
// EndShot and ReloadMe; started later, the sound would lag behind the real end.
engine::Routine Weapon::PlayAudioGunLoadedWhenReloaded() {
    co_await engine::WaitSeconds(shellReloadTime);
    PlayAudioGunLoaded();
}

engine::Routine Weapon::FireFromSec(float second, int shotInBurst) {
    co_await engine::WaitSeconds(second);
    if (CanFire()) FireShell(true);
    ActiveShot = shotInBurst;
}

// With no vehicle to ask, an existing effect is allowed.
bool Weapon::CanUseEffect(engine::SceneObject* effect) const {
    if (!effect) return false;
    return tankController ? tankController->CanUseEffect(effect) : true;
}

// Update calls this on each frame for a local vehicle, and it does nothing while burst budget is
// left. Once the budget is spent it refills it, starts the reload and keeps a held trigger
// pending, again raising the flag after StopFire.
void Weapon::ReloadMe() {
    if (remainingTimeToContinuousFire > 0) return;
    FirstFireTime = 0;
    if (IsFiring) {
        StopFire();
        ContinuFireAfterReload = true;
        next_fire_time = Now();
        time_to_next_fire = shellReloadTime;
    }
    if (LoopsItsSound()) StopLoopingSound();
    remainingTimeToContinuousFire = BurstFireDuration;
    lastLaunchedShellTime = Now();
    StartRoutine(PlayAudioGunLoadedWhenReloaded());
    BurstFiringNow = false;
    if (tankNetwork) tankNetwork->SendEventShellReloading(barrel.barrelIndex);
}

// Makes the same reset whatever budget is left, but leaves no resume pending, plays no loaded
// sound and tells no peer.
void Weapon::Reloading() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    StopFire();
    if (LoopsItsSound()) StopLoopingSound();
    remainingTimeToContinuousFire = BurstFireDuration;
    lastLaunchedShellTime = Now();
    BurstFiringNow = false;
}

void Weapon::SnapBudgetToGranules() {
    if (MinimumBurstFireDuration == 0) return;
    const float a = std::fmod(remainingTimeToContinuousFire, MinimumBurstFireDuration);
    remainingTimeToContinuousFire += a > MinimumBurstFireDuration * 0.5f ? MinimumBurstFireDuration - a : -a;
}

void Weapon::Update() {
    if (MatchIsOver()) {
        if (!AudioPerShot) {
            StopFiringEffect();
            StopLoopingSound();
        }
        return;
    }
    VehicleController* v = tankController.Get();
    if (!v || !isSetUp_) return;
    const float now = Now();
    const float dt = engine::Time::DeltaTime();
    // Takes up firing for the player's own vehicle when the reload noted by SetAsContinueFire,
    // EndShot or ReloadMe has run out and the trigger was not released since.
    if (now >= next_fire_time + time_to_next_fire && !IsFiring && ContinuFireAfterReload && v->isMine) {
        IsFiring = true;
        if (gunSightIndicator) gunSightIndicator->SetStartFire();
    }
    if (v->IsLocal()) {
        // Runs before the firing step, so a budget used up on the last frame starts its reload
        // before another shot is considered.
        ReloadMe();
        if (IsFiring) {
            // Time spent reloading does not count against the burst budget.
            if (!IsReloadingShell()) remainingTimeToContinuousFire -= dt;
            if (RateAllows() && remainingTimeToContinuousFire > 0) FireShell(true);
        }
        // A trigger released early leaves the burst open until its minimum has passed: with the
        // first shot at 10 and a minimum of 0.5 it closes at 10.5. Until then the looping sound
        // goes on and CanFire holds back a new burst.
        if (!IsFiring && (FirstFireTime == 0 || now >= FirstFireTime + MinimumBurstFireDuration)) {
            SnapBudgetToGranules();
            BurstFiringNow = false;
            FirstFireTime = 0;
            if (LoopsItsSound()) StopLoopingSound();
            if (EffectRunning) StopFiringEffect();
        }
    }
    // Replays the effects during long fire; an EffectDelay of zero turns this off.
    if (IsFiring && EffectDelay != 0 && now >= last_efect_time + EffectDelay) StartFiringEffect(false);
    // After the trigger is released the budget goes on draining until the last shot's interval is
    // over, so a short tap is charged for its shot as well.
    if (!IsReloadingShell() && !IsFiring && now < lastShotTime + timeBeetwenShot && remainingTimeToContinuousFire > 0)
        remainingTimeToContinuousFire -= dt;
    // For vehicles other than the player's own the sound decides: when it is missing or has ended,
    // the running effects are stopped with it.
    if (!v->isMine) {
        if (remainingTimeToContinuousFire <= 0 && !AudioPerShot) StopLoopingSound();
        if ((!GunshotSound || !GunshotSound->IsPlaying()) && EffectRunning) StopFiringEffect();
    }
    // Lets a rotating gun coast to a halt: with rotationStopDelay 2 and 0.5 left, the clip runs at
    // a quarter of its speed. At the end the speed goes back to 1, so the next shot does not begin
    // with a slowed clip.
    if (rotateTime > 0) {
        rotateTime -= dt;
        if (gunRecoilAnim) {
            engine::AnimationClip* clip = gunRecoilAnim->clip.get();
            engine::AnimationState* state = clip ? gunRecoilAnim->State(clip->name) : nullptr;
            if (rotateTime <= 0) {
                gunRecoilAnim->Stop();
                gunRecoilAnim->Rewind();
                if (state) state->speed = 1;
            } else if (rotateTime < rotationStopDelay && state) {
                state->speed = rotateTime / rotationStopDelay;
            }
        }
    }
}

void Weapon::StartFiringEffect(bool with_new_action) {
    (void)with_new_action;
    if (!GetGameObject().ActiveInHierarchy()) return;
    EffectRunning = true;
    last_efect_time = Now();
    GameManager* gm = Match();
    // An empty sniper set falls back to the normal effects, so the gun is not left without any.
    const bool sniper = gm && gm->IsActiveSniper() && !SniperEffectProperties.empty();
    const auto& set = sniper ? SniperEffectProperties : EffectProperties;
    for (const auto& ref : set) {
        engine::ParticleSystem* effect = ref.Get();
        if (!effect || !CanUseEffect(&effect->GetGameObject())) continue;
        effect->GetGameObject().SetActive(true);
        effect->emission.enabled = true;
        if (effect->IsPlaying()) effect->Stop();
        effect->Play();
    }
    if (engine::AudioSource* sound = GunshotSound.Get()) {
        // A rotating gun whose sound does not loop starts it afresh on each shot, or lays another
        // one over it with AudioPerShot.
        if (sound->IsPlaying() && isRotating && !RotateWithLoopAudio) {
            if (AudioPerShot) sound->PlayOneShot(sound->clip);
            else {
                sound->Stop();
                sound->Play();
            }
        }
        // A loop that is already playing is left alone, so repeated calls during a burst do not
        // chop it up; only per-shot sounds are laid over it.
        if (!sound->IsPlaying()) {
            if (IsBurstFire) {
                if (AudioPerShot) sound->PlayOneShot(sound->clip);
                else sound->Play();
            } else {
                sound->PlayOneShot(sound->clip);
            }
        } else if (AudioPerShot) {
            sound->PlayOneShot(sound->clip);
        }
    }
    for (const auto& ref : set) {
        engine::ParticleSystem* effect = ref.Get();
        if (!effect) continue;
        if (effect->IsPlaying()) effect->Stop();
        effect->Play();
    }
}

void Weapon::StopFiringEffect() {
    EffectRunning = false;
    for (const auto& ref : EffectProperties)
        if (ref) ref->Stop();
}

} // namespace zv
