#pragma once

#include "engine/Component.h"

namespace zv {

// The digital movement joystick of the control panel. Its eight directions come with the virtual
// joysticks; here is the placement call the panel makes after laying it out.
class DigitalJoyuUI : public engine::Component {
public:
    void Setup() { ++setupCount; }
    int setupCount = 0;
};

} // namespace zv
