#pragma once

#include <optional>

#include "backend/BackendMessage.h"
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
    // Opens the server notice's window with its link and text; the window itself comes with the
    // menu's windows, so for now the notice on show is kept here.
    static void ShowWindowBackendMessage(const BackendMessageDto& message);
    static std::optional<BackendMessageDto> ShownBackendMessage();
};

} // namespace zv
