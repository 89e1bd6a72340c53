/*
 * Registers four outline materials and a trigger template under fixed paths, so that vehicles and
 * weapons can load them by name.
 */
#include "content/VehicleAimingContent.h"

#include <memory>

#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/presentation/Material.h"
#include "vehicles/TankOutliner.h"
#include "weapons/AimingTrigger.h"

namespace zv::content {

using namespace zv::engine;

namespace {
// The path serves both as the material's name and as its key in the resources. Both sniper
// variants get half the width of the normal ones, 2 instead of 4.
void RegisterOutline(const char* path, float width) {
    auto material = std::make_shared<Material>(path, "Outlined/Silhouetted Diffuse", std::initializer_list<std::string>{"_Outline", "_OutlineColor"});
    material->SetFloat("_Outline", width);
    Resources::RegisterAsset(path, material);
}
} // namespace

void RegisterVehicleAimingAssets() {
    RegisterOutline(TankOutliner::EnemyOutlinedMaterial, 4);
    RegisterOutline(TankOutliner::EnemyOutlinedMaterial_Sniper, 2);
    RegisterOutline(TankOutliner::FriendOutlinedMaterial, 4);
    RegisterOutline(TankOutliner::FriendOutlinedMaterial_Sniper, 2);
    Resources::Register(AimingTriggerPrefabPath, [](SceneObject& root) {
        // On this layer, default raycasts pass through the area.
        root.SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
        auto& box = root.AddComponent<BoxCollider>();
        // As a trigger the box reports overlaps and does not push vehicles.
        box.SetIsTrigger(true);
        root.AddComponent<AimingTrigger>();
    });
}

} // namespace zv::content
