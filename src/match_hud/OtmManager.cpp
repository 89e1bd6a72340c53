#include "match_hud/OtmManager.h"

#include "vehicles/VehicleController.h"

namespace zv {

void OtmManager::HideOTM(VehicleController* vehicle) { hiddenOtm.emplace_back(vehicle); }

} // namespace zv
