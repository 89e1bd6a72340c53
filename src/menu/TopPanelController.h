#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// The main menu's top bar on the scene object "TopPanel".
class TopPanelController : public engine::Component {
public:
    static constexpr const char* ObjectName = "TopPanel";
    static TopPanelController* Instance();

    // Scene data.
    engine::Ref<engine::Text> CoinsLabel;
    // The touch area over the vehicle on the main-menu stand.
    engine::Ref<engine::SceneObject> TouchCollider;

    bool ShowNow = false;
    // Slides in or out through the animator's integer "State"; showing is refused while the
    // vehicle selector is shown.
    void ShowPanel();
    void HidePanel();
    // Redraws the coin label from the stored balance.
    void RefreshTopMenu();
    void HideCollider();
};

} // namespace zv
