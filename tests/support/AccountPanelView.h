#pragma once

#include <string>
#include <utility>

#include "engine/presentation/Audio.h"
#include "menu/AccountPanelController.h"

namespace zv::test {

// What the account panel shows, read from its scene objects the way a player sees them.
struct AccountPanelView {
    // The message label on show without its "label" prefix ("WrongPassword"), empty when none;
    // "several" when more than one shows, which the panel never allows.
    static std::string ShownLabel(const AccountPanelController& p = *AccountPanelController::Instance()) {
        using P = AccountPanelController;
        const std::pair<P::ObjectRef P::*, const char*> labels[] = {
            {&P::labelNickExist, "NickExist"},
            {&P::labelIncorrectNick, "IncorrectNick"},
            {&P::labelUnsafePassword, "UnsafePassword"},
            {&P::labelIncorrectMail, "IncorrectMail"},
            {&P::labelWrongPassword, "WrongPassword"},
            {&P::labelCreateAccount, "CreateAccount"},
            {&P::labelSendLoginInfo, "SendLoginInfo"},
            {&P::labelGPlusInactive, "GPlusInactive"},
            {&P::labelConnectingToSocial, "ConnectingToSocial"},
            {&P::labelConnectedGPlus, "ConnectedGPlus"},
            {&P::labelConnectedGC, "ConnectedGC"},
            {&P::labelConnectedFB, "ConnectedFB"},
        };
        std::string shown;
        for (const auto& [field, name] : labels) {
            const auto& ref = p.*field;
            if (!ref || !ref->ActiveInHierarchy()) continue;
            if (!shown.empty()) return "several";
            shown = name;
        }
        return shown;
    }
    static bool Shown(const AccountPanelController::ObjectRef& obj) { return obj && obj->ActiveInHierarchy(); }
    // The basic login-info view: the change buttons, the sign-in buttons and the account label.
    static bool BasicViewShown(const AccountPanelController& p = *AccountPanelController::Instance()) {
        return Shown(p.buttonsAccountChange) && Shown(p.labelButtonsConnectVia) && Shown(p.labelConnectedAs);
    }
    // The offer to mail the changed login data.
    static bool SendEmailShown(const AccountPanelController& p = *AccountPanelController::Instance()) {
        return Shown(p.emailChange) && Shown(p.labelSendLoginInfo);
    }
    static int CashSoundsPlayed(const AccountPanelController& p = *AccountPanelController::Instance()) {
        return p.aSource ? p.aSource->PlayCount() : 0;
    }
};

} // namespace zv::test
