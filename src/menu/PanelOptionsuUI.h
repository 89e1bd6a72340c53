#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match_hud/SwitchEditor.h"

namespace zv {

// The options window's panel. Its settings come with the options window; the window manager
// prepares it for match use when it shows it in a match.
class PanelOptionsuUI : public engine::Component {
public:
    // Set once the panel was prepared for match use.
    bool SetUpOnGame = false;
    // Scene data: the HUD layout editor's switch.
    engine::Ref<SwitchEditor> ArrCtrl;
    void SetupOnGame() { SetUpOnGame = true; }
};

} // namespace zv
