#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class VehicleController;

// The on-screen vehicle markers of a match, on the scene object "GameManager". The markers come
// with the HUD; what the vehicles' culling sets is here.
class OtmManager : public engine::Component {
public:
    // Squared distance from the camera beyond which the markers are hidden.
    float sqrCameraDistanceToCullOtm = 90000;
    // The markers hidden for a teleport; the markers themselves come with the HUD.
    std::vector<engine::Ref<VehicleController>> hiddenOtm;
    void HideOTM(VehicleController* vehicle);
    // The manager on the scene object "GameManager", or none.
    static OtmManager* Instance();
    // Floating damage numbers over the vehicle's marker, unless the marker is hidden; the numbers
    // come with the HUD, the hits shown are kept here.
    struct ShownHit {
        engine::Ref<VehicleController> vehicle;
        int damage = 0;
    };
    std::vector<ShownHit> shownHits;
    void ShowTankHit(VehicleController* vehicle, int damage);
};

} // namespace zv
