/*
 * Holds one message's author and text for display and opens the ban window for that author's
 * login.
 */
#include "chat/BanMessageController.h"

#include "chat/ReallyBanWindow.h"
#include "core/StringUtils.h"

namespace zv {

void BanMessageController::SetInfo(const std::string& nick, const std::string& login, const std::string& content) {
    // The raw texts are kept here; only the labels get the neutralised form.
    UserNick = nick;
    OnlyLogin = login;
    UserContent = content;
    if (UserName) UserName->SetText(StringUtils::NeutralizeMarkup(nick));
    if (Content) Content->SetText(StringUtils::NeutralizeMarkup(content));
}

void BanMessageController::BanUser() {
    if (ReallyBanWindow* window = ReallyBanWindow::Instance()) window->ShowWindow(OnlyLogin);
}

} // namespace zv
