#pragma once

#include "engine/Component.h"

namespace zv {

// The premium button of the main menu, the component on the menu's PlatinumButton.
class PlatinumButtonController : public engine::Component {
public:
    // Shown (animator "State" 0, object active) only while the right side bar is shown, the
    // player has premium battles left and the shop is not open.
    void ShowButton();
    // Animator "State" 1.
    void HideButton();
};

} // namespace zv
