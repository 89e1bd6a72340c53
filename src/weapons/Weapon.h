#pragma once

#include <optional>

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/physics/Physics.h"
#include "weapons/WeaponPoint.h"

namespace zv::engine {
class Animation;
class AudioSource;
class ParticleSystem;
class SceneObject;
class Transform;
} // namespace zv::engine

namespace zv {

class AIController;
class GameManager;
class GunLauncher;
class GunSightIndicator;
class PlayerCamera;
class Shell;
class TankNetwork;
class VehicleController;

// The reticle's sizes and stretching of one weapon, as percentages of the reticle's base size.
struct StretchingReticleSettings {
    float MinStretchingReticleSize = 50;
    float MaxStretchingReticleSize = 150;
    float MinStretchingReticleSizeOnEnemy = 25;
    float MaxStretchingReticleSizeOnEnemy = 50;
    float SniperModeMultiplier = 2;
    float StretchingReticleSpeed = 0.5f;
    float timeToMaxStretchInPercents = 50;
    float shell_dispersion = 0.3f;
};

// One barrel of a weapon: its muzzle, its muzzle effects and its vehicle-wide number.
struct Barrel {
    std::vector<engine::Ref<engine::ParticleSystem>> EffectProperties;
    std::vector<engine::Ref<engine::ParticleSystem>> SniperEffectProperties;
    engine::Ref<engine::Transform> shellLauncher;
    float timeDelay = 0;
    float lastFireTime = 0;
    int barrelIndex = 0;
};

// One weapon hub's weapon: turns fire commands into shells in flight. It keeps the hub's rate of
// fire, continuous-fire budget, reload and the vehicle's salvos, aims at the moment of firing, takes
// its shells from the pools, plays its muzzle effects and ends every shot by counting it and
// telling the other clients. Only local vehicles decide shots; a remote copy replays them.
class Weapon : public engine::Component {
public:
    int WeaponId = 0;
    static constexpr float inaccuracyCoef = 0.025f;
    float minInaccuracyCoef = 0.07f;
    static constexpr float DISPERSION_COEF = 0.001f;
    static constexpr float SNIPER_DISPERSION_COEF = 0.00022f;
    // Degrees: a target further off the weapon's forward direction is not aimed at.
    static constexpr float max_angle = 90;
    StretchingReticleSettings stretchingReticleSettings;
    WeaponType weaponType = WeaponType::light;
    ShellType shellType = ShellType::RedProjectile;
    std::vector<engine::Ref<engine::ParticleSystem>> EffectProperties;
    std::vector<engine::Ref<engine::ParticleSystem>> SniperEffectProperties;
    // Metres per second.
    float shellSpeed = 1000;
    engine::Ref<engine::AudioSource> GunshotSound;
    engine::Ref<engine::Animation> gunRecoilAnim;
    bool isRotating = false;
    bool RotateWithLoopAudio = false;
    float rotationStopDelay = 0;
    bool AudioPerShot = false;
    // Continuous fire: shells every shot interval while held, spending a budget of seconds.
    bool IsBurstFire = false;
    float MinimumBurstFireDuration = 1;
    float BurstFireDuration = 5;
    float shellReloadTime = 3;
    float EffectDelay = 0;
    float lastLaunchedShellTime = 0;
    engine::Ref<TankNetwork> tankNetwork;
    engine::Ref<engine::Transform> shellLauncher;
    bool IsFiring = false;
    engine::Ref<VehicleController> tankController;
    float remainingTimeToContinuousFire = 0;
    float timeBeetwenShot = 0;
    float lastShotTime = 0;
    bool EffectRunning = false;
    bool BurstFiringNow = false;
    bool ContinuFireAfterReload = false;
    float FirstFireTime = 0;
    float next_fire_time = 0;
    float time_to_next_fire = 0;
    engine::Ref<GunSightIndicator> gunSightIndicator;
    engine::Ref<GunLauncher> gunLauncher;
    Barrel barrel;
    float rotateTime = 0;
    float animationTime = 0;
    bool MultiBarreled = false;
    float aspectCoef = 0.5f;
    float last_efect_time = 0;
    int ActiveShot = 0;
    engine::RaycastHit gunSightTarget;

    virtual int SetBarrelIndex(int index);
    virtual void StopFiringEffect();
    virtual void StartFiringEffect(bool with_new_action);
    // The rocket road comes with the rocket weapons; a shell weapon ignores it.
    virtual void FireRocketShell(engine::Vector3 toTarget, bool with_new_action) { (void)toTarget, (void)with_new_action; }
    virtual void FireRocketShell(VehicleController* toTargetVehicle, bool with_new_action) {
        (void)toTargetVehicle, (void)with_new_action;
    }
    virtual void FireRocketShell(int barrelInd, engine::Vector3 toTarget, int indexRoute, bool with_new_action) {
        (void)barrelInd, (void)toTarget, (void)indexRoute, (void)with_new_action;
    }
    virtual void FireRocketShell(int barrelInd, VehicleController* toTarget, int indexRoute, bool with_new_action) {
        (void)barrelInd, (void)toTarget, (void)indexRoute, (void)with_new_action;
    }
    // One rocket from a given launcher: the rocket weapons' launches.
    virtual void FireRocketShell(engine::Vector3 toTarget, engine::Transform* from, bool with_new_action) {
        (void)toTarget, (void)from, (void)with_new_action;
    }
    virtual void FireRocketShell(VehicleController* toTargetVehicle, engine::Transform* from, bool with_new_action) {
        (void)toTargetVehicle, (void)from, (void)with_new_action;
    }
    virtual void FireRocketShell(engine::Vector3 toTarget, engine::Transform* from, int indexRoute,
                                 bool with_new_action) {
        (void)toTarget, (void)from, (void)indexRoute, (void)with_new_action;
    }
    virtual void FireRocketShell(VehicleController* toTarget, engine::Transform* from, int indexRoute,
                                 bool with_new_action) {
        (void)toTarget, (void)from, (void)indexRoute, (void)with_new_action;
    }
    // A replayed shot of one barrel: fires only when the barrel is this weapon's.
    virtual void FireShell(int barrelInd, engine::Vector3 toTarget, bool with_new_action);
    // A local shot with its own aim.
    virtual void FireShell(bool with_new_action);
    virtual void AiFireShell(engine::Vector3 targetPoint, bool with_new_action) { (void)targetPoint, (void)with_new_action; }
    virtual void DoCommonFireStuff(engine::Vector3 targetPoint, bool with_new_action);
    virtual int GetShots() const { return 1; }

