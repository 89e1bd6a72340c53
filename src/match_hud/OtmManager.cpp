#include "match_hud/OtmManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "vehicles/VehicleController.h"

namespace zv {

void OtmManager::HideOTM(VehicleController* vehicle) { hiddenOtm.emplace_back(vehicle); }

OtmManager* OtmManager::Instance() {
    engine::SceneObject* object = engine::FindObject("GameManager");
    return object ? object->GetComponent<OtmManager>() : nullptr;
}

void OtmManager::ShowTankHit(VehicleController* vehicle, int damage) {
    if (!vehicle) return;
    for (const auto& hidden : hiddenOtm)
        if (hidden.Get() == vehicle) return;
    shownHits.push_back({vehicle, damage});
}

} // namespace zv
