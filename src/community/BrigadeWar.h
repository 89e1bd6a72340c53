#pragma once

#include "engine/Component.h"

namespace zv {

// One war row of the brigade-war tab.
class BrigadeWar : public engine::Component {
public:
    int RefreshCount = 0;
    // Recomputes the war's local start time.
    void Refresh();
};

} // namespace zv
