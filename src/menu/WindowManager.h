#pragma once

#include "engine/Transform.h"
#include "menu/BackendMessage.h"

namespace zv {

class PanelNewsDynauUI;
class WindowsSystemMessagesuUI;

// Makes the game's modal windows from their templates, each kind once per scene; later shows and
// hides only switch the same object on and off, so a window keeps what it showed. A handle whose
// object died with its scene reads as empty, and the next show makes a fresh window.
class WindowManager {
public:
    static constexpr const char* WindowOptionsPath = "DynaUI/Windows/Options";
    static constexpr const char* WindowGameMenuPath = "DynaUI/Windows/WindowGameMenu";
    static constexpr const char* WindowConfirmExitAppPath = "DynaUI/Windows/WindowConfirmExitApp";
    static constexpr const char* WindowConfirmQuitGamePath = "DynaUI/Windows/WindowConfirmQuitGame";
    static constexpr const char* WindowGameReconnectPath = "DynaUI/Windows/WindowGameReconnect";
    static constexpr const char* WindowTurnOnNetPath = "DynaUI/Windows/WindowTurnOnNet";
    static constexpr const char* WindowBackendMessagePath = "DynaUI/Windows/WindowBackendMessage";
    static constexpr const char* WindowNewsPath = "DynaUI/Windows/WindowNews";
    static constexpr const char* WindowSystemMessagePath = "DynaUI/Windows/WindowSystemMessage";
    static constexpr const char* WindowConnectingPath = "DynaUI/Windows/WindowConnecting";
    static constexpr const char* WindowOnDisconnectPath = "DynaUI/Windows/WindowOnDisconnect";
    // The menu's canvas the system message window is made under.
    static constexpr const char* SystemMessageCanvas = "SystemMessage_Canvas";

    // Shows the system message window and clears the menu around it; none, after one error line,
    // outside the menu or without its canvas or template. Callers check the result.
    static WindowsSystemMessagesuUI* ShowWindowSystemMessage();
    // The window when it was made in this scene, shown or not; never makes or shows it.
    static WindowsSystemMessagesuUI* GetWindowSystemMessage();
    static PanelNewsDynauUI* ShowWindowNewsBonus(engine::Transform& parent);
    static void DestroyWindowNewsBonus();
    static void ShowWindowBackendMessage(const BackendMessageDto& message);

    // The windows under the scene's window parent ("GameGui"); a scene without one gets none.
    static void ShowWindowOptions();
    static void ShowWindowGameMenu();
    // The game menu's or the options window's own active flag is set.
    static bool IsActiveWindowGameMenuOrOptions();
    static void ShowWindowConfirmQuitGame();
    static void ShowWindowConfirmExitApp();
    static void ShowWindowGameReconnect();
    static void HideWindowGameReconnect();
    static void ShowWindowTurnOnNet();
    static void ShowWindowConnecting();
    static void HideWindowConnecting();
    static void ShowWindowOnDiconnect();
    // The disconnected window whose button continues to the results scene.
    static void ShowWindowOnDiconnectGoToGameResults();
    static void HideWindowOnDiconnect();
};

} // namespace zv
