/*
 * Outlines one vehicle at a time by appending an extra material to the renderers of its tagged
 * mesh parts, and removes it again. ActivateTankOutline clears the previous outline, records the
 * new vehicle and its parts, and then appends; DeactivateTankOutline works from that same stored
 * part list. Along the way the vehicle is handed to the match camera and the assisted aiming
 * indicator is switched. The shared instance loads its four materials when it is first asked for.
 */
#include "vehicles/TankOutliner.h"

#include "core/GameObjectUtils.h"
#include "core/ResourceUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/Renderer.h"
#include "match/GameManager.h"
#include "match_hud/AssistedAimingStaticIndicator.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/PlayerCamera.h"
#include "weapons/AssistedAimingController.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<TankOutliner> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Null until the match is ready, and callers then leave out the camera step.
PlayerCamera* MatchCamera() {
    if (!GameManager::IsReady()) return nullptr;
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerCamera.Get() : nullptr;
}

AssistedAimingStaticIndicator* StaticIndicator() {
    GameGuiManager* gui = GameGuiManager::Instance();
    return gui && gui->gameNguiController ? gui->gameNguiController->assistedStaticAiming.Get() : nullptr;
}
} // namespace

TankOutliner& TankOutliner::GetInstance() {
    if (!state.instance) state.instance = std::make_unique<TankOutliner>();
    return *state.instance;
}

TankOutliner::TankOutliner() {
    matTankEnemyOutlined = ResourceUtils::LoadMaterial(EnemyOutlinedMaterial);
    matTankEnemyOutlined_Sniper = ResourceUtils::LoadMaterial(EnemyOutlinedMaterial_Sniper);
    matTankFriendOutlined = ResourceUtils::LoadMaterial(FriendOutlinedMaterial);
    matTankFriendOutlined_Sniper = ResourceUtils::LoadMaterial(FriendOutlinedMaterial_Sniper);
    const engine::RuntimePlatform platform = engine::Application::Platform();
    // The width is scaled on all three platforms, not just the one the multiplier is named after.
    // Materials that did not load are skipped.
    if (platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer ||
        platform == engine::RuntimePlatform::OSXPlayer) {
        for (auto* mat : {&matTankEnemyOutlined, &matTankEnemyOutlined_Sniper, &matTankFriendOutlined,
                          &matTankFriendOutlined_Sniper})
            if (*mat) (*mat)->SetFloat("_Outline", (*mat)->GetFloat("_Outline") * AndroidMultiplier);
    }
}

std::shared_ptr<engine::Material> TankOutliner::ResolveMaterial(bool isEnemy, bool isSniperMode) const {
    if (isSniperMode) return isEnemy ? matTankEnemyOutlined_Sniper : matTankFriendOutlined_Sniper;
    return isEnemy ? matTankEnemyOutlined : matTankFriendOutlined;
}

void TankOutliner::ActivateTankOutline(engine::Transform* tank2outline, bool isEnemy, bool isSniperMode,
                                       VehicleController* vehicle) {
    // Repeated calls for the same vehicle in the same mode end here, so the outline is not rebuilt
    // each time. The side is not compared: a changed isEnemy alone does not swap the material.
    if (outlinedTank && outlinedTank.Get() == tank2outline && isSniperMode == outlinedIsSniper) return;
    // Has to run before the fields below are overwritten, because it takes the material off the
    // parts stored for the previous vehicle.
    DeactivateTankOutline();
    outlinedTank = tank2outline;
    outlinedIsSniper = isSniperMode;
    meshToOutlineList.clear();
    if (tank2outline)
        for (engine::SceneObject* part : GameObjectUtils::GetChildrenByTag(tank2outline, MeshToOutlineTag))
            meshToOutlineList.emplace_back(part);
    AddOutlineMatToObjectsMaterials(ResolveMaterial(isEnemy, isSniperMode), meshToOutlineList, vehicle);
}

void TankOutliner::AddOutlineMatToObjectsMaterials(const std::shared_ptr<engine::Material>& matOutlined,
                                                   const std::vector<engine::Ref<engine::SceneObject>>& objList,
                                                   VehicleController* vehicle) {
    for (const auto& part : objList) {
        if (!part) continue;
        engine::Renderer* renderer = part->GetComponent<engine::Renderer>();
        if (!renderer) continue;
        std::vector<std::shared_ptr<engine::Material>> materials = renderer->SharedMaterials();
        // The outline goes last because removal drops the last material. Code that appends another
        // one in between would have its own removed instead.
        materials.push_back(matOutlined);
        renderer->SharedMaterials(std::move(materials));
    }
    if (PlayerCamera* camera = MatchCamera()) camera->TankToHealtProgressbar(vehicle);
    AssistedAimingController* assisted = AssistedAimingController::Instance();
    if (assisted && assisted->UseAssistedAiming()) {
        PlayerCamera* camera = MatchCamera();
        // A target that is already selected for assisted aiming is kept.
        if (camera && !camera->SelectedAssistedAimTank()) camera->SelectedAssistedAimTank(vehicle);
        if (!assisted->StaticVisual.UseTrelmStyle())
            if (AssistedAimingStaticIndicator* indicator = StaticIndicator()) indicator->Activate();
    }
}

void TankOutliner::DeactivateTankOutline() {
    if (!outlinedTank) {
        // The outlined vehicle may have gone with its scene; its parts went with it.
        meshToOutlineList.clear();
        return;
    }
    RemoveOutlineMatFromObjectsMaterials(meshToOutlineList);
    if (PlayerCamera* camera = MatchCamera()) camera->TankToHealtProgressbar(nullptr);
    AssistedAimingController* assisted = AssistedAimingController::Instance();
    if (assisted && assisted->UseAssistedAiming() && !assisted->StaticVisual.UseTrelmStyle())
        if (AssistedAimingStaticIndicator* indicator = StaticIndicator()) indicator->Deactivate();
    // The part list stays filled, but the empty reference sends a second call into the early
    // branch above, so no part loses a material twice.
    outlinedTank = nullptr;
}

void TankOutliner::RemoveOutlineMatFromObjectsMaterials(const std::vector<engine::Ref<engine::SceneObject>>& objList) {
    for (const auto& part : objList) {
        if (!part) continue;
        engine::Renderer* renderer = part->GetComponent<engine::Renderer>();
        // An empty list has to be skipped, as pop_back on an empty vector is undefined.
        if (!renderer || renderer->SharedMaterials().empty()) continue;
        std::vector<std::shared_ptr<engine::Material>> materials = renderer->SharedMaterials();
        // Drops the last material without checking which one it is, so this must run exactly once
        // per append: body and outline become body alone, and another run would strip the body
        // too.
        materials.pop_back();
        renderer->SharedMaterials(std::move(materials));
    }
}

} // namespace zv
