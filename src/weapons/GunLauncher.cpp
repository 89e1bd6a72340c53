#include "weapons/GunLauncher.h"

#include "engine/SceneObject.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/VehicleController.h"

namespace zv {

void GunLauncher::Setup(VehicleController* controller, float shotsPerMinute) {
    reloadTime = shotsPerMinute > 0 ? 60.0f / shotsPerMinute : 0.0f;
    tankController = controller;
    tankNetwork = controller ? controller->tankNetwork() : nullptr;
}

} // namespace zv
