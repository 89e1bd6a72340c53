#pragma once

#include "engine/Component.h"

namespace zv {

// The lobby's tip cards. The cards themselves come with the menu's tips; the lobby hides the one
// shown once a match is about to load.
class TipsAndTricsController : public engine::Component {
public:
    // Hides the tip card shown now.
    void HideTipsAndTrics();
    bool IsTipShown() const { return tipShown; }

    bool tipShown = true;
};

} // namespace zv
