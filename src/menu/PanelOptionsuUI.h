#pragma once

#include "engine/Component.h"

namespace zv {

// The options window's panel. Its settings come with the options window; the window manager
// prepares it for match use when it shows it in a match.
class PanelOptionsuUI : public engine::Component {
public:
    // Set once the panel was prepared for match use.
    bool SetUpOnGame = false;
    void SetupOnGame() { SetUpOnGame = true; }
};

} // namespace zv
