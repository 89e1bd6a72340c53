/*
 * Turns trigger contacts of a hazard zone into entries on GameManager's list of damaged vehicles.
 * Both events go through ResolveVehicle and then ask the manager whether the vehicle is listed, so
 * the zone keeps no list of its own and does no damage itself.
 */
#include "match/DamageController.h"

#include "core/StringUtils.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "match/GameManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

void DamageController::Start() {
    if (!gameManager) gameManager = GameManager::Instance();
}

// The object's name is trimmed before it is compared, so stray spaces in the scene do no harm. A
// non-null result means gameManager is set, and both trigger methods rely on that.
VehicleController* DamageController::ResolveVehicle(engine::Collider& other) {
    const std::string name = StringUtils::Trim(other.GetGameObject().Name());
    if (name != FlyColliderName && name != ColliderName) return nullptr;
    if (!gameManager) gameManager = GameManager::Instance();
    if (!gameManager) return nullptr;
    engine::Transform* root = gameManager->ResolveTankTransformByChild(&other.GetTransform());
    return root ? gameManager->GetTankControllerkByTransform(root) : nullptr;
}

void DamageController::OnTriggerEnter(engine::Collider& other) {
    VehicleController* vehicle = ResolveVehicle(other);
    // A second matching collider of a vehicle already listed adds nothing, so the first entry's
    // record stays.
    if (vehicle && !gameManager->ExistVehicleInDamaged(vehicle)) EnterToMagma(vehicle);
}

void DamageController::OnTriggerExit(engine::Collider& other) {
    VehicleController* vehicle = ResolveVehicle(other);
    if (vehicle && gameManager->ExistVehicleInDamaged(vehicle)) ExitFromMagma(vehicle);
}

void DamageController::EnterToMagma(VehicleController* vehicle) {
    if (gameManager)
        gameManager->AddVehicleToDamaged(vehicle, MinDamage, MaxDamage, MiddleCoef, VeteranCoef, DamageDelayInSecond);
}

void DamageController::ExitFromMagma(VehicleController* vehicle) {
    if (gameManager) gameManager->RemoveVehicleFromDamaged(vehicle);
}

} // namespace zv
