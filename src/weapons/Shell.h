#pragma once

#include "core/OptimBehaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/physics/Physics.h"
#include "weapons/WeaponPoint.h"

namespace zv::engine {
class Transform;
}

namespace zv {

class VehicleController;
class Weapon;

// The projectile of every gun and laser shot. Pooled inactive; whoever fires places it at the
// muzzle and starts it with a set-up form. It flies straight along its own forward axis, tests the
// stretch it is about to cross every frame, and on a hit shows the hit effect, stops and goes back
// to its pool once its trail has faded. Damage is decided only on the device that simulates the
// shooter; every other device flies the same shot for its look.
class Shell : public OptimBehaviour {
public:
    // Template values.
    // Metres: the start lies half of it ahead of the muzzle, and each hit test reaches half of it
    // behind the step's start and ahead of its end.
    float MeshLength = 10;
    float TimeToDestroyLostProjectile = 3;
    float timeToDestroyTrail = 0.8f;
    ShellType shellType = ShellType::RedProjectile;

    // Metres per second.
    float speed = 1000;
    engine::Ref<VehicleController> tankController;
    engine::Vector3 prevPosition;
    engine::Vector3 nextPosition;
    bool stopMoveShell = false;
    int raycastLayers = 0;
    // False for the bunker gun's shells, which have no shooter.
    bool isFireOnTank = true;
    engine::Vector3 firstPosition;
    engine::Vector3 startDirection;
    engine::Vector3 startForward;
    engine::Vector3 startUp;
    engine::Vector3 startRight;
    engine::Vector3 previousRealPosition;
    float timeToContact = 0;
    float timeFlight = 0;
    float targetDistanc = 0;
    engine::Vector3 targetPoint;
    int shellId = 0;
    engine::RaycastHit shellHit;

    virtual void DisableShell();
    // Start with an aim point (weapons' shells).
    virtual void Setup(VehicleController* tankController, engine::Transform* gunBarrel, float speed,
                       engine::Vector3 toTarget);
    // Start without one (the launcher's shells).
    virtual void Setup(VehicleController* tankController, engine::Transform* gunBarrel, float speed);
    // The guided forms; a plain shell ignores them.
    virtual void Setup(VehicleController* tankController, engine::Transform* gunBarrel, float speed,
                       VehicleController* targetVhc);
    virtual void Setup(VehicleController* tankController, engine::Transform* gunBarrel, float speed,
                       engine::Vector3 toTarget, int indexRoute);
    virtual void Setup(VehicleController* tankController, engine::Transform* gunBarrel, float speed,
                       VehicleController* targetVhc, int indexRoute);
    virtual void Setup(Weapon* weapon, VehicleController* tankController, engine::Transform* gunBarrel, float speed,
                       engine::Vector3 toTarget);
    virtual void Setup(Weapon* weapon, VehicleController* tankController, engine::Transform* gunBarrel, float speed);
    virtual void Setup(Weapon* weapon, VehicleController* tankController, engine::Transform* gunBarrel, float speed,
                       VehicleController* targetVhc);
    virtual void Setup(Weapon* weapon, VehicleController* tankController, engine::Transform* gunBarrel, float speed,
                       engine::Vector3 toTarget, int indexRoute);
    virtual void Setup(Weapon* weapon, VehicleController* tankController, engine::Transform* gunBarrel, float speed,
                       VehicleController* targetVhc, int indexRoute);
    virtual void CalculateNextPosition();
    virtual engine::Vector3 GetNewPosition();
    virtual engine::Quaternion GetNewRotation();
    virtual bool IsHitBetweenCurrPositionAndNext(engine::Vector3 nextPosition);
    virtual void HandleHit(const engine::RaycastHit& hit);

    // The bunker gun's start: no shooter, from the node's position as its caller placed it.
    void Setup(engine::Transform* position, float speed);
    void Setup(Weapon* weapon, engine::Transform* position, float speed);

    void PlaySound();
    engine::Routine DisableFromSec(float second);
    engine::Vector3 ResolveJointGunBarrelAsRayCastOrigin(engine::Vector3 join_gunBarrel);
    // The hit test over the stretch already flown; records the hit and does not move the shell.
    bool IsHitBetweenPrevAndCurrPosition();

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    // What a hit on a vehicle came to on the shooter's device.
    struct VehicleHit {
        VehicleController* shooter = nullptr;
        VehicleController* victim = nullptr;
        engine::Transform* root = nullptr;
        int shotHP = 0;
        bool destroyed = false;
    };
    // For a shooter that exists and is local and a hit node that belongs to a vehicle of the match:
    // rolls the damage, reports it to the match and plays the enemy-destroyed voice. False for
    // every other hit, which decides nothing.
    bool ResolveVehicleHit(const engine::RaycastHit& hit, VehicleHit& out);
    enum class Surface { Water, Ground, SceneObject };
    static Surface SurfaceOf(const engine::RaycastHit& hit);
    // A turn made inside the step, which the step then keeps.
    void TurnInStep(engine::Quaternion rotation);
    // The frame time of the step being flown.
    float StepTime() const { return frame_.deltaTime; }
    // A guided rocket decides in its own hit handling whether a hit ends its flight.
    bool endsFlightItself_ = false;

private:
    bool StartsFrom(engine::Transform* gunBarrel);
    void Launch(VehicleController* shooter, engine::Transform* gunBarrel, float newSpeed);
    void BeginFlight();
    // The nearest collider on the stretch from `from` to `to`, lengthened by half a body at both
    // ends, that is neither ignored nor the shooter's own.
    bool FindNearestHit(engine::Vector3 from, engine::Vector3 to, engine::Vector3 forward);

    // The placement and frame time of the step being flown.
    struct FrameState {
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 forward;
        float deltaTime = 0;
    };
    FrameState frame_;
};

} // namespace zv
