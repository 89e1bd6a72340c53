#pragma once

#include "engine/Component.h"

namespace zv {

enum class PathEnum { MainMenu = 0, ShowRoom = 1, TankSelectorInfo = 2, none = 3 };

// The garage of the main menu on the scene object "999_tanks".
class GarageManager : public engine::Component {
public:
    static constexpr const char* ObjectName = "999_tanks";
    // None when the object is missing.
    static GarageManager* Instance();

    // The path the garage camera now follows.
    PathEnum ActivePath = PathEnum::MainMenu;
    int SelectTankInMainMenuCount = 0;
    int SetTankCount = 0;

    PathEnum GetActivePath() const { return ActivePath; }
    // Puts the selected vehicle's model back on the main-menu stand.
    void SelectTankInMainMenu();
    // Fills the selector-info panel for the selected vehicle.
    void SetTank();

    int SetGarageBySelectedTankCount = 0;
    int SwitchToShowRoomInMainMenuCount = 0;
    // Opens the garage that holds the profile's selected vehicle.
    void SetGarageBySelectedTank() { ++SetGarageBySelectedTankCount; }
    // From the main menu straight to the selected vehicle's showroom view.
    void SwitchToShowRoomInMainMenu() { ++SwitchToShowRoomInMainMenuCount; }
};

} // namespace zv
