#include "menu/AccountPanelController.h"

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace zv {

namespace {
struct State {
    engine::Ref<AccountPanelController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

AccountPanelController* AccountPanelController::Instance() { return state.instance.Get(); }

void AccountPanelController::Awake() { state.instance = this; }

void AccountPanelController::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void AccountPanelController::SetLabelCreateAccount() { ShownLabel = "CreateAccount"; }
void AccountPanelController::SetLabelIncorrectNick() { ShownLabel = "IncorrectNick"; }
void AccountPanelController::SetLabelWrongPassword() { ShownLabel = "WrongPassword"; }
void AccountPanelController::SetLabelNickExist() { ShownLabel = "NickExist"; }

void AccountPanelController::CloseAccountPanel() {
    ShownLabel.clear();
    SendEmailShown = false;
}

void AccountPanelController::ActivateBasicLoginInfoChange() { BasicLoginInfoShown = true; }
void AccountPanelController::SendEmail() { SendEmailShown = true; }
void AccountPanelController::PlayCashRegen() { ++CashRegenPlayed; }

void AccountPanelController::SetLoginInfoMenu() {
    ShownLabel.clear();
    SendEmailShown = false;
    ActivateBasicLoginInfoChange();
}

// The previous login it would restore is kept by the account panel's forms, which are not built yet.
void AccountPanelController::CorrectCloseAccountPanel() {}

} // namespace zv
