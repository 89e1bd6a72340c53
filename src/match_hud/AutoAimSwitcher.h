#pragma once

#include "engine/Component.h"

namespace zv {

// The HUD's aim mode switch. Cycling the modes comes with the aim mode switch; here is the
// start-of-battle hint the HUD asks for.
class AutoAimSwitcher : public engine::Component {
public:
    // Seconds the switch's start hint stays; kept until the switch shows it.
    void ShowAfterStart(float seconds) { showAfterStartSeconds = seconds; }
    float showAfterStartSeconds = 0;
};

} // namespace zv
