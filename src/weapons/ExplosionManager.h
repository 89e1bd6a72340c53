#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/Physics.h"
#include "weapons/Explosion.h"

namespace zv::engine {
class SceneObject;
}

namespace zv {

class VehicleController;

// Makes every explosion and hit effect of a match: hit effects come from the pools, one-off
// explosions (a destroyed vehicle, a prop, smoke) are copies of a template that die when their
// particles end. Effects push and spin bodies; they deal no damage.
class ExplosionManager : public engine::Component {
public:
    // The manager that registered itself, else the one on "Managers/ExploManager"; none without.
    static ExplosionManager* Instance();

    // Off: no effect of any kind is made.
    bool UseEffects = true;
    // Template paths of the vehicle-death explosion and of the six props' explosions.
    std::string tankDeathExplo;
    std::string barrelExplo;
    std::string boxExplo;
    std::string fenceExplo;
    std::string haystackExplo;
    std::string plankExplo;
    std::string sandbagsExplo;

    void Awake() override;
    void OnDestroy() override;

    void CreateGroundHitExplosion(const engine::RaycastHit& hit);
    void CreateSceneObjectHitExplosion(const engine::RaycastHit& hit);
    void CreateWaterHitExplosion(const engine::RaycastHit& hit);
    void CreateTankHitRicochetExplosion(const engine::RaycastHit& hit);
    void CreateTankHitPenetrationExplosion(const engine::RaycastHit& hit);
    void CreateRocketHitExplosion(const engine::RaycastHit& hit);
    // A pooled effect at the hit point, its up axis along the surface normal.
    void CreatePooledExplosion(ExplosionEnum kind, const engine::RaycastHit& hit);

    // The death explosion at the destroyed vehicle's turret joint.
    void CreateTankDeathExplosion(VehicleController* deathTankCtrl);
    void CreateBarrelHitExplosion(engine::Vector3 position);
    void CreateBoxHitExplosion(engine::Vector3 position);
    void CreateFenceHitExplosion(engine::Vector3 position);
    void CreateHaystackHitExplosion(engine::Vector3 position);
    void CreatePlankHitExplosion(engine::Vector3 position);
    void CreateSandbagsHitExplosion(engine::Vector3 position);

    // A copy of the template that lives for its particle duration; the template's own position is
    // an offset from the requested point, along the copy's axes. None for a missing template.
    engine::SceneObject* CreateExplosion(const engine::SceneObject* exploPrefab, engine::Vector3 position);
    engine::SceneObject* CreateExplosion(const engine::SceneObject* exploPrefab, engine::Vector3 position,
                                         engine::Quaternion rotation);
    engine::SceneObject* CreateExplosion(const engine::SceneObject* exploPrefab, const engine::RaycastHit& hit);
    engine::SceneObject* CreateSmokeEffect(const engine::SceneObject* exploPrefab, engine::Vector3 position);

    // Turns the world up axis onto the surface normal.
    static engine::Quaternion GetHitRotation(engine::Vector3 normal);

private:
    engine::SceneObject* CreateTimed(const engine::SceneObject& exploPrefab, engine::Vector3 position,
                                     engine::Quaternion rotation);
    void CreatePropExplosion(const std::string& prefabPath, engine::Vector3 position, const char* logLine);
};

} // namespace zv
