#pragma once

#include "engine/Component.h"

namespace zv {

// The gun controller's button mapping screen on the scene object "BlasterSetControls". The
// mapping itself comes with the screen; here are its open state and its doors.
class BlasterSetControls : public engine::Component {
public:
    static constexpr const char* ObjectName = "BlasterSetControls";

    // The live cached instance; otherwise looked up on "BlasterSetControls" (none without it).
    static BlasterSetControls* Instance();

    bool ShowNow = false;
    bool InGame = false;

    void Show();
    void Hide();
};

} // namespace zv
