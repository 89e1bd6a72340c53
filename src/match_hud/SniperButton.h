#pragma once

#include "match_hud/GuiButton.h"

namespace zv {

// The sniper-view button: letting go of it toggles the view, while the player has the controls.
class SniperButton : public GuiButton {
public:
    void OnRelease() override;
};

} // namespace zv
