#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// A side bar of the main menu on the scene object "BottomPanel": slides in or out through its animator's
// integer "State" (1 shown, 0 hidden).
class BottomPanelController : public engine::Component {
public:
    static constexpr const char* ObjectName = "BottomPanel";
    static BottomPanelController* Instance();

    bool ShowNow = false;
    // Scene data: the object that blocks input under a window.
    engine::Ref<engine::SceneObject> BlockCollider;
    void ShowBlockCollider();
    void HideBlockCollider();
    // Showing is refused while the vehicle selector is shown.
    void ShowPanel();
    void HidePanel();
};

} // namespace zv
