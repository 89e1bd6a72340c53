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

    void SetLabelIsBanned();
    void SetLabelFreeNick();
    // Fills the mail field from the stored mail address.
    void SetLabelSendAccountInfo();
    void SetLabelSetupBlaster();
    // Shows the connecting label and starts the platform sign-in.
    void AutomaticLoginToSocialAccount();
    void HideThis();
};

} // namespace zv
