#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"

namespace zv::engine {
class Material;
class SceneObject;
class Transform;
} // namespace zv::engine

namespace zv {

class VehicleController;

// The outline around the one vehicle the player's gun sight is on: an extra material appended to
// the vehicle's parts tagged "MeshToOutline", in an enemy or friend look, normal or sniper.
// A plain object, one for the process.
class TankOutliner {
public:
    static constexpr const char* EnemyOutlinedMaterial = "Materials/TankEnemyOutlined";
    static constexpr const char* EnemyOutlinedMaterial_Sniper = "Materials/TankEnemyOutlined_Sniper";
    static constexpr const char* FriendOutlinedMaterial = "Materials/TankFriendOutlined";
    static constexpr const char* FriendOutlinedMaterial_Sniper = "Materials/TankFriendOutlined_Sniper";
    static constexpr const char* MeshToOutlineTag = "MeshToOutline";

    // Created on first use.
    static TankOutliner& GetInstance();
    TankOutliner();

    void ActivateTankOutline(engine::Transform* tank2outline, bool isEnemy, bool isSniperMode, VehicleController* vehicle);
    void DeactivateTankOutline();
    std::shared_ptr<engine::Material> ResolveMaterial(bool isEnemy, bool isSniperMode) const;
    void AddOutlineMatToObjectsMaterials(const std::shared_ptr<engine::Material>& matOutlined,
                                         const std::vector<engine::Ref<engine::SceneObject>>& objList,
                                         VehicleController* vehicle);
    void RemoveOutlineMatFromObjectsMaterials(const std::vector<engine::Ref<engine::SceneObject>>& objList);

    engine::Ref<engine::Transform> outlinedTank;
    bool outlinedIsSniper = false;
    std::vector<engine::Ref<engine::SceneObject>> meshToOutlineList;
    std::shared_ptr<engine::Material> matTankEnemyOutlined;
    std::shared_ptr<engine::Material> matTankEnemyOutlined_Sniper;
    std::shared_ptr<engine::Material> matTankFriendOutlined;
    std::shared_ptr<engine::Material> matTankFriendOutlined_Sniper;
    // Phones draw the outline this much thinner than stored.
    float AndroidMultiplier = 0.00125f;
};

} // namespace zv
