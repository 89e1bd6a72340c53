#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Animator.h"

namespace zv {

// The slide-out menu panel on the scene object "MenuPanel". It comes over everything: the full-screen
// views and the open slide-in panel close before it slides in.
class MenuPanelController : public engine::Component {
public:
    static constexpr const char* PANEL_NAME = "MenuPanel";
    static constexpr const char* ShowState = "MenuPanelAnim";
    static constexpr const char* HideState = "MenuPanelAnim 0";
    // The cached instance, else the component of the scene object "MenuPanel".
    static MenuPanelController* Instance();

    bool ShowNow = false;
    // Taken from the panel's own object when the component is created.
    engine::Ref<engine::Animator> top_animator;

    void Awake() override;

    void PlayAnimation();
    // Gives up without a change when the vehicle selector refuses to close.
    void ShowPanel();
    // While the statistics panel is open, the right bar, the premium button and the menu button stay
    // as they are.
    void HidePanel();
};

} // namespace zv
