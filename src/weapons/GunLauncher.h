#pragma once

#include <memory>
#include <vector>

#include "core/OptimBehaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/physics/Physics.h"
#include "engine/presentation/Audio.h"
#include "weapons/WeaponPoint.h"

namespace zv::engine {
class Animation;
class Camera;
class ParticleSystem;
class RectTransform;
class SceneObject;
class Transform;
} // namespace zv::engine

namespace zv {

class GameManager;
class GunSightIndicator;
class TankNetwork;
class VehicleController;

// The vehicle's launcher: sets the vehicle's fire up, replays a shot another client announced,
// stops fire, answers the reload queries and places the HUD reticle where the barrel aims. A plain
// launcher fires gun shells by itself from the gun-barrel joint; ShootingControl hands everything
// on to the weapons of the vehicle's hubs.
class GunLauncher : public OptimBehaviour {
public:
    static constexpr float inaccuracyCoef = 0.025f;
    float minInaccuracyCoef = 0.07f;
    engine::Ref<GunSightIndicator> gunSightIndicator;
    engine::Ref<engine::Transform> gunSightRectTrans;
    // Template path of the shell; only its presence and its own position's z are read.
    std::string shellPrefab;
    float shellSpeed = 1000;
    std::vector<engine::Ref<engine::ParticleSystem>> EffectProperties;
    float EffectOnscreenTime = 0.2f;
    bool IsBurstFire = false;
    int ShotsPerMinute = 120;
    float BurstFireDuration = 5;
    float shellReloadTime = 7;
    engine::Ref<engine::Animation> gunRecoilAnim;
    std::shared_ptr<engine::AudioClip> GunshotSound;
    float lastLaunchedShellTime = 0;
    engine::Ref<VehicleController> tankController;
    engine::Ref<TankNetwork> tankNetwork;
    engine::Ref<GameManager> gameManager;
    engine::RaycastHit gunSightTarget;
    bool isSetupReady = false;
    bool IsFiring = false;
    bool leading_aiming = false;
    float remainingTimeToContinuousFire = 0;
    bool isFireEffectActive = false;

    virtual void Setup(VehicleController* tankController, float shotsPerMinute);
    virtual void StopFire();
    virtual void StopFire(WeaponType weaponType);
    virtual void FireShell(engine::Transform* jointGunBarrel, engine::Vector3 toTarget);
    virtual void FireShell(engine::Transform* jointGunBarrel);
    virtual void FireShell(engine::Transform* jointGunBarrel, int shotInBurst);
    virtual void FireShellRocket(engine::Transform* jointGunBarrel, int shotInBurst, VehicleController* vehCtr);
    virtual void FireShell(engine::Transform* jointGunBarrel, int shotInBurst, WeaponType weaponType);
    virtual bool IsReloadingShell() const;
    virtual float GetReloadTimeRemaining() const;
    virtual float GetRemainingTimeToContinuousFire() const;
    virtual float GetReloadTime() const;

    void SetTargetColorGunSightIndicator();
    void SetBasicColorGunSightIndicator();
    bool IsTargetColor() const;
    bool LeadingAiming() const { return leading_aiming; }
    // Moves the HUD's reticle indicator toward where the barrel aims, every frame of the own vehicle.
    virtual void UpdateGunSightIndicatorPosition(float deltaTime, engine::Camera* mainCamera,
                                                 engine::Transform* joinGunBarrel, engine::Vector3 gunSightPos);
    void PlayAudioGunLoaded();
    engine::Routine PlayAudioGunLoadedWhenReloaded();
    engine::SceneObject* CreateShell(engine::Transform* jointGunBarrel);
    void DoCommonFireStuff(engine::Transform* jointGunBarrel, engine::Vector3 targetPoint, int shotInBurst);
    void CreateGunShotFlash(engine::Transform* jointGunBarrel);
    void StartFiringEffect();
    void StopFiringEffect();
    engine::Routine ContinueFire(engine::Transform* jointGunBarrel);

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    // The shot in progress made no shell here: it is neither counted nor announced.
    bool lastShotMadeShell_ = true;
};

} // namespace zv
