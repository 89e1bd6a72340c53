/*
 * Brings one vehicle from its template to a running match unit and then works it frame by frame.
 * Awake collects child parts and template figures, SetupSettings and Setup give it stats and a
 * role, and Update waits until the match manager is ready before OnGameManagerReadySetup links the
 * rest and opens the gate for frame and physics work. Bots get their driving and decision
 * components in SetupSettings, while SetupOfflineData covers a run with test data. Speed is
 * handled squared, read from the rigid body for vehicles simulated here and from a stored value
 * for the others.
 */
#include "vehicles/VehicleController.h"

#include "bots/AIController.h"
#include "bots/AIManager.h"
#include "bots/AITracksController.h"
#include "bots/MenuAiManager.h"
#include "core/AppManager.h"
#include "core/GameLayerUtils.h"
#include "core/GameObjectUtils.h"
#include "core/HVDebug.h"
#include "core/MathUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Renderer.h"
#include "match/GameConfig.h"
#include "match/GameManager.h"
#include "match_hud/AssistedAimingActiveIndicator.h"
#include "match_hud/AssistedAimingStaticIndicator.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "netmatch/TankNetwork.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "vehicles/TankManager.h"
#include "vehicles/TankOutliner.h"
#include "vehicles/TankSettings.h"
#include "vehicles/TrackController.h"
#include "weapons/GunLauncher.h"
#include "weapons/RocketLocking.h"

