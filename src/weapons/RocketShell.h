#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "weapons/RocketRoute.h"
#include "weapons/Shell.h"

namespace zv::engine {
class ParticleSystem;
class SceneObject;
} // namespace zv::engine

namespace zv {

// The guided rocket: it climbs toward the vertical, then turns at a limited rate toward its aim
// point or a target vehicle's lock point, following the vehicle as it moves. A target it cannot
// follow (destroyed, or just spawned or teleported) sends it into a dive until it can again; an
// object shells fly through sends it into a dive for good. Its body hides at its end while its
// smoke lingers.
class RocketShell : public Shell {
public:
    RocketShell();

    // Template values.
    // Degrees per second.
    float angleOfRotation = 10;
    // Degrees from straight up within which the climb ends.
    float limitAngle = 10;
    std::vector<RocketRoute> routes;
    std::vector<engine::Vector3> actualRoute;
    float HeightConstant = 1;
    // Seconds the smoke trail lingers after the rocket's end.
    float timeToDestroySmoke = 2;
    engine::Ref<engine::SceneObject> rocketMesh;
    engine::Ref<engine::SceneObject> rocketSmoke;
    engine::Quaternion newRotation;
    float routeBasicLenght = 0;
    int actualRoutePoint = 0;
    float deltaTimeConstant = 10;
    float nextPointDistanc = 0;
    float nextPointAngle = 0;
    engine::Ref<VehicleController> targetVehicle;
    float radianToRotation = 0;
    bool IsShellUp = false;
    bool IsShellToDestroy = false;
    engine::Ref<engine::ParticleSystem> smokeParticle;

    // The chosen route index: only a label that travels with the shot.
    int ActualRoute() const { return _actualRoute; }
    void ActualRoute(int value) { _actualRoute = value; }

    void DisableShell() override;
    void Setup(VehicleController* tankController, engine::Transform* gunBarrel, float speed,
               engine::Vector3 toTarget) override;
    void Setup(VehicleController* tankController, engine::Transform* gunBarrel, float speed,
               VehicleController* targetVhc) override;
    void Setup(VehicleController* tankController, engine::Transform* gunBarrel, float speed, engine::Vector3 toTarget,
               int indexRoute) override;
    void Setup(VehicleController* tankController, engine::Transform* gunBarrel, float speed,
               VehicleController* targetVhc, int indexRoute) override;
    void Setup(Weapon* weapon, VehicleController* tankController, engine::Transform* gunBarrel, float speed,
               engine::Vector3 toTarget) override;
    void Setup(Weapon* weapon, VehicleController* tankController, engine::Transform* gunBarrel, float speed,
               VehicleController* targetVhc) override;
    void Setup(Weapon* weapon, VehicleController* tankController, engine::Transform* gunBarrel, float speed,
               engine::Vector3 toTarget, int indexRoute) override;
    void Setup(Weapon* weapon, VehicleController* tankController, engine::Transform* gunBarrel, float speed,
               VehicleController* targetVhc, int indexRoute) override;
    using Shell::Setup;
    void CalculateNextPosition() override;
    bool IsHitBetweenCurrPositionAndNext(engine::Vector3 nextPosition) override;
    void HandleHit(const engine::RaycastHit& hit) override;

    // Where a rocket at a vehicle aims: its lock point.
    static engine::Vector3 LockPointOf(VehicleController& vhc);

    void ActivateShell();
    void SetActualRoute();
    void SetActualRoute(int index);
    void SelfDestroy();
    engine::Routine DisableSmokeFromSec(float second);

private:
    void Begin(VehicleController* shooter, engine::Transform* gunBarrel, float speed, engine::Vector3 aimPoint,
               VehicleController* targetVhc);
    // Turns along d and moves a step along the new forward direction.
    void StepAlong(engine::Vector3 d);
    int _actualRoute = 0;
};

} // namespace zv
