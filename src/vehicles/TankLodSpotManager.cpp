/*
 * Keeps one item per joined vehicle and uses the list to hide far vehicles and to mark enemies as
 * spotted. RefreshTankList takes a snapshot of the match, so a vehicle that joins later is absent
 * until the next refresh. The odd-frame update measures distances and culls, the even-frame update
 * spots, and both do nothing without a camera target. Distances are compared squared, which spares
 * the square roots.
 */
#include "vehicles/TankLodSpotManager.h"

#include "bots/MenuAiManager.h"
#include "engine/Engine.h"
#include "match/GameManager.h"
#include "match_hud/OtmManager.h"
#include "match_hud/PlayerCamera.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<TankLodSpotManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

TankLodSpotManager* TankLodSpotManager::Instance() {
    // An empty reference is looked up again on every call, so a call made before the scene object
    // exists does not spoil later ones.
    if (!state.instance)
        if (engine::SceneObject* object = engine::FindObject("GameManager"))
            state.instance = object->GetComponent<TankLodSpotManager>();
    return state.instance.Get();
}

void TankLodSpotManager::Awake() {
    SetupOptimizations();
    state.instance = this;
    SkipMyTankCulling = false;
}

void TankLodSpotManager::Start() {
    if (GameManager* gm = GameManager::Instance()) playerCamera = gm->playerCamera;
}

void TankLodSpotManager::OnDestroy() {
    // Only the registered manager clears the entry; one destroyed after another has woken must not
    // unregister its successor.
    if (state.instance.Get() == this) state.instance = {};
}

void TankLodSpotManager::RefreshTankList() {
    std::vector<TankItem> items;
    if (GameManager* gm = GameManager::Instance()) {
        for (const engine::Ref<VehicleController>& joined : gm->GetAllTankControllers()) {
            // A vehicle whose objects are gone has nothing left to cull or spot.
            if (!joined) continue;
            TankItem item;
            item.tank = &joined->GetTransform();
            item.blobShadow = joined->BlobShadow;
            item.tankController = joined;
            items.push_back(item);
        }
    }
    tankItemArray = std::move(items);
}

void TankLodSpotManager::SetupViewRange(int tankViewRange) {
    distanceFromCameraToCullTank = tankViewRange;
    distanceToSpotTank = tankViewRange;
    GameManager* gm = GameManager::Instance();
    // The square is taken in float because an int product would overflow from a range of 46341 on.
    // A range of 300 gives 90000.
    if (OtmManager* otm = gm ? gm->otmManager.Get() : nullptr)
        otm->sqrCameraDistanceToCullOtm =
            static_cast<float>(distanceFromCameraToCullTank) * static_cast<float>(distanceFromCameraToCullTank);
}

engine::Transform* TankLodSpotManager::CameraTarget() const { return playerCamera ? playerCamera->Target() : nullptr; }

void TankLodSpotManager::UpdateOddFrame() {
    engine::Transform* target = CameraTarget();
    if (!target) return;
    const engine::Vector3 targetPosition = target->Position();
    for (TankItem& item : tankItemArray)
        if (item.tank) item.SqrCameraDistance = (item.tank->Position() - targetPosition).SqrMagnitude();

    const float cullSqr = static_cast<float>(distanceFromCameraToCullTank) * static_cast<float>(distanceFromCameraToCullTank);
    const bool isBotHost = MenuAiManager::IsActiveAI();
    for (TankItem& item : tankItemArray) {
        VehicleController* vehicle = item.tankController.Get();
        // This case comes before the validity test and so needs only the controller, not the
        // transform.
        if (vehicle && vehicle->IsAI() && isBotHost) {
            // The bot host shows its bots whatever their distance.
            vehicle->Cull(false);
            continue;
        }
        if (!item.IsValid()) continue;
        // Skipping leaves the vehicle in whatever cull state it was last given.
        if (vehicle->isMine && SkipMyTankCulling) continue;
        // The limit itself counts as far: with a range of 300, a distance of 300 gives 90000 and
        // is culled, while 299 gives 89401 and is shown.
        vehicle->Cull(item.SqrCameraDistance >= cullSqr);
    }
}

void TankLodSpotManager::UpdateEvenFrame() {
    if (!CameraTarget()) return;
    const float spotSqr = static_cast<float>(distanceToSpotTank) * static_cast<float>(distanceToSpotTank);
    // Where the live friendly vehicles stand, once a frame: every enemy is measured against them all.
    friendlyPositions_.clear();
    for (const TankItem& item : tankItemArray) {
        if (!item.IsValid()) continue;
        const VehicleController* friendly = item.tankController.Get();
        if (!friendly->IsDestroyed() && !friendly->IsEnemy()) friendlyPositions_.push_back(item.tank->Position());
    }
    for (TankItem& item : tankItemArray) {
        if (!item.IsValid()) continue;
        VehicleController* vehicle = item.tankController.Get();
        // Tested before the side, so a destroyed friendly vehicle is unspotted too.
        if (vehicle->IsDestroyed()) {
            vehicle->IsSpotted(false);
            continue;
        }
        if (!vehicle->IsEnemy()) {
            vehicle->IsSpotted(true);
            continue;
        }
        const engine::Vector3 enemyPosition = item.tank->Position();
        bool spotted = false;
        // One friendly vehicle in range is enough, and here the limit itself counts as inside.
        // With no live friendly vehicle the loop does not run and the enemy stays unspotted.
        for (const engine::Vector3& friendly : friendlyPositions_)
            if ((friendly - enemyPosition).SqrMagnitude() <= spotSqr) {
                spotted = true;
                break;
            }
        vehicle->IsSpotted(spotted);
    }
}

} // namespace zv
