#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "vehicles/VehicleController.h"

namespace zv {

// The vehicle controller of robot vehicles. A robot's joints come from its template's fields rather
// than from named children, its movement model moves the body directly (so the speed figures come
// from the model), steering alone also works its engine, and it ends in one of two ways: it bursts
// apart, or it leaves a smoking wreck.
class RobotVehicleController : public VehicleController {
public:
    // Template data. The gun-sight ray starts at PointForGunSightRaycast, or at WeaponJoint without
    // one; the wreck joints take the live joints' last aim.
    engine::Ref<engine::Transform> PointForGunSightRaycast;
    engine::Ref<engine::Transform> WeaponJoint;
    engine::Ref<engine::Transform> TorsoJoint;
    engine::Ref<engine::Transform> WreckWeaponJoint;
    engine::Ref<engine::Transform> WreckTorsoJoint;
    engine::Ref<engine::Transform> COMWreck;
    // The wreck's smoke once it is spawned.
    engine::Ref<engine::SceneObject> smokeEffect;

    // Seconds a flying wreck falls before it freezes, and a walking wreck lasts.
    static constexpr float WreckPhysicsTime = 10;
    static constexpr float WalkingWreckLifetime = 120;

    // The detailed model itself: the blob shadow sits beside it.
    engine::Transform* Lod0() const override;
    void Awake() override;
    void Start() override;
    // The torso is the turret; the turret colliders stay where the template put them.
    void SetupJointTurretWithCollidersByParent(engine::Transform* tankLod) override;
    float CurrentSpeed() const override;
    using VehicleController::CurrentSpeedSquare;
    float CurrentSpeedSquare() const override;
    // Unlike other vehicles, steering alone keeps the busy engine up.
    void UpdateEngineAudioAccordingToSpeed(float deltaTime, float sqrCurrentSpeed, float accelG, float steerG) override;
    // Every collider group and every foot goes onto the own-vehicle layer.
    void IgnoreCollidersForGunSightRaycast() override;
    void ApplyGraphicsQuality(bool isGfxLowQuality) override;
    using VehicleController::DestroyTank;
    void DestroyTank(engine::Transform* enemyTankTransform, VehicleController* enemyTankController,
                     engine::Transform* shooterTank) override;
    // No anti-turnover keel for robots: only the tilt measurement and the wreck smoke.
    void FixedUpdateOddFrame() override;
    // Keeps the smoke rising upwards whatever the wreck's tilt.
    void RotateSmokeEffect();

    // The way the last destruction went: 1 burst apart, 2 wreck; 0 while alive.
    int DestroyVariant() const { return destroyVariant_; }

protected:
    // The robot flies apart and nothing of it stays.
    void BurstApart();
    // The robot leaves its wreck model, which falls for physicsTime seconds when the robot flew.
    void LeaveWreck(float physicsTime);
    engine::Routine WreckPhysics(float physicsTime);
    engine::Routine VanishWalkingWreck();
    void SpawnWreckSmoke();
    void CreateExploPartsAndDeathExplosion();

private:
    int destroyVariant_ = 0;
};

} // namespace zv
