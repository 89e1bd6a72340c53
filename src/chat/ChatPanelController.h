#pragma once

#include "engine/Component.h"

namespace zv {

// A slide-in view of the main menu on the scene object "ChatPanel", toggled through its animator's
// integer "State" (1 shown, 0 hidden).
class ChatPanelController : public engine::Component {
public:
    static constexpr const char* ObjectName = "ChatPanel";
    static ChatPanelController* Instatce();

    bool ShowNow = false;
    // Ignored within 0.833 seconds of the last toggle.
    void PlayAnimation();

private:
    void SetShown(bool shown);
    double lastToggle_ = -1e9;
};

} // namespace zv
