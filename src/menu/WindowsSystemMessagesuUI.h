#pragma once

#include <string>

#include "menu/Panel.h"

namespace zv {

// The single system message window; each call shows one of its prebuilt labels.
class WindowsSystemMessagesuUI : public Panel {
public:
    // The label on show ("SetupBlaster" ...), empty when none.
    std::string ShownLabel;
    // The mail field of the account-information label.
    std::string MailField;

    // The nick of the nick-confirmation label.
    std::string NickField;
    // A seasonal greeting is on screen: the window may not be closed by the flows that wait.
    bool IsNotClose = false;
    // The play button waits for the login to finish.
    bool IsWaitForLogin = false;

    void SetLabelIsBanned();
    void SetLabelIsCheater();
    void SetLabelTestEnd();
    void SetLabelOutDateVersion();
    void SetLabelCheckConnection();
    void SetLabelNotGoogleAccount();
    void SetLabelConnectingToServer();
    void SetLabelConfirmNick(const std::string& nick);
    void SetLabelNickExist();
    void SetLabelDuplicateAccount();
    void SetLabelEnterPassword();
    void SetLabelOkSendPassword();
    void SetLabelErrorSendPassword();
    void ShowLabelSocialAlreadyConnected();
    void SetChritsmas();
    void SetNewYear();
    // Hides every label.
    void DeactivateAllLabel();
    // The quit prompt is on show; the left and right bars stay out meanwhile.
    bool QuitPanelShown = false;
    void ShowQuitPanel();
    void SetLabelFreeNick();
    // Fills the mail field from the stored mail address.
    void SetLabelSendAccountInfo();
    void SetLabelSetupBlaster();
    // Shows the connecting label and starts the platform sign-in.
    void AutomaticLoginToSocialAccount();
    void HideThis();
};

} // namespace zv
