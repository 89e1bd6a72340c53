#pragma once

#include <vector>

#include "core/OptimBehaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace zv {

class PlayerCamera;
class VehicleController;

// Culls the vehicles of the match that are far from the camera's target and decides which enemies
// the own team has spotted. On the scene object "GameManager"; odd frames measure and cull, even
// frames spot, so each job runs at most every second frame.
class TankLodSpotManager : public GameBehaviour {
public:
    // One vehicle of the match.
    struct TankItem {
        engine::Ref<engine::Transform> tank;
        engine::Ref<engine::SceneObject> blobShadow;
        engine::Ref<VehicleController> tankController;
        // Squared distance to the camera's target; 0 until first measured.
        float SqrCameraDistance = 0;
        // The vehicle's objects still exist.
        bool IsValid() const { return tank && tankController; }
    };

    int distanceFromCameraToCullTank = 300;
    int distanceFromCameraToCullBlobShadow = 80;
    int distanceToSpotTank = 300;
    std::vector<TankItem> tankItemArray;
    engine::Ref<PlayerCamera> playerCamera;
    // Exempts the own vehicle from culling while the sniper view hides its model.
    bool SkipMyTankCulling = false;

    // The registered manager, else the one on the scene object "GameManager", looked up once.
    static TankLodSpotManager* Instance();

    // Replaces the items by one per joined vehicle, in join order.
    void RefreshTankList();
    void SetupViewRange(int tankViewRange);
    int DistanceFromCameraToCullTank() const { return distanceFromCameraToCullTank; }
    bool IsSeenByMainTank(VehicleController* tankCtrl) const {
        (void)tankCtrl;
        return true;
    }
    void UpdateTankListWhichMainTankCannotSee() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void UpdateOddFrame() override;
    void UpdateEvenFrame() override;

private:
    engine::Transform* CameraTarget() const;

    // Scratch of the spotting step, kept to spare an allocation a frame.
    std::vector<engine::Vector3> friendlyPositions_;
};

} // namespace zv