    void Setup(VehicleController* tankCtrl, GunLauncher* gunLauch, float shotPerMinute);
    // Virtual so that the vehicle's forwarding can be watched on its own.
    virtual void Fire();
    virtual bool CanFire() const;
    void StopFire();
    // A remote copy's reload.
    virtual void Reloading();
    void ReloadMe();
    void SetAsContinueFire();
    // The core shot at a point from the weapon's own muzzle, when the rate timer allows it.
    void FireShell(engine::Vector3 toTarget, bool with_new_action);
    void FireShell(engine::Vector3 toTarget, engine::Transform* from, bool with_new_action);
    engine::SceneObject* CreateShell(engine::Transform* from, engine::Vector3 toTarget);
    engine::SceneObject* CreateShell(engine::Transform* from, engine::Vector3 toTarget, int indexRoute);
    engine::SceneObject* CreateRocketShellToTank(engine::Transform* from, VehicleController* toTarget);
    engine::SceneObject* CreateRocketShellToTank(engine::Transform* from, VehicleController* toTarget, int indexRoute);
    // The shared end of a rocket's launch, at a point or at a vehicle.
    void DoCommonFireRocketStuff(engine::Vector3 targetPoint, int indexRoute, int indexLaucher, bool with_new_action);
    void DoCommonFireRocketStuff(engine::Vector3 targetPoint, int indexRoute, int indexLaucher,
                                 VehicleController* vhcCtrl, bool with_new_action);
    engine::Vector3 CheckZRaycast(engine::Vector3 from_point, engine::Vector3 to_point) const;
    // Where a moving target will be when the shell arrives, in about half of the shots.
    engine::Vector3 GetContactPosition(float distanc, engine::Vector3 RayContactPoint, VehicleController* vehicleCtr) const;
    static engine::Vector3 GenerateRandomPositionAround(engine::Vector3 refPosition, float minDistance, float maxDistance);
    bool IsReloadingShell() const;
    float GetReloadTimeRemaining() const;
    float GetRemainingTimeToContinuousFire() const;
    float GetReloadTime() const { return shellReloadTime; }
    void PlayAudioGunLoaded();
    engine::Routine PlayAudioGunLoadedWhenReloaded();
    engine::Routine FireFromSec(float second, int shotInBurst);
    // The vehicle decides: effects that low graphics quality leaves out do not play.
    bool CanUseEffect(engine::SceneObject* effect) const;
    // Whether Setup has given the weapon its vehicle and timers.
    bool IsSetUp() const { return isSetUp_; }

    void Start() override;
    void Update() override;

protected:
    bool RateAllows() const;
    bool IsOwn() const;
    bool IsLocalVehicle() const;
    void HandReticleDimensions();
    // Stops the recoil animation when it plays and plays it from the start.
    void PlayRecoil();
    // The match camera, when the match manager is ready.
    static PlayerCamera* MatchCamera();
    static GameManager* Match();
    static bool MatchIsOver();
    static float Now();
    static bool IsFinite(engine::Vector3 v);
    // A bot's controller; looked up on the vehicle (with an error line) when it was never handed over.
    static AIController* BotController(VehicleController& v);
    // A bot aims at the lock point of the vehicle its barrel ray hit, through the lead rule; any
    // other hit keeps `point`.
    engine::Vector3 BotAimPoint(const engine::RaycastHit& hit, engine::Vector3 point) const;
    // The own shot at the selected assisted-aiming target while the sight shows it: its lock point
    // through the lead rule, which also moves its leading box. None without such a target.
    std::optional<engine::Vector3> AssistedAimPoint(float distance) const;
    // The shell made by the core shot in progress; none when the pool or the muzzle failed.
    bool lastShotMadeShell_ = true;

private:
    bool LoopsItsSound() const;
    void StopLoopingSound();
    void SnapBudgetToGranules();
    // Takes a pooled shell to the muzzle; none, logged, when there is no muzzle or shell.
    Shell* TakeShell(engine::Transform* from);
    // The start of a made shell: its sound and the check for a vehicle.
    engine::SceneObject* Started(Shell* shell, engine::Transform* from);
    // The reload, count and replay effects that end every shot, rockets too; true when the shot
    // is the local vehicle's to announce.
    bool EndShot(bool with_new_action);
    bool isSetUp_ = false;
};

} // namespace zv
