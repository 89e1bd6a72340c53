/*
 * Passes a trigger volume's enter and exit events on to the vehicle concerned. Both handlers go
 * through ResolveTank, which climbs from the collider to the vehicle's root and then to its
 * controller, and they ignore whatever does not resolve.
 */
#include "match/RiverTankDetector.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "match/GameManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

void RiverTankDetector::Start() { gameManager = GameManager::Instance(); }

VehicleController* RiverTankDetector::ResolveTank(engine::Collider& other) {
    // Reacting to this one collider name keeps a vehicle's other colliders from reporting the same
    // crossing.
    if (other.GetGameObject().Name() != TankWaterColliderName) return nullptr;
    // The manager may not have been there at Start, so it is looked up again when needed.
    if (!gameManager) gameManager = GameManager::Instance();
    if (!gameManager) return nullptr;
    engine::Transform* root = gameManager->ResolveTankTransformByChild(&other.GetTransform());
    return root ? gameManager->GetTankControllerkByTransform(root) : nullptr;
}

void RiverTankDetector::OnTriggerEnter(engine::Collider& other) {
    if (VehicleController* tank = ResolveTank(other)) {
        engine::Log::Info("Tank entered the river " + tank->Name());
        tank->TankEnteredWater();
    }
}

void RiverTankDetector::OnTriggerExit(engine::Collider& other) {
    if (VehicleController* tank = ResolveTank(other)) {
        engine::Log::Info("Tank left the river " + tank->Name());
        tank->TankExitedWater();
    }
}

} // namespace zv
