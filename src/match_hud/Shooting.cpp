#include "match_hud/Shooting.h"

#include "match_hud/JoyController.h"
#include "vehicles/VehicleController.h"

namespace zv {

void Shooting::Setup(VehicleController* vehicle) { tankController = vehicle; }

} // namespace zv
