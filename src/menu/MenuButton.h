#pragma once

#include "match_hud/GuiButton.h"

namespace zv {

// The match's on-screen menu button: letting go of it opens the game menu.
class MenuButton : public GuiButton {
public:
    void OnRelease() override;
};

} // namespace zv
