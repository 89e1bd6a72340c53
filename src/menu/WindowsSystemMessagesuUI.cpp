#include "menu/WindowsSystemMessagesuUI.h"

#include "core/HVDebug.h"
#include "menu/MenuManager.h"
#include "platform/PlatformGamesServiceStandIn.h"
#include "platform/Preferences.h"

namespace zv {

void WindowsSystemMessagesuUI::SetLabelIsBanned() { ShownLabel = "IsBanned"; }

void WindowsSystemMessagesuUI::SetLabelFreeNick() { ShownLabel = "FreeNick"; }

void WindowsSystemMessagesuUI::SetLabelSendAccountInfo() {
    ShownLabel = "SendAccountInfo";
    MailField = platform::Preferences::GetString("mail", "");
}

void WindowsSystemMessagesuUI::SetLabelSetupBlaster() { ShownLabel = "SetupBlaster"; }

void WindowsSystemMessagesuUI::AutomaticLoginToSocialAccount() {
    ShownLabel = "ConnectingSocial";
    // What a successful sign-in does to the account comes with the account panel.
    platform::PlatformGamesServiceStandIn::Authenticate(
        [](bool success) { HVDebug::Log("Automatic social sign-in", success); });
}

void WindowsSystemMessagesuUI::HideThis() {
    Hide();
    ShownLabel.clear();
    if (MenuManager* menu = MenuManager::Instance()) menu->WindowSystemMEssageShown = false;
}

} // namespace zv
