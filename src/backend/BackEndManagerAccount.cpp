// Account changes of a signed-in player: password, mail and nick, the forgotten-password mail.

#include "backend/BackEndManager.h"

#include "backend/BackEndManagerInternal.h"
#include "core/HVDebug.h"
#include "garage/TouchGestTarget.h"
#include "menu/AccountPanelController.h"
#include "menu/MenuManager.h"
#include "menu/PlayerNameController.h"
#include "menu/TopPanelController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"

namespace zv {

using namespace backend_detail;

// The public entry points do no work of their own: each builds the routine and hands it to
// StartRoutine. The caller gets no result; the outcome shows later in the stored values and on
// whatever panels exist when the reply comes.
void BackEndManager::ChangePassword(const std::string& newPassword) { StartRoutine(PostChangePassword(newPassword)); }
void BackEndManager::ChangeEmail(const std::string& newMail) { StartRoutine(PostChangeEmail(newMail)); }
void BackEndManager::ChangeNick(const std::string& newNick) { StartRoutine(PostChangeNick(newNick, false)); }
void BackEndManager::ChangeNickFirst(const std::string& newNick) { StartRoutine(PostChangeNick(newNick, true)); }
void BackEndManager::ForgotPassword(const std::string& nick, const std::string& mail) {
    StartRoutine(PostForgotPassword(nick, mail));
}

// The text is taken by value because the coroutine is suspended at the wait, by which time the
// caller's string may be gone. The same holds for the other Post routines here.
engine::Routine BackEndManager::PostChangePassword(std::string newPassword) {
    // The account cipher is still keyed by the old password: the new one travels under it.
    Encryptor cipher = AccountCryptor();
    std::string nick = StoredNick();
    PostParams p;
    p.Add("nick", nick);
    p.Add("acty", "0");
    p.Add("mail", cipher.Encrypt(StoredMail()));
    p.Add("npsw", cipher.Encrypt(newPassword));
    p.Add("nickcrypt", cipher.Encrypt(nick));
    p.Add("ver", kVersion);
    Log("change password");
    auto request = Send(BuildBackendUrl("ChangePassword.php"), p);
    co_await engine::Wait(request);
    if (request->HasError()) {
        LogError("ChangePassword.php error:" + request->Error());
        co_return;
    }
    // A reply other than "OK" leaves the stored password as it was, so the next request is still
    // enciphered under the password the server knows.
    if (ReplyText(*request) != "OK") co_return;
    // Written only after the server's "OK". Storing it earlier would leave the device with a
    // password the server does not hold whenever the request fails or is refused.
    DaoManagerEncrypted().WriteString("psw", newPassword);
    if (AccountPanelController* panel = AccountPanelController::Instance()) panel->SendEmail();
}

// Sends the stored mail as "mail" and the wanted one as "nmail", both under the account key.
// Nothing local changes until the reply is "OK".
engine::Routine BackEndManager::PostChangeEmail(std::string newMail) {
    Encryptor cipher = AccountCryptor();
    std::string nick = StoredNick();
    PostParams p;
    p.Add("nick", nick);
    p.Add("acty", "0");
    p.Add("mail", cipher.Encrypt(StoredMail()));
    p.Add("nmail", cipher.Encrypt(newMail));
    p.Add("ver", kVersion);
    p.Add("nickcr", cipher.Encrypt(nick));
    Log("change mail" + newMail);
    auto request = Send(BuildBackendUrl("ChangeEmail.php"), p);
    co_await engine::Wait(request);
    if (request->HasError()) {
        LogError("ChangeEmail.php error:" + request->Error());
        co_return;
    }
    // The server receives the mail as typed, while the stored copy goes through LowerText. Code
    // that compares against the stored mail has to allow for that.
    if (ReplyText(*request) == "OK") platform::Preferences::SetString("mail", LowerText(newMail));
}

// Serves both nick changes. With isFree the server is told "free" = "1", no coins are taken and
// the answer appears in the system message window; without it the price is taken and the account
// panel shows the answer.
engine::Routine BackEndManager::PostChangeNick(std::string newNick, bool isFree) {
    Encryptor cipher = AccountCryptor();
    std::string nick = StoredNick();
    PostParams p;
    p.Add("nick", nick);
    p.Add("acty", "0");
    p.Add("mail", cipher.Encrypt(StoredMail()));
    p.Add("nnick", cipher.Encrypt(newNick));
    p.Add("nickcrypt", cipher.Encrypt(nick));
    p.Add("ver", kVersion);
    // This is the balance before the price is taken; the deduction happens further down, after the
    // reply.
    p.Add("coins", std::to_string(PropertiesManager::Coins()));
    p.Add("free", isFree ? "1" : "0");
    auto request = Send(BuildBackendUrl("ChangeNick.php"), p);
    co_await engine::Wait(request);
    if (request->HasError()) {
        LogError("ChangeNick nick: " + request->Text());
        co_return;
    }
    // Looked up after the wait, not before it: menu and panel may have appeared or gone while the
    // request was under way, and either may be null.
    MenuManager* menu = MenuManager::Instance();
    AccountPanelController* panel = AccountPanelController::Instance();
    // Whatever the server says other than "OK" is shown as a nick that already exists, and the
    // routine ends before nick, flag or coins are touched.
    if (ReplyText(*request) != "OK") {
        if (menu) menu->PlayAudioClick();
        if (isFree) {
            if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) {
                window->previousPanel = TouchGestTarget::none;
                window->SetLabelNickExist();
            }
        } else if (panel) {
            panel->SetLabelNickExist();
        }
        co_return;
    }
    // The price is taken only now, after the server's "OK", with the new nick.
    AsOneChange([&] {
        // Set after a paid change as well as after the free one.
        PropertiesManager::IsFreeNickChange(true);
        platform::Preferences::SetString("pnkn", newNick);
        PropertiesManager::PlayerName(newNick);
        // Reads the balance again instead of using the figure sent above, so coins won or spent
        // during the request are kept. If the price were 100 and the balance had gone from 500 to
        // 550 meanwhile, 450 would remain.
        if (!isFree) PropertiesManager::Coins(PropertiesManager::Coins() - NickChangePrice);
    });
    if (isFree) {
        if (menu) menu->PlayAudioClick();
        if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) {
            window->previousPanel = TouchGestTarget::none;
            window->HideThis();
        }
    } else if (panel) {
        panel->PlayCashRegen();
    }
    if (TopPanelController* top = TopPanelController::Instance()) top->RefreshTopMenu();
    if (PlayerNameController* name = PlayerNameController::Instance()) name->SetPlayerName(newNick);
    if (panel) panel->SendEmail();
}

engine::Routine BackEndManager::PostForgotPassword(std::string nick, std::string mail) {
    if (mail.empty()) LogError("mail is null");
    PostParams p;
    p.Add("ni", nick);
    p.Add("mail", Encryptor(mail).Encrypt(mail));
    p.Add("ver", kVersion);
    Log("forgot password mail=" + mail + " nick=" + nick);
    auto request = Send(BuildBackendUrl("ForgotPassword.php"), p);
    co_await engine::Wait(request);
    // Opened before the error check because a failed request needs the window too, for its
    // connection label. It may be null, so both paths test it.
    WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage();
    if (request->HasError()) {
        LogError("ForgotPassword.php error:" + request->Error());
        if (window) window->SetLabelCheckConnection();
        co_return;
    }
    std::string reply = ReplyText(*request);
    Log("Forgot password: " + reply);
    if (!window) co_return;
    if (reply == "OK")
        window->SetLabelOkSendPassword();
    else
        window->SetLabelErrorSendPassword();
}

} // namespace zv
