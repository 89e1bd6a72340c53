#pragma once

namespace zv {
class MenuManager;
}

namespace zv::content {

// The vehicle info panel "RobotComparsion" with its strips of vehicle icons, its icon camera and the
// info button in the top bar that opens it.
void BuildVehicleInfoPanel(MenuManager& menu);

} // namespace zv::content
