/*
 * Declares one vehicle's state and the steps that work on it, with most fields public so that
 * neighbouring systems can reach them directly. Values arrive in stages, from template defaults
 * through Awake and the set-up methods, until OnGameManagerReadySetup sets isSetupReady and so
 * lets the frame and physics handlers begin. The CurrentHP and MaxHP setters both pass through
 * SetCurretHP. The role flags isMine and _isAI decide whether the vehicle is simulated here or
 * follows figures written from outside.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/OptimBehaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/physics/Physics.h"
#include "vehicles/ParticlesController.h"
#include "weapons/WeaponPoint.h"

namespace zv::engine {
class AudioSource;
class Camera;
class ParticleSystem;
class Projector;
class Renderer;
class SceneObject;
class Transform;
} // namespace zv::engine

namespace zv {

// These types appear here only as pointers, references and Refs, so a declaration is enough. Code
// that calls their members needs the matching header, as the .cpp does for the ones it uses.
class AIController;
class AIDynamicAstarObstacle;
class AimingTrigger;
class AITracksController;
class DamagedVehicle;
class GameManager;
class GunLauncher;
class RocketLocking;
class TankNetwork;
class TankOutliner;
class TankSettings;
class TrackController;
class UserSettings;

// How a vehicle ended.
enum class DestroyType { none = 0, destroy = 1, wreck = 2 };

// The per-vehicle match component, on the root of every vehicle template beside one movement model,
// the network component and the gun launcher. It holds the vehicle's identity and role on this
// device and runs its per-frame and physics-step work once the match manager is ready.
class VehicleController : public GameBehaviour {
public:
    static constexpr const char* BlobShadowGameObjectName = "BlobShadow";
    // Engine pitch range.
    static float pitchBoost;

    // Template data: tuning and stats (SetupSettings overwrites the stats).
    float minAngleForAutomaticGunSight = 15;
    float AutoAimShellDispersionMultiplier = 1.5f;
    std::vector<WeaponPoint> WeaponHubs;
    engine::Ref<engine::Transform> TargetLockPoint;
    // Awake copies it into the maximum and the current hit points, and SetupSettings later
    // replaces it with the figure from the tank's settings.
    int HP = 190;
    // Seconds for a full turn of the turret, as SetupSettings fills it from
    // Turret360RotationInSecs, so a larger number is a slower turret: 14 means 360 / 14, about
    // 25.7 degrees a second.
    int WeaponRotationSpeedInSecs = 14;
    float WeaponRotationAngleMin = 0;
    float WeaponRotationAngleMax = 0;
    // Pitch is negative upwards, so the two limits read as a range from -15, gun raised, to 5, gun
    // lowered.
    float WeaponElevationAngleUp = -15;
    float WeaponElevationAngleDown = 5;
    // A rate, not a delay: 8 shots a minute leave 60 / 8 = 7.5 seconds for each shot.
    float ShotsPerMinute = 8;
    // SetupSettings takes the three burst figures and the rotation limits from the tank's entry in
    // TankManager, while rate of fire, damage and speeds come from TankSettings.
    bool EnableBurstFire = false;
    int numberOfShotsInBurst = 1;
    float timeBetweenShots = 0.5f;
    int shellDamageMin = 30;
    int shellDamageMax = 90;
    int viewRange = 300;
    // In km/h, since CurrentSpeedOriginal divides a squared km/h speed by it. Zero is allowed
    // there and gives a result of 0.
    int maxSpeed = 40;
    int maxReverseSpeed = 10;

    // Template data: sounds, effects and parts.
    engine::Ref<engine::AudioSource> StepAudio;
    engine::Ref<engine::AudioSource> engineIdle;
    engine::Ref<engine::AudioSource> engineBusy;
    engine::Ref<engine::ParticleSystem> criticalHP_Emmiter;
    engine::Ref<engine::SceneObject> forceField;
    float ForceFieldOnscreenTime = 0;
    engine::Ref<engine::SceneObject> keel;
    // Other parts are found from this model: its parent is the level-of-detail root, that root's
    // parent holds the blob shadow, and the turret joint lies below the model itself. If it is
    // empty, Awake logs the missing joint and shadow and goes on.
    engine::Ref<engine::SceneObject> lod0_tank;
    engine::Ref<engine::SceneObject> lod0_wreck;
    engine::Ref<engine::SceneObject> turret_colliders;
    engine::Ref<engine::Transform> jointWreckSmokeEffect;
    std::string prefabWreckSmokeEffect;
    std::string prefabWreckExploParts;
    std::string prefabGunSight;
    std::string prefabGunSightSniper;
    engine::Ref<engine::SceneObject> front_TankInTheWater_effect;
    engine::Ref<engine::SceneObject> back_TankInTheWater_effect;
    std::vector<engine::Ref<engine::SceneObject>> graphicQualityObject;
    int ImpactReticleDampening = 10;

    // Identity and role.
    bool isMine = false;
    bool isTeamA = false;
    bool IsAI() const { return _isAI; }
    void IsAI(bool value) { _isAI = value; }
    bool IsAIAutoAim() const { return _isAIAutoAim; }
    void IsAIAutoAim(bool value) { _isAIAutoAim = value; }
    const std::string& NickName() const { return _nickName; }
    void NickName(const std::string& value) { _nickName = value; }
    int PlayerId() const { return _playerId; }
    void PlayerId(int value) { _playerId = value; }
    int TankId() const { return _tankId; }
    void TankId(int value) { _tankId = value; }
    bool IsPlatinum() const { return _isPlatinum; }
    void IsPlatinum(bool value) { _isPlatinum = value; }
    int HitEnemies() const { return _hitEnemies; }
    void HitEnemies(int value) { _hitEnemies = value; }
    int ActiveShot() const { return _activeShot; }
    void ActiveShot(int value) { _activeShot = value; }

    // Simulated on this device: the own vehicle or a bot hosted here.
    bool IsLocal() const { return isMine || _isAI; }
    // The vehicle whose hazard damage this device applies.
    bool IsMyVehicle() const;
    bool IsEnemy() const;
    // Takes the own side from the caller, so unlike IsEnemy it does not depend on a match manager
    // being there.
    bool IsTankEnemy(bool isMyTankTeamA) const { return isTeamA != isMyTankTeamA; }

    DestroyType typeDestroyed() const { return _typeDestroyed; }
    void typeDestroyed(DestroyType value) { _typeDestroyed = value; }
    bool isTankParalized() const { return _isTankParalized; }
    void isTankParalized(bool value) { _isTankParalized = value; }
    bool IsSpotted() const { return _isSpotted; }
    void IsSpotted(bool value) { _isSpotted = value; }
    float LocClampedAngleX() const { return _locClampedAngleX; }
    void LocClampedAngleX(float value) { _locClampedAngleX = value; }
    int RaycastLayers() const { return _raycastLayers; }
    void RaycastLayers(int value) { _raycastLayers = value; }
    AimingTrigger* AssistedAimingTrigger() const { return _assistedAimingTrigger; }
    void AssistedAimingTrigger(AimingTrigger* value) { _assistedAimingTrigger = value; }
    AimingTrigger* LeadingAimingTrigger() const { return _leadingAimingTrigger; }
    void LeadingAimingTrigger(AimingTrigger* value) { _leadingAimingTrigger = value; }
    RocketLocking* rocketLocking() const;
    void rocketLocking(RocketLocking* value);
    AIController* aiController() const;
    void aiController(AIController* value);

    bool IsDestroyed() const { return _currentHP < 1; }
    // For whole numbers <= 0 is the same test as the one in IsDestroyed, so this adds just the
    // paralysed flag to it.
    bool IsTankDeadAndParalized() const { return _currentHP <= 0 && _isTankParalized; }
    int MaxHP() const { return _maxHP; }
    void MaxHP(int value);
    int CurrentHP() const { return _currentHP; }
    void CurrentHP(int value) { SetCurretHP(value); }
    bool IsCulled() const;
    bool IsStopCulling() const { return isStopCulling; }
    static constexpr float MaxRaycastDistance = 2000;
    TankNetwork* tankNetwork();
    engine::SceneObject* CameraTarget();
    TrackController* GetTrackController() const;
    GunLauncher* GetGunLaucher() const;
    TankOutliner* GetTankOutliner() const { return tankOutliner; }
    engine::Transform* GetJointTurret() const { return jointTurret.Get(); }
    engine::Transform* GetJointGunMantlet() const { return jointGunMantlet.Get(); }
    engine::Transform* GetJointGunBarrel() const { return jointGunBarrel.Get(); }
    engine::SceneObject* GetColliders();
    bool IsItMyChild(const engine::Transform* child) const;
    bool IsWeaponType(WeaponType weaponType) const;

    // State.
    int _maxHP = 0;
    int _currentHP = 0;
    bool IsHpLow = false;
    bool IsHpCritical = false;
    bool isPlayWereHitReady = true;
    // Stays false until the last line of OnGameManagerReadySetup. Code that uses the cached
    // manager, camera or launcher should wait for it.
    bool isSetupReady = false;
    // Update flips it before use, so from this starting value the first working frame is an even
    // one and goes to the water sprays, the next to the engine audio.
    bool isOddFrame = true;
    // Absolute pitch and roll from the latest odd physics step. Both stay 0, as if the vehicle
    // stood level, until the first measurement.
    float xLocAngleAbsClamped = 0;
    float zLocAngleAbsClamped = 0;
    // Squared speed in (km/h)^2 for a vehicle that is not simulated here. The CurrentSpeedSquare
    // getter ignores it for local ones and reads the rigid body.
    float _currentSpeedSquare = 0;
    int lastSetSpeed = 0;
    bool isStopCulling = false;
    bool isInWater = false;
    bool isGfxLowQuality = false;
    bool _IsTankOutlined = false;
    engine::Ref<VehicleController> lastOutlinedTankCtrl;
    bool _externalTurretControl = false;
    bool _enableExternalTurretRotation = false;
    engine::Vector3 _externalTargetPoint;
    engine::RaycastHit gunSightHit;
    bool isGunSightHit = false;
    engine::RaycastHit gunSightIndicatorHit;
    bool isGunSightIndicatorHit = false;
    engine::Vector3 gunSightCenterScreenPos;
    engine::Vector3 gunSightIndicatorCenterScreenPos;
    engine::Vector3 correctDislocatedGun;
    engine::Vector3 cameraTargetOrigLocalPosition;
    engine::Vector3 cameraTargetForSniperLocalPos;
    float origRigidbodyMass = 0;
    int CountWeaponType = -1;
    DamagedVehicle* MyVehiclesDataInDamagedCollider = nullptr;
    float engineIdlePitch = 0;
    float engineBusyPitch = 0;
    float engineBusyVolume = 0;
    // Fixed at construction.
    const float blobShadowDeactivationRotation = 55;
    const float keelActivationSpeedSquare = 5;
    const float keelActivationRotation = 30;
    // Awake doubles the template volume with it: a busy loop set to 0.4 is stored in
    // engineBusyVolume as 0.8 and then muted.
    const float BUSY_AUDIO_COEF = 2;

    // Caches and links.
    TrackController* ParametersController = nullptr;
    // Linked by OnGameManagerReadySetup. When SetupSettings runs earlier and finds no launcher, it
    // still stores ShotsPerMinute, and the ready step then passes that rate on; when it runs later
    // it sets the launcher up itself.
    engine::Ref<GunLauncher> gunLauncher;
    engine::Ref<AITracksController> aiTrackController;
    engine::Ref<AIDynamicAstarObstacle> aiDynamicObstacle;
    UserSettings* userSettings = nullptr;
    engine::Ref<GameManager> gameManager;
    TankOutliner* tankOutliner = nullptr;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Transform> jointTurret;
    engine::Ref<engine::Transform> jointGunMantlet;
    engine::Ref<engine::Transform> jointGunBarrel;
    engine::Ref<engine::SceneObject> tankCulledCollider;
    engine::Ref<engine::SceneObject> exhaust_emitors;
    engine::Ref<engine::SceneObject> BlobShadow;
    engine::Ref<engine::Projector> blobShadowProjector;
    std::unique_ptr<ParticlesController> frontWaterController;
    std::unique_ptr<ParticlesController> backWaterController;
    std::vector<engine::Ref<engine::Renderer>> lod0TankRenderers;

    // Child-object names; a subclass may give its templates other names.
    virtual std::string ExhaustEmitorsGameObjectName() const { return "exhaust_emitors"; }
    virtual std::string CameraTargetName() const { return "CameraTarget"; }
    virtual std::string TankCulledColliderName() const { return "TankCulledCollider"; }
    virtual std::string TankClashColliderName() const { return "TankClashCollider"; }
    virtual float MaxTimeToParalizeTank() const { return 5; }
    virtual std::string CollidersName() const { return "colliders"; }
    // Searched for below lod0_tank, whereas the names of the camera target, the culled collider
    // and the colliders are searched for from the vehicle's root.
    virtual std::string JointTurretName() const { return "joint_turret"; }
    virtual std::string JointGunBarrelName() const { return "joint_gunbarrel"; }
    virtual std::string JointGunMantletName() const { return "joint_gunmantlet"; }
    // The level-of-detail root: the parent of lod0_tank.
    virtual engine::Transform* Lod0() const;
    virtual void Destroy();
    // Creation and first-frame steps.
    void Awake() override;
    void Start() override;
    virtual void SetupJointTurretWithCollidersByParent(engine::Transform* tankLod);
    // The getter uses this value for non-local vehicles only. Setter and getter share one name, so
    // a subclass that overrides one hides the other unless it brings it back with a using
    // declaration.
    virtual void CurrentSpeedSquare(float value) { _currentSpeedSquare = value; }
    virtual float CurrentSpeedSquare() const;
    virtual float CurrentSpeed() const;
    virtual void UpdateEngineAudioAccordingToSpeed(float deltaTime, float sqrCurrentSpeed, float accelG, float steerG);
    virtual void IgnoreCollidersForGunSightRaycast();
    // The parameter hides the field of the same name, so this default changes nothing, not even
    // isGfxLowQuality; a subclass may supply an effect.
    virtual void ApplyGraphicsQuality(bool isGfxLowQuality) { (void)isGfxLowQuality; }
    virtual void DestroyTank(engine::Transform* enemyTankTransform, VehicleController* enemyTankController,
                             engine::Transform* shooterTank);

    // Per-frame step; it replaces the base's per-frame dispatch with its own alternation.
    void Update() override;
    // The two handlers form a pair: the odd step measures the tilt and the even step reuses that
    // measurement for the blob shadow, so an override of the odd one has to keep the measuring.
    void FixedUpdateOddFrame() override;
    void FixedUpdateEvenFrame() override;

    // Through this step only the own vehicle gets the platinum flag, the gun-sight and sniper
    // corrections and the cache of model renderers.
    void Setup(bool isMine);
    // With isAI set, each call adds a new driving component and AIController without looking for
    // existing ones, so call it once for a bot.
    void SetupSettings(int tankId, bool isMine, const TankSettings& tankSettings, bool isAI);
    void SetupOfflineData();
    void OnGameManagerReadySetup();

    // --- Hit points, damage cues, damage zones, force field, destruction, capture the flag. ---
    void SetCurretHP(int hp);
    // Damage-zone damage: subtracts hp.
    void SetCurretHPFromDamageCollider(int hp);
    void DoActionInDamagedCollider();
    void ActivateForceField();
    // The vehicle destroyed by itself, with nobody credited.
    void DestroyTank();
    void SetActiveCtfTank(bool isActive);
    engine::Routine SetReadyPlayWereHit();
    engine::Routine ParalizeTankInFewSecs();
    engine::Routine DisableForceFieldFomSec(float sec);
    // Current over maximum hit points; 0 for a vehicle without hit points to speak of.
    float HpRatio() const;
    // The own vehicle's announcer line for a newly crossed hit-point threshold; true when one played.
    bool PlayHpThresholdCue(float hpRatio);

    // --- Turret and gun aiming. ---
    void UpdateTurretRotation(float deltaTime);
    bool ResolveGunSightRaycastHit(engine::RaycastHit& hit);
    bool ResolveGunSightIndicatorRaycastHit(engine::RaycastHit& hit);
    // The same, also giving the ray cast (unset without a camera).
    bool ResolveGunSightRaycastHit(engine::RaycastHit& hit, std::optional<engine::Ray>& cast);
    // The same; when its ray is `sightRay` to the bit, that ray's hit `sightHit` answers in place of a second cast.
    bool ResolveGunSightIndicatorRaycastHit(engine::RaycastHit& hit, const std::optional<engine::Ray>& sightRay,
                                            const engine::RaycastHit& sightHit);
    bool ResolveGunSightRaycastHitForRocket(engine::RaycastHit& hit);
    // The local Euler angles lookPoint would have if it looked at the point.
    engine::Vector3 GetCameraLookFromPointToGunSightRayhit(engine::Transform& lookPoint, engine::Vector3 rayHitPoint);
    void ElevateGunAccordingToHitPoint(float deltaTime, engine::Vector3 gunSightHitPoint);
    void RotateTurretAccordingToCamera(float deltaTime, engine::Vector3 gunSightHitPoint);
    bool OutlineTankInGunSight(const engine::RaycastHit& hit);
    bool IsEnemyTankInGunSight(const engine::RaycastHit& hit);
    bool IsTankOutlined() const { return _IsTankOutlined; }
    void SetTankOutlined(bool value) { _IsTankOutlined = value; }
    void SetupCorrectionsForGunBarrelDislocationAndSniper();
    void SetCameraTargetToGunPositionY();
    void SetCameraTargetToOriginalPosition();
    // Gives the last stored hit without looking at isGunSightHit, so a caller that needs a current
    // target tests that flag first.
    engine::Vector3 GetGunSightTarget() const { return gunSightHit.point; }
    engine::Vector3 GetJointTurretPosition() const;
    engine::Quaternion GetTurretLocalRotation() const;
    void SetTurretLocalRotation(engine::Quaternion q);
    engine::Quaternion GetGunLocalRotation() const;
    void SetGunLocalRotation(engine::Quaternion q);
    engine::Transform* GetWreckJointTurret() const;
    void SetWreckGunLocalRotation(engine::Quaternion q);
    bool ExternalTurretControl() const { return _externalTurretControl; }
    void ExternalTurretControl(bool value) { _externalTurretControl = value; }
    bool EnableExternalTurretRotation() const { return _enableExternalTurretRotation; }
    void EnableExternalTurretRotation(bool value) { _enableExternalTurretRotation = value; }
    engine::Vector3 ExternalTargetPoint() const { return _externalTargetPoint; }
    void ExternalTargetPoint(engine::Vector3 value) { _externalTargetPoint = value; }

    // --- Automatic target search and assisted aiming. ---
    void SetGunSightToNearestTank(engine::Vector3 gunSightHitPoint);
    void SetGunSightToNearestTankVerticalOnly(engine::Vector3 gunSightHitPoint);
    bool IsRayCastOnRobot(engine::Vector3 nearestPoint);
    void SetAssistedColliders();
    void SetAssistetTrigger();
    // Static and so the same for each vehicle type, unlike the virtual child names above, which a
    // subclass may replace.
    static std::string StaticAimingName() { return "AssistedAimingCollider"; }
    static std::string LeadingAimingName() { return "LeadingAimingCollider"; }
    engine::Vector3 GetElevateNearestTank(engine::Vector3 point) const { return point; }
    engine::Vector3 GetRotateNearestTank(engine::Vector3 point) const { return point; }

    // --- Firing and reload queries. ---
    void Fire();
    void Fire(WeaponType weaponType);
    void StopFire();
    void StopFire(WeaponType weaponType);
    void Fire(engine::Vector3 toTarget);
    void AiFire(engine::Vector3 toTarget);
    void FireRocket(engine::Vector3 toTarget, int routeIndex, int gunBarrelIndex, bool with_new_action);
    void FireRocketToTank(VehicleController* toTarget, int routeIndex, int gunBarrelIndex, bool with_new_action);
    void Fire(engine::Vector3 toTarget, int gunBarrelIndex, bool with_new_action);
    void WeaponReloading(int gunBarrelIndex);
    engine::Routine FireFromSec(float second, int shotInBurst);
    engine::Routine FireFromSec(float second, int shotInBurst, WeaponType weaponType);
    bool IsLoadingProjectile() const;
    float GetProjectileReloadTimeRemaining() const;
    float GetRemainingTimeToContinuousFire() const;
    float GetProjectileReloadTime() const;
    int GetCountWeaponType();
    int GetShots() const;

    // --- Keel, engine audio, water sprays, culling, model visibility, bot obstacle. ---
    bool isMovingBackward() const;
    // The odd physics step passes absolute angles and the time of two steps, 0.04 s for a step of
    // 0.02 s, because it runs on every second one.
    void ApplyAntiTurnOverIfNeeded(float deltaTime, float angleX, float angleZ);
    void ActivateKeel(float deltaTime);
    void DeactivateKeel(float deltaTime);
    // Three tenths of the mass read in Awake, so 1000 gives about 300. It is 0 for a vehicle
    // without a rigid body.
    float getMaxKeelMass() const { return origRigidbodyMass * 0.3f; }
    void TankEnteredWater();
    void TankExitedWater();
    // Update calls it on even frames while isInWater is set, and passes the squared speed, not the
    // speed.
    void UpdateWaterEmitters(float currSpeedSquare);
    void StopWaterEmitters();
    void RestoreEmittersState();
    void DisableWaterEmitters();
    void Cull(bool isCull);
    void RefreshCullCollider();
    void StopCullingAndHideLod();
    engine::Routine DisableStopCulling();
    void SetupCacheLod0TankRenderers();
    void DisableLod0TankRenderers();
    void EnableLod0TankRenderers();
    void HideMesh();
    void ShowMesh();
    void TurnOffBlobShadowProjectorForRollingTank(float angleX, float angleZ);
    bool CanUseEffect(const engine::SceneObject* effect) const;
    void AddAiDynamicObstacle();
    int CurrentSpeedOriginal();

protected:
    bool _isAI = false;
    bool _isAIAutoAim = false;
    std::string _nickName;
    int _playerId = 0;
    int _tankId = 0;
    bool _isPlatinum = false;
    int _hitEnemies = 0;
    int _activeShot = 0;
    DestroyType _typeDestroyed = DestroyType::none;
    bool _isTankParalized = false;
    bool _isSpotted = false;
    float _locClampedAngleX = 0;
    int _raycastLayers = 0;
    AimingTrigger* _assistedAimingTrigger = nullptr;
    AimingTrigger* _leadingAimingTrigger = nullptr;
    // Held as the base component type and cast down with static_cast by the accessors, which do no
    // type check, so only the matching component may be stored in each.
    engine::Ref<engine::Component> _rocketLocking;
    engine::Ref<engine::Component> _aiController;
    engine::Ref<engine::Component> _tankNetwork;
    // Found by name on the first CameraTarget() call and then kept; while nothing is found the
    // search repeats.
    engine::Ref<engine::SceneObject> _cameraTarget;

    void MakeKinematic(bool value);
    // The engine loops by speed. Standing, the busy loop fades out when fadeWhenStanding and plays at
    // nine tenths otherwise; moving, raisePitch lifts it by a further 0.3.
    void PlayEngineAudio(float deltaTime, float sqrCurrentSpeed, bool fadeWhenStanding, bool raisePitch);
    // Measures the body's tilt for the keel and the blob shadow.
    void MeasureBodyTilt();
    // Used by the offline set-up for a bot that has no driving component yet; Awake must have
    // looked up ParametersController before it runs.
    void AddBotDriving();
};

} // namespace zv
