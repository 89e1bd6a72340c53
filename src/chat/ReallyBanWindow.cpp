/*
 * Shows a login in a confirmation window and, once confirmed, passes it to BanManagerController
 * for the report. The UserLogin text is the only place the login is kept between ShowWindow and
 * BanThisUser, so the window has to be filled before it is confirmed. Cancelling just hides it.
 */
#include "chat/ReallyBanWindow.h"

#include "chat/BanManagerController.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ReallyBanWindow> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

ReallyBanWindow* ReallyBanWindow::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    ReallyBanWindow* found = object ? object->GetComponent<ReallyBanWindow>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void ReallyBanWindow::Awake() { state.instance = this; }

void ReallyBanWindow::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void ReallyBanWindow::ShowWindow(const std::string& login) {
    if (UserLogin) UserLogin->SetText(StringUtils::Trim(login));
    if (Window) Window->SetActive(true);
}

void ReallyBanWindow::HideWindow() {
    if (Window) Window->SetActive(false);
}

void ReallyBanWindow::BanThisUser() {
    // The shown text is trimmed again, so a field that is missing or holds only spaces gives an
    // empty login and nothing is reported.
    const std::string login = UserLogin ? StringUtils::Trim(UserLogin->GetText()) : "";
    if (!login.empty()) BanUser(login);
    HideWindow();
}

void ReallyBanWindow::BanUser(const std::string& login) {
    if (BanManagerController* tool = BanManagerController::Instance()) tool->BanUser(login);
}

} // namespace zv
