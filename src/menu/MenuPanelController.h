#pragma once

#include "engine/Component.h"

namespace zv {

// The menu panel on the scene object "MenuPanel", toggled through its animator's "State".
class MenuPanelController : public engine::Component {
public:
    static constexpr const char* ObjectName = "MenuPanel";
    static MenuPanelController* Instance();

    bool ShowNow = false;

    void PlayAnimation();
    // Closes it and, unless the statistics panel is open, brings back the right side bar.
    void HidePanel();
};

} // namespace zv
