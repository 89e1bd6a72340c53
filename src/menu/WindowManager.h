#pragma once

#include "engine/Transform.h"

namespace zv {

class PanelNewsDynauUI;
class WindowsSystemMessagesuUI;

// Makes the menu's windows from their templates, each once per menu scene.
class WindowManager {
public:
    static constexpr const char* WindowNewsPath = "DynaUI/Windows/WindowNews";
    static constexpr const char* WindowSystemMessagePath = "DynaUI/Windows/WindowSystemMessage";
    // The canvas the system message window is made under.
    static constexpr const char* SystemMessageCanvas = "SystemMessage_Canvas";

    static WindowsSystemMessagesuUI* ShowWindowSystemMessage();
    static WindowsSystemMessagesuUI* GetWindowSystemMessage();
    static PanelNewsDynauUI* ShowWindowNewsBonus(engine::Transform& parent);
};

} // namespace zv