namespace zv {

float VehicleController::pitchBoost = 0.5f;

// --- Identity and role ---

bool VehicleController::IsMyVehicle() const { return isMine || (MenuAiManager::IsActiveAI() && _isAI); }

// Without a manager the own side counts as team B, so a vehicle with isTeamA set is reported as an
// enemy and one without it is not. The cached manager is filled once the match is ready; before
// that the singleton is asked.
bool VehicleController::IsEnemy() const {
    GameManager* gm = gameManager ? gameManager.Get() : GameManager::Instance();
    return isTeamA != (gm ? gm->IsMyTankInTeamA() : false);
}

RocketLocking* VehicleController::rocketLocking() const { return static_cast<RocketLocking*>(_rocketLocking.Get()); }
void VehicleController::rocketLocking(RocketLocking* value) { _rocketLocking = value; }
AIController* VehicleController::aiController() const { return static_cast<AIController*>(_aiController.Get()); }
void VehicleController::aiController(AIController* value) { _aiController = value; }

// Also refills the vehicle: the new maximum becomes the current hit points as well. The maximum is
// stored first so that SetCurretHP works against the new figure.
void VehicleController::MaxHP(int value) {
    _maxHP = value;
    SetCurretHP(value);
}

bool VehicleController::IsCulled() const {
    engine::Transform* root = Lod0();
    return root && !root->GetGameObject().ActiveSelf();
}

TankNetwork* VehicleController::tankNetwork() {
    if (!_tankNetwork) _tankNetwork = GetComponent<TankNetwork>();
    return static_cast<TankNetwork*>(_tankNetwork.Get());
}

engine::SceneObject* VehicleController::CameraTarget() {
    if (!_cameraTarget) _cameraTarget = GameObjectUtils::GetChildByName(GetTransform(), CameraTargetName());
    return _cameraTarget.Get();
}

TrackController* VehicleController::GetTrackController() const { return ParametersController; }
GunLauncher* VehicleController::GetGunLaucher() const { return gunLauncher.Get(); }

engine::SceneObject* VehicleController::GetColliders() {
    return GameObjectUtils::GetChildByName(GetTransform(), CollidersName());
}

// Climbs from the given transform towards the scene root, so the vehicle's own transform counts as
// its child and a null argument gives false.
bool VehicleController::IsItMyChild(const engine::Transform* child) const {
    for (const engine::Transform* t = child; t; t = t->Parent())
        if (t == &GetTransform()) return true;
    return false;
}

bool VehicleController::IsWeaponType(WeaponType weaponType) const {
    for (const WeaponPoint& hub : WeaponHubs)
        if (hub.weaponType == weaponType) return true;
    return false;
}

engine::Transform* VehicleController::Lod0() const { return lod0_tank ? lod0_tank->GetTransform().Parent() : nullptr; }

void VehicleController::MakeKinematic(bool value) {
    if (auto* rb = rigidbody()) rb->SetIsKinematic(value);
}

// --- Creation and first-frame steps ---

void VehicleController::Awake() {
    SetupOptimizations();
    MakeKinematic(true);
    _maxHP = HP;
    SetCurretHP(HP);
    _hitEnemies = 0;
    if (engine::SceneObject* target = CameraTarget()) cameraTargetOrigLocalPosition = target->GetTransform().LocalPosition();
    SetupJointTurretWithCollidersByParent(lod0_tank ? &lod0_tank->GetTransform() : nullptr);

    tankCulledCollider = GameObjectUtils::GetChildByName(GetTransform(), TankCulledColliderName());
    if (tankCulledCollider) GameObjectUtils::DeActivate(tankCulledCollider.Get());
    else HVDebug::LogError("Failed to find tankCulledCollider");

    // The shadow hangs beside the level-of-detail root, under the parent two levels above
    // lod0_tank. Each step up may be null, and a missing link ends in the logged error with
    // BlobShadow and its projector left empty.
    engine::Transform* lodRoot = Lod0();
    engine::Transform* lodParent = lodRoot ? lodRoot->Parent() : nullptr;
    engine::Transform* shadow = lodParent ? lodParent->Find(BlobShadowGameObjectName) : nullptr;
    if (shadow) {
        BlobShadow = &shadow->GetGameObject();
        blobShadowProjector = shadow->GetGameObject().GetComponent<engine::Projector>();
    } else {
        HVDebug::LogError("Failed to find blobshadow");
    }

    if (auto* rb = rigidbody()) origRigidbodyMass = rb->Mass();
    if (engineIdle) engineIdlePitch = engineIdle->Pitch();
    if (engineBusy) {
        engineBusyPitch = engineBusy->Pitch();
        engineBusyVolume = engineBusy->Volume() * BUSY_AUDIO_COEF;
        engineBusy->Volume(0);
    }
    _isSpotted = false;
    _raycastLayers = GameLayerUtils::GetTankRaycastLayerMask();
    frontWaterController = std::make_unique<ParticlesController>(front_TankInTheWater_effect.Get());
    backWaterController = std::make_unique<ParticlesController>(back_TankInTheWater_effect.Get());
    frontWaterController->Stop();
    backWaterController->Stop();
    ParametersController = GetComponent<TrackController>();
}

// Finds the turret joint below the given model and hangs the turret colliders on it, so that they
// follow the turret when it turns.
void VehicleController::SetupJointTurretWithCollidersByParent(engine::Transform* tankLod) {
    jointTurret = tankLod ? GameObjectUtils::GetChildTransformByName(tankLod, JointTurretName()) : nullptr;
    if (!jointTurret) {
        engine::Log::Error("not find joint turret:" + JointTurretName() +
                           (tankLod ? tankLod->GetGameObject().Name() : std::string()));
        // Without the joint the colliders stay where the template put them.
        return;
    }
    if (turret_colliders) turret_colliders->GetTransform().SetParent(jointTurret.Get(), true);
}

void VehicleController::Start() {
    _isTankParalized = false;
    _typeDestroyed = DestroyType::none;
    // The lock-on is kept only for vehicles with a rocket hub. For others it is switched off and
    // the reference dropped, so rocketLocking() gives null, which the set-up steps take as having
    // no lock-on.
    _rocketLocking = GetComponent<RocketLocking>();
    if (AppManager::HasToSetupTestData()) SetupOfflineData();
    if (RocketLocking* locking = rocketLocking()) {
        if (IsWeaponType(WeaponType::rocket)) {
            locking->SetEnabled(true);
        } else {
            locking->SetEnabled(false);
            _rocketLocking = nullptr;
        }
    }
}

// --- Set-up chain ---

void VehicleController::Setup(bool mine) {
    isMine = mine;
    SetActiveCtfTank(mine);
    if (mine) {
        _isPlatinum = PropertiesManager::IsPlatinum() || PropertiesManager::PlatinumBattles() > 0;
        IgnoreCollidersForGunSightRaycast();
        SetupCorrectionsForGunBarrelDislocationAndSniper();
        SetupCacheLod0TankRenderers();
        MakeKinematic(true);
    } else if (!_isAI) {
        // SetupSettings must already have set _isAI when this runs for a bot, or this branch holds
        // its body kinematic like that of a remote vehicle.
        MakeKinematic(true);
    }
}

void VehicleController::SetupSettings(int tankId, bool mine, const TankSettings& tankSettings, bool ai) {
    _isAI = ai;
    _tankId = tankId;
    Tank& tank = TankManager::Instance().GetTank(tankId);
    WeaponRotationAngleMax = tank.TurretRotationAngleMax();
    WeaponRotationAngleMin = tank.TurretRotationAngleMin();
    EnableBurstFire = tank.EnableBurstFire();
    numberOfShotsInBurst = tank.NumberOfShotsInBurst();
    timeBetweenShots = tank.TimeBetweenShots();

    // The same figure goes into HP, the maximum and the current hit points, in that order, so the
    // vehicle starts full and SetCurretHP already sees the new maximum.
    HP = tankSettings.HP();
    _maxHP = tankSettings.HP();
    SetCurretHP(_maxHP);
    viewRange = tankSettings.ViewRange();
    WeaponRotationSpeedInSecs = tankSettings.Turret360RotationInSecs();
    ShotsPerMinute = tankSettings.ShotsPerMinute();
    if (gunLauncher) gunLauncher->Setup(this, ShotsPerMinute);
    shellDamageMin = tankSettings.ShellDamageMin();
    shellDamageMax = tankSettings.ShellDamageMax();
    maxSpeed = tankSettings.MaxSpeed();
    maxReverseSpeed = tankSettings.MaxReverseSpeed();
    if (ParametersController) ParametersController->SetUp(this, maxSpeed, maxReverseSpeed, _isAI);

    if (ai) {
        AITracksController* driving = &GetGameObject().AddComponent<AITracksController>();
        aiTrackController = driving;
        if (!driving) HVDebug::LogError("Failed AddComponent<AITracksController>()");
        else driving->SetUp(ParametersController);
        AIController* bot = &GetGameObject().AddComponent<AIController>();
        _aiController = bot;
        if (!bot) HVDebug::LogError("Failed AddComponent<AIController>()");
        else if (AIManager* manager = AIManager::Instance()) manager->AddAIController(this, bot);
    }
    if (mine) {
        if (GameManager* gm = GameManager::Instance()) gm->UpdateManagersByMyTankSettings(tankSettings);
    }
    // The settings arrive before the first frame, where the lock-on is otherwise looked up.
    if (!_rocketLocking && IsWeaponType(WeaponType::rocket)) _rocketLocking = GetComponent<RocketLocking>();
    if (RocketLocking* locking = rocketLocking()) locking->Setup(mine ? true : _isAI);
}

void VehicleController::AddBotDriving() {
    engine::Log::Info("AddComponent<AITracksController>()");
    AITracksController* driving = &GetGameObject().AddComponent<AITracksController>();
    aiTrackController = driving;
    if (!driving) {
        HVDebug::LogError("Failed AddComponent<AITracksController>()");
    } else {
        driving->SetUp(ParametersController);
    }
}

// Fills in an identity for a run with test data: a random id, a name built from it, such as
// Offline42 for id 42, and the tank id that matches the object's name. The same identity is also
// written into GameConfig's player.
void VehicleController::SetupOfflineData() {
    _playerId = engine::Random::Range(1, 1000);
    const int r = engine::Random::Range(1, 100);
    _nickName = "Offline" + std::to_string(_playerId);
    _tankId = TankManager::Instance().ResolveIdByPrefabName(GetGameObject().Name());
    if (_tankId == 0) _tankId = TankManager::StartingTankId;
    Setup(isMine);
    if (AIController* bot = GetComponent<AIController>()) {
        _isAI = true;
        _aiController = bot;
        // Skipped for a bot that already has its driving component, so it is neither given a
        // second one nor started from here.
        if (!aiTrackController) {
            AddBotDriving();
            bot->SetAITrackController();
            bot->StartPlayer();
        }
        // Setup ran before _isAI was set above, so it may have made the body kinematic; a bot's
        // body is released afterwards so that physics can move it.
        MakeKinematic(false);
    }
    if (ParametersController) ParametersController->SetUp(this, maxSpeed, maxReverseSpeed, _isAI);
    GCPlayer& player = GameConfig::Player();
    player.ID = _playerId;
    player.IsTeamA = isTeamA;
    player.IsPlatinum = r < 50;
    player.NickName = _nickName;
    player.TankId = _tankId;
    if (!_rocketLocking && IsWeaponType(WeaponType::rocket)) _rocketLocking = GetComponent<RocketLocking>();
    if (RocketLocking* locking = rocketLocking()) locking->Setup(isMine || _isAI);
}

void VehicleController::OnGameManagerReadySetup() {
    userSettings = &UserSettings::Instance();
    tankOutliner = &TankOutliner::GetInstance();
    mainCamera = GameObjectUtils::GetMainCamera();
    ApplyGraphicsQuality(UserSettings::IsGameGraphicsLowQuality());
    gameManager = GameManager::Instance();
    if (engineBusy) engineBusy->Play();
    if (engineIdle) engineIdle->Play();
    MakeKinematic(true);
    gunLauncher = GetComponent<GunLauncher>();
    if (gunLauncher) gunLauncher->Setup(this, ShotsPerMinute);
    // Set last, because Update and both physics handlers do no vehicle work until it is true; by
    // then the links above have been looked up. It also keeps Update from running this step again.
    isSetupReady = true;
}

// --- Per-frame and physics-step work ---

void VehicleController::Update() {
    if (!isSetupReady) {
        if (GameManager::IsReady()) OnGameManagerReadySetup();
        return;
    }
    // Engine audio and water sprays take turns, each on every second frame, while turret and
    // damage-zone work is not tied to the alternation.
    isOddFrame = !isOddFrame;
    const float dt = engine::Time::DeltaTime();
    const float s = CurrentSpeedSquare();
    if (isOddFrame) {
        if (ParametersController)
            UpdateEngineAudioAccordingToSpeed(dt, s, ParametersController->accelG(), ParametersController->steerG());
    } else if (isInWater) {
        UpdateWaterEmitters(s);
    }
    if (_currentHP > 0 && IsLocal()) UpdateTurretRotation(dt);
    // The own vehicle's aiming indicators are switched off on each frame while it is destroyed, so
    // one raised again after the loss does not stay up.
    if (isMine && _currentHP < 1) {
        GameGuiManager* gui = GameGuiManager::Instance();
        if (GameNguiController* panel = gui ? gui->gameNguiController.Get() : nullptr) {
            if (panel->assistedActiveAiming) panel->assistedActiveAiming->Deactivate();
            if (panel->assistedStaticAiming) panel->assistedStaticAiming->Deactivate();
        }
    }
    DoActionInDamagedCollider();
}

// Takes the tilt from the rigid body where there is one and from the transform otherwise. Pitch is
// kept both signed, for readers of LocClampedAngleX, and absolute; roll is kept only as an
// absolute value.
void VehicleController::MeasureBodyTilt() {
    const engine::Vector3 euler = rigidbody() ? rigidbody()->Rotation().EulerAngles() : GetTransform().EulerAngles();
    _locClampedAngleX = MathUtils::ClampAngleWithin180(euler.x);
    xLocAngleAbsClamped = engine::Mathf::Abs(_locClampedAngleX);
    zLocAngleAbsClamped = MathUtils::AbsClampAngleWithin180(euler.z);
}

void VehicleController::FixedUpdateOddFrame() {
    if (!isSetupReady) return;
    // Measured for remote vehicles as well, since the shadow test in the even step uses these
    // angles whatever the role.
    MeasureBodyTilt();
    // The handler runs on every second step, so the keel acts over two steps.
    if (IsLocal())
        ApplyAntiTurnOverIfNeeded(2 * engine::Time::FixedDeltaTime(), xLocAngleAbsClamped, zLocAngleAbsClamped);
}

void VehicleController::FixedUpdateEvenFrame() {
    if (!isSetupReady) return;
    TurnOffBlobShadowProjectorForRollingTank(xLocAngleAbsClamped, zLocAngleAbsClamped);
}

// --- Speed figures ---

float VehicleController::CurrentSpeedSquare() const {
    // 10 m/s gives 100 * 12.96, about 1296, the square of 36 km/h. A local vehicle without a rigid
    // body reports 0; a remote one returns the last value written through the setter.
    if (IsLocal()) {
        engine::Rigidbody* rb = rigidbody();
        // (m/s)^2 to (km/h)^2, 3.6 * 3.6 in single precision.
        return rb ? rb->Velocity().SqrMagnitude() * 12.959999f : 0.0f;
    }
    return _currentSpeedSquare;
}

float VehicleController::CurrentSpeed() const { return engine::Mathf::Sqrt(CurrentSpeedSquare()); }

// The result is the squared speed over the speed limit, cut to a whole number. With maxSpeed 40,
// 30 km/h gives 900 / 40 = 22 and 36 km/h gives 1296 / 40 = 32, so the figure lies below the real
// speed until the limit is reached.
int VehicleController::CurrentSpeedOriginal() {
    // A template without a speed limit gives 0, not a division by zero.
    const int value = maxSpeed != 0 ? engine::Mathf::TruncateToInt(CurrentSpeedSquare() / static_cast<float>(maxSpeed)) : 0;
    if (value != lastSetSpeed) lastSetSpeed = value;
    return value;
}

} // namespace zv
