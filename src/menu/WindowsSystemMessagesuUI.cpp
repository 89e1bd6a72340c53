#include "menu/WindowsSystemMessagesuUI.h"

#include "core/HVDebug.h"
#include "menu/MenuManager.h"
#include "platform/PlatformGamesServiceStandIn.h"
#include "platform/Preferences.h"

namespace zv {

void WindowsSystemMessagesuUI::SetLabelIsBanned() { ShownLabel = "IsBanned"; }
void WindowsSystemMessagesuUI::SetLabelIsCheater() { ShownLabel = "IsCheater"; }
void WindowsSystemMessagesuUI::SetLabelTestEnd() { ShownLabel = "TestEnd"; }
void WindowsSystemMessagesuUI::SetLabelOutDateVersion() { ShownLabel = "OutDateVersion"; }
void WindowsSystemMessagesuUI::SetLabelCheckConnection() { ShownLabel = "CheckConnection"; }
void WindowsSystemMessagesuUI::SetLabelNotGoogleAccount() { ShownLabel = "NotGoogleAccount"; }
void WindowsSystemMessagesuUI::SetLabelConnectingToServer() { ShownLabel = "ConnectingToServer"; }
void WindowsSystemMessagesuUI::SetLabelConfirmNick(const std::string& nick) {
    ShownLabel = "ConfirmNick";
    NickField = nick;
}
void WindowsSystemMessagesuUI::SetLabelNickExist() { ShownLabel = "NickExist"; }
void WindowsSystemMessagesuUI::SetLabelDuplicateAccount() { ShownLabel = "DuplicateAccount"; }
void WindowsSystemMessagesuUI::SetLabelEnterPassword() { ShownLabel = "EnterPassword"; }
void WindowsSystemMessagesuUI::SetLabelOkSendPassword() { ShownLabel = "OkSendPassword"; }
void WindowsSystemMessagesuUI::SetLabelErrorSendPassword() { ShownLabel = "ErrorSendPassword"; }
void WindowsSystemMessagesuUI::ShowLabelSocialAlreadyConnected() { ShownLabel = "SocialAlreadyConnected"; }
void WindowsSystemMessagesuUI::SetChritsmas() {
    IsNotClose = true;
    ShownLabel = "Christmas";
}
void WindowsSystemMessagesuUI::SetNewYear() {
    IsNotClose = true;
    ShownLabel = "NewYear";
}
void WindowsSystemMessagesuUI::DeactivateAllLabel() {
    ShownLabel.clear();
    NickField.clear();
    QuitPanelShown = false;
}
void WindowsSystemMessagesuUI::ShowQuitPanel() {
    DeactivateAllLabel();
    QuitPanelShown = true;
    ShownLabel = "QuitPanel";
}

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
    QuitPanelShown = false;
    if (MenuManager* menu = MenuManager::Instance()) menu->WindowSystemMEssageShown = false;
}

} // namespace zv
