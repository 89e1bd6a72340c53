#pragma once

#include "engine/Component.h"

namespace zv {

// A slide-in view of the main menu on the scene object "TankSelectorPanel", toggled through its animator's
// integer "State" (1 shown, 0 hidden).
class TankSelectorController : public engine::Component {
public:
    static constexpr const char* ObjectName = "TankSelectorPanel";
    static TankSelectorController* Instance();

    bool ShowNow = false;
    // Closing is refused within 1.133 seconds of the opening and then answers false.
    bool PlayAnimation();

private:
    void SetShown(bool shown);
    double openedAt_ = -1e9;
};

} // namespace zv
