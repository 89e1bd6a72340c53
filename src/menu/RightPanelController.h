#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// A side bar of the main menu on the scene object "RightPanel": slides in or out through its animator's
// integer "State" (1 shown, 0 hidden).
class RightPanelController : public engine::Component {
public:
    static constexpr const char* ObjectName = "RightPanel";
    static RightPanelController* Instance();

    bool ShowNow = false;

    // Showing is refused while the vehicle selector is shown.
    void ShowPanel();
    void HidePanel();
};

} // namespace zv
