#pragma once

#include <string>

#include "engine/Component.h"

namespace zv {

// The account panel of the main menu (login details, password, mail and nick forms). The sign-in
// replies reach it through these operations; its forms and views come with the account panel.
class AccountPanelController : public engine::Component {
public:
    static constexpr const char* ObjectName = "AccountPanel";

    // The registered component, or none.
    static AccountPanelController* Instance();

    // A clearing of the stored account is pending.
    bool IsClearAccount = false;
    // The label on show ("WrongPassword" ...), empty when none.
    std::string ShownLabel;
    bool BasicLoginInfoShown = false;
    // The panel for mailing the login info is on show.
    bool SendEmailShown = false;
    int CashRegenPlayed = 0;

    void Awake() override;
    void OnDestroy() override;

    void SetLabelCreateAccount();
    void SetLabelIncorrectNick();
    void SetLabelWrongPassword();
    void SetLabelNickExist();
    // Back to the info view: no label, no form.
    void CloseAccountPanel();
    void ActivateBasicLoginInfoChange();
    void SendEmail();
    void PlayCashRegen();
    // The panel's home view, shown whenever the account or the options panel opens.
    void SetLoginInfoMenu();
    // The panel is closing: an unfinished change of login is given up.
    void CorrectCloseAccountPanel();
};

} // namespace zv
