// The match manager's share of the camera: what it follows, the sniper view and what a hit on the
// own vehicle shows on it.
#include "match/GameManager.h"

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/PlayerCamera.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "vehicles/VehicleController.h"

namespace zv {

void GameManager::SetCameraTargetToTank(VehicleController* vehicle) {
    if (!vehicle || !playerCamera) return;
    engine::SceneObject* target = vehicle->CameraTarget();
    playerCamera->SetTarget(target ? &target->GetTransform() : &vehicle->GetTransform());
    playerCamera->SetRotationByTank(vehicle->GetTransform());
}

void GameManager::SetCameraTargetToTankKeepAngle(VehicleController* vehicle) {
    if (!vehicle || !playerCamera) return;
    engine::SceneObject* target = vehicle->CameraTarget();
    playerCamera->SetTarget(target ? &target->GetTransform() : &vehicle->GetTransform());
}

// The own vehicle would fill the view from its gun's height: it is hidden, and kept out of the
// culling that would show it again.
void GameManager::ActivateSniper() {
    VehicleController* mine = GetMyTankController();
    if (mine && mine->IsDestroyed()) return;
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->ActivateSniper();
    if (!mine) return;
    mine->isStopCulling = true;
    mine->HideMesh();
    mine->SetCameraTargetToGunPositionY();
    if (!playerCamera) return;
    if (platform::ArkadeBlasterStandIn::IsConnected())
        playerCamera->ActivateSniperCameraForBlaster(mine->GetGunSightTarget());
    else
        playerCamera->ActivateSniperCamera(mine->GetGunSightTarget());
}

void GameManager::DeactivateSniper() {
    VehicleController* mine = GetMyTankController();
    if (mine) {
        mine->isStopCulling = false;
        mine->ShowMesh();
        mine->SetCameraTargetToOriginalPosition();
    }
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->DeactivateSniper();
    if (!mine || !playerCamera) return;
    if (platform::ArkadeBlasterStandIn::IsConnected())
        playerCamera->DeactivateSniperCameraForBlaster(mine->GetGunSightTarget());
    else
        playerCamera->DeactivateSniperCamera(mine->GetGunSightTarget());
}

void GameManager::ShowMyTankHitOnCamera(VehicleController* shooterTank, int damage) {
    PlayerCamera* camera = playerCamera.Get();
    if (!camera) return;
    if (engine::Random::Range(0, 100) <= 4) camera->PlaySwingCameraHitAnim();
    if (!shooterTank) return;
    const engine::Vector3 shooter = shooterTank->GetTransform().Position();
    if (damage < 1)
        camera->ShowRicoIndicator(shooter);
    else
        camera->ShowHitIndicator(shooter);
}

} // namespace zv
