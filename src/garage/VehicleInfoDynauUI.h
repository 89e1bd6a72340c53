#pragma once

#include "engine/Component.h"

namespace zv {

// A slide-in view of the main menu on the scene object "RobotComparsion", toggled through its animator's
// integer "State" (1 shown, 0 hidden).
class VehicleInfoDynauUI : public engine::Component {
public:
    static constexpr const char* ObjectName = "RobotComparsion";
    static VehicleInfoDynauUI* Instance();

    bool ShowNow = false;
    // Set by the main menu before it asks the panel to close.
    bool MenuCanBeLoad = false;
    void PlayAnimation();
    void HidePanel();
    // The era's stat strips and the selected vehicle's side; their contents come with the comparison.
    void SetupEra() {}
    void SetupSelectedTank() {}

private:
    void SetShown(bool shown);
};

} // namespace zv
