#pragma once

#include "engine/Component.h"

namespace zv {

// The countdown to a war's start.
class TimeDecrementator : public engine::Component {
public:
    int RefreshCount = 0;
    // Restarts the countdown from the current time.
    void RefreshTime();
};

} // namespace zv
