// Sign-in and account creation: the start-up login, the nick search and registration of a new
// account, the login replies and the sign-in sequence, the nick checks and the social links.

#include "backend/BackEndManager.h"

#include <algorithm>

#include "backend/BackEndManagerInternal.h"
#include "backend/GamePropertiesManager.h"
#include "chat/VulgarWordList.h"
#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "core/RegexUtils.h"
#include "core/StringUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "garage/TankUpgrades.h"
#include "menu/AccountPanelController.h"
#include "menu/EraSelectorController.h"
#include "menu/MenuManager.h"
#include "menu/TapPointerController.h"
#include "menu/WaitingController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "netmatch/GameNetwork.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserManager.h"
#include "profile/UserName.h"
#include "profile/UserSettings.h"
#include "startup/ServerTestCtrl.h"

namespace zv {

using namespace backend_detail;

namespace {

constexpr int kPasswordLength = 12;
// The nick search never floods the server: failed rounds back off from 1 s to 30 s, and a run of
// taken nicks pauses after this many.
constexpr float kFirstNickPause = 1.0f;
// Starting from 1 s and doubling, the pauses after failures in a row are 1, 2, 4, 8, 16 and then
// 30 s, since 32 is cut to this limit.
constexpr float kLongestNickPause = 30.0f;
constexpr int kTakenNicksBeforePause = 10;

// File-wide state that lives as long as the process, apart from the reset hook below.
struct State {
    bool isAutomaticLinkToSocial = false;
};
State state;
// The initialiser runs the hook registration during static initialisation; the comma expression
// then yields true just to give the constant a value. The hook puts state back to its defaults, so
// an engine reset allows the automatic link again.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void DeactivateWaiting() {
    if (WaitingController* waiting = WaitingController::Instance()) waiting->DeactivateWaiting();
}

// Not a plain getter: each call asks for the message window to be shown. The result may be null,
// which is why the callers check it before they set a label.
WindowsSystemMessagesuUI* SystemMessage() { return WindowManager::ShowWindowSystemMessage(); }

// The start-up picture still covers the menu: the main menu is starting.
bool IsStartUpPictureUp() {
    EraSelectorController* era = EraSelectorController::Instance();
    engine::SceneObject* picture = era ? era->BackgroundPicStartingUp.Get() : nullptr;
    // ActiveInHierarchy also takes the parents into account, so a picture under a switched-off
    // parent counts as gone.
    return picture && picture->ActiveInHierarchy();
}

void ResetClearAccount() {
    if (AccountPanelController* panel = AccountPanelController::Instance()) panel->IsClearAccount = false;
}

// The login reply as it may be logged: an account hand-over carries the password as its third part.
std::string LoggableLoginReply(const std::string& raw) {
    // The text is trimmed before it is split, so white space in front cannot hide the INFO word
    // and let the password through to the log. Replies that do not begin with INFO are returned
    // unchanged.
    std::vector<std::string> parts = StringUtils::Split(StringUtils::Trim(raw), " ");
    if (parts.empty() || parts[0] != "INFO") return raw;
    std::string line = parts[0];
    // Index 2 is the password and is left out: "INFO Nick pass mail" becomes "INFO Nick mail". The
    // order of the parts must stay the one HandleLoginReply reads.
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (i != 2) line += " " + parts[i];
    return line;
}

} // namespace

bool BackEndManager::IsAutomaticLinkToSocial() { return state.isAutomaticLinkToSocial; }

// ---- start-up and login entries

void BackEndManager::IsMigrated(bool isFirstStartEver) {
    // A first start has no account to sign in with, so one is created; a later start signs in with
    // the stored nick, password and mail.
    if (isFirstStartEver)
        CreateAccountWithoutPanel();
    else
        LoginWithPassword();
}

void BackEndManager::IsMigratedDelayedSec(bool isFirstStartEver, float seconds) {
    StartRoutine(StartIsMigratedDelayed(isFirstStartEver, seconds));
}

engine::Routine BackEndManager::StartIsMigratedDelayed(bool isFirstStartEver, float seconds) {
    co_await engine::WaitSeconds(seconds);
    IsMigrated(isFirstStartEver);
}

void BackEndManager::LoginWithPassword() { LoginWithPassword(StoredNick(), StoredPassword(), StoredMail()); }

void BackEndManager::LoginWithPassword(const std::string& nick, const std::string& password, const std::string& mail) {
    // Nothing is sent while the player is already signed in. The 0 and the empty id passed below
    // mark a login by nick and password, without a social account.
    if (UserAccount::Instance().IsLogin()) return;
    StartRoutine(PostLogIn(nick, password, LowerText(mail), 0, ""));
}

// Stores the credentials first and sends them afterwards. PostLogIn enciphers through
// AccountCryptor(), which is handed no password, so the stored one has to be in place before that
// routine runs.
void BackEndManager::LogIn(const std::string& nick, const std::string& password, const std::string& mail,
                           int accountType, const std::string& googleId, bool isFirstStartEver) {
    AsOneChange([&] {
        DaoManagerEncrypted().WriteString("psw", password);
        platform::Preferences::SetString("mail", LowerText(mail));
        platform::Preferences::SetString("pnkn", nick);
        PropertiesManager::PlayerName(nick);
        PropertiesManager::SocialAccountId(googleId);
    });
    if (isFirstStartEver) {
        CreateAccountWithoutPanel();
        return;
    }
    if (UserAccount::Instance().IsLogin()) return;
    StartRoutine(PostLogIn(nick, password, mail, accountType, googleId));
}

void BackEndManager::LoginAfterCreate(const std::string& nick, const std::string& password, const std::string& mail,
                                      int accountType, const std::string& googleId) {
    // Left out during a change of user, because the local profile is replaced only later, in
    // SignInSequence.
    if (!IsChangeUser) StartRoutine(PostUserInfo());
    LogIn(nick, password, mail, accountType, googleId, false);
}

// ---- account creation

void BackEndManager::SetStartProgress() {
    // Gives a profile its starting vehicle and coins. The coins are set after the purchase, so the
    // balance ends at kStartCoins whatever the purchase did to it. Callers that wipe the
    // preferences must call this after the wipe.
    AsOneChange([] {
        TankUpgrades(kStarterVehicle).PurchaseTank();
        UserManager::Coins(kStartCoins);
        UserSettings::SaveStartingValue();
    });
}

void BackEndManager::CreateAccountWithoutPanel() {
    // The wipe would take the first-start grant with it: a new account gets the starting progress
    // after it, so it begins with what a new profile is promised.
    AsOneChange([this] {
        platform::Preferences::DeleteAll();
        // The cache has to be dropped together with the preferences, or values from the old
        // profile would still be served after the wipe. ApplicationStarted is written after both,
        // since the wipe would remove it.
        PropertiesManager::ResetCache();
        PropertiesManager::ApplicationStarted(1);
        SetStartProgress();
    });
    // The account itself is not created yet. This starts the search for a free nick, and
    // PostGetNewNick calls the overload with a nick once the server reports one.
    StartRoutine(PostGetNewNick(UserName().CreateNickName()));
}

void BackEndManager::CreateAccountWithoutPanel(const std::string& nick) {
    // The player never typed this password, so the stored copy written below is what later logins
    // depend on. It is saved before the request goes out.
    std::string password = StringUtils::RandomPassword(kPasswordLength);
    AsOneChange([&] {
        PropertiesManager::PlayerName(nick);
        DaoManagerEncrypted().WriteString("psw", password);
        platform::Preferences::SetString("mail", "");
        platform::Preferences::SetString("pnkn", nick);
    });
    // The wipe in the overload without a nick removes "SocialId", so after it the type is 0 unless
    // something has stored it again.
    StartRoutine(PostCreateAccount(nick, password, "", platform::Preferences::GetInt("SocialId", 0),
                                   PropertiesManager::SocialAccountId()));
}

void BackEndManager::CreateAccount(const std::string& nick, const std::string& password) {
    StartRoutine(PostCreateAccount(nick, password, "", 0, ""));
}

// Decides when the next nick is tried. failed means the server gave no usable answer; otherwise
// the nick was taken. A failure doubles the pause, a taken nick normally leads straight to the
// next try.
void BackEndManager::NextNickRound(bool failed) {
    if (failed) {
        nickSearchPause_ = nickSearchPause_ <= 0 ? kFirstNickPause : std::min(kLongestNickPause, nickSearchPause_ * 2);
        nickTakenInARow_ = 0;
    } else {
        nickSearchPause_ = 0;
        // Nine taken nicks in a row are followed by immediate retries; the tenth sets a pause of 1
        // s and starts the count again. A failure right after that pause continues from it and
        // waits 2 s, while another taken nick clears it.
        if (++nickTakenInARow_ >= kTakenNicksBeforePause) {
            nickTakenInARow_ = 0;
            nickSearchPause_ = kFirstNickPause;
        }
    }
    if (nickSearchPause_ <= 0) {
        // Each round is a new routine with a newly made nick, so the same name is not simply sent
        // again.
        StartRoutine(PostGetNewNick(UserName().CreateNickName()));
        return;
    }
    Log("Nick search waits " + std::to_string(static_cast<int>(nickSearchPause_)) + " s");
    StartRoutine(NextNickRoundAfter(nickSearchPause_));
}

// A later round only asks with a new nick: the profile was started afresh once, and what the
// player chose meanwhile (the voice, the options) stays.
engine::Routine BackEndManager::NextNickRoundAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    StartRoutine(PostGetNewNick(UserName().CreateNickName()));
}

engine::Routine BackEndManager::PostGetNewNick(std::string nick) {
    PostParams p;
    p.Add("nick", nick);
    Log("Get new nick: " + nick);
    auto request = Send(BuildBackendUrl("IsExistNick.php"), p);
    co_await engine::Wait(request);
    LogErrorIfAny(*request);
    if (request->HasError()) {
        LogError("IsExistNick.php error:" + request->Error());
        NextNickRound(true);
        co_return;
    }
    std::string reply = ReplyText(*request);
    Log("IsExistNick results.text: " + request->Text());
    // FALSE means the nick does not exist yet, so the search is over. Both counters go back to
    // zero, and a later search starts without an inherited pause.
    if (reply == "FALSE") {
        nickSearchPause_ = 0;
        nickTakenInARow_ = 0;
        if (ServerTestCtrl* tester = ServerTestCtrl::Instance()) tester->LoginResult(reply);
        CreateAccountWithoutPanel(nick);
    } else if (reply == "TRUE") {
        NextNickRound(false);
    } else {
        Log("default case from IsExistNick.php - results.text: " + request->Text());
        // An unknown answer is handled like a failed request, so it waits before the next try and
        // does not repeat at full speed.
        NextNickRound(true);
    }
}

// Registers the account and, on TRUE, goes straight on to sign it in through LoginAfterCreate. A
// connection error only shows a label; this routine does not try again by itself.
engine::Routine BackEndManager::PostCreateAccount(std::string nick, std::string password, std::string mail,
                                                  int accountType, std::string googleId) {
    PostParams p;
    p.Add("ni", nick);
    p.Add("psw", password);
    p.Add("mail", mail);
    p.Add("acty", std::to_string(accountType));
    p.Add("goid", googleId);
    p.Add("ver", kVersion);
    p.Add("sNick", platform::Preferences::GetString("sNick", "not name"));
    Log("create account" + nick + "  " + mail);
    auto request = Send(BuildBackendUrl("CreateAccount.php"), p);
    co_await engine::Wait(request);
    LogErrorIfAny(*request);
    if (request->HasError()) {
        LogError("CreateAccount.php error:" + request->Error());
        if (WindowsSystemMessagesuUI* window = SystemMessage()) window->SetLabelCheckConnection();
        co_return;
    }
    std::string reply = ReplyText(*request);
    if (reply == "TRUE") {
        LoginAfterCreate(nick, password, mail, 0, "");
    } else if (reply == "CHEATEND") {
        if (WindowsSystemMessagesuUI* window = SystemMessage()) window->SetLabelIsBanned();
    } else {
        Log("post create account " + request->Text());
    }
}

// ---- login

engine::Routine BackEndManager::PostLogIn(std::string nick, std::string password, std::string mail, int accountType,
                                          std::string googleId) {
    // The waiting display goes up before the request and is taken down on the error path or while
    // the reply is handled. A NOT NICK that leads to a new account leaves it up, and the login
    // that follows that creation takes it down.
    if (WaitingController* waiting = WaitingController::Instance()) waiting->ActivateWaiting();
    // Runs beside the login and is not waited for, so the properties may arrive before or after
    // the login reply. IsChangeUser is read now, before SignInSequence clears it.
    StartRoutine(GetGameProperties(!IsChangeUser));
    Log("LogIn nick=" + nick + " mail=" + mail + " accountType=" + std::to_string(accountType) +
        " socialId=" + googleId);
    // The password itself never travels: the server checks it through the nick enciphered under it.
    Encryptor cipher = AccountCryptor();
    PostParams p;
    p.Add("acty", std::to_string(accountType));
    p.Add("sid", googleId);
    p.Add("ni", nick);
    p.Add("ver", kVersion);
    p.Add("mail", cipher.Encrypt(mail));
    p.Add("nickcrypt", cipher.Encrypt(nick));
    p.Add("sys", cipher.Encrypt(engine::SystemInfo::OperatingSystem()));
    p.Add("des", cipher.Encrypt(engine::SystemInfo::DeviceModel()));
    p.Add("gpu", cipher.Encrypt(engine::SystemInfo::GraphicsDeviceName() + " Memory:" +
                                std::to_string(engine::SystemInfo::GraphicsMemorySize())));
    auto request = Send(BuildBackendUrl("LogIn.php"), p);
    co_await engine::Wait(request);
    LogErrorIfAny(*request);
    if (request->HasError()) {
        LogError("LogIn.php error:" + request->Error());
        DeactivateWaiting();
        if (WindowsSystemMessagesuUI* window = SystemMessage()) window->SetLabelCheckConnection();
        co_return;
    }
    // The raw reply must not be logged directly, because an INFO answer contains the password.
    Log("LogIn results.text: " + LoggableLoginReply(request->Text()));
    HandleLoginReply(ReplyText(*request), nick, password, mail, accountType, googleId);
}

// Turns the one-word answers of the login page into account state and messages. The words are
// compared exactly, so "CHEATER" and "CHEATEREND" are separate cases. The INFO hand-over has
// several parts and is examined last, after no single word has matched.
void BackEndManager::HandleLoginReply(const std::string& reply, const std::string& nick, const std::string& password,
                                      const std::string& mail, int accountType, const std::string& googleId) {
    (void)password;
    (void)mail;
    UserAccount& account = UserAccount::Instance();
    if (reply == "OK") {
        SignInSequence(nick);
    } else if (reply == "NOT NICK") {
        // An unknown nick has three outcomes. During start-up, or with no stored password, a new
        // account is made, which wipes the local profile. Otherwise the stored account is left
        // alone and the account panel offers the next step.
        if (IsStartUpPictureUp()) {
            Log("login return NOT NICK start App- CreateAccountWithoutPanel()");
            CreateAccountWithoutPanel();
        } else if (StoredPassword().empty()) {
            Log("login return NOT NICK - CreateAccountWithoutPanel()");
            CreateAccountWithoutPanel();
        } else {
            Log("login return NOT NICK for the nick " + nick);
            DeactivateWaiting();
            if (AccountPanelController* panel = AccountPanelController::Instance()) {
                VulgarWordList* words = VulgarWordList::Instance();
                // Creating an account is offered only for a nick that has the valid form and
                // passes the word list. If the word list is not loaded, the form alone decides.
                if (RegexUtils::IsValidCapitalNick(nick) && (!words || words->GetCheckedSentence(nick)))
                    panel->SetLabelCreateAccount();
                else
                    panel->SetLabelIncorrectNick();
            }
        }
    } else if (reply == "WRONG PASSWORD") {
        // At start-up as in the menu the stored account stays: a refused password is asked again,
        // never answered by replacing the player's profile with a fresh one.
        Log("Enter password :" + std::to_string(NumberEnterPassword));
        DeactivateWaiting();
        if (AccountPanelController* panel = AccountPanelController::Instance()) panel->SetLabelWrongPassword();
    } else if (reply == "NOTGOOGLE") {
        DeactivateWaiting();
        if (WindowsSystemMessagesuUI* window = SystemMessage()) window->SetLabelNotGoogleAccount();
    } else if (reply == "CHEATER") {
        ResetClearAccount();
        // A message that is already open is cleared and hidden first, so its label does not stand
        // beside the one set below.
        if (WindowsSystemMessagesuUI* open = WindowManager::GetWindowSystemMessage()) {
            open->DeactivateAllLabel();
            open->Hide();
        }
        WindowsSystemMessagesuUI* window = SystemMessage();
        DeactivateWaiting();
        if (window) window->SetLabelIsCheater();
        account.SignInAsGuest();
        // Written after SignInAsGuest(), so this state is the one that remains whatever that call
        // sets. SignInSequence keeps the same order.
        account.loginState = LoginState::Cheater;
    } else if (reply == "TESTEND") {
        ResetClearAccount();
        WindowsSystemMessagesuUI* window = SystemMessage();
        DeactivateWaiting();
        if (window) window->SetLabelTestClosed();
        // Unlike CHEATER, this case does not sign in as a guest; it closes the login with a state
        // of its own.
        account.loginState = LoginState::TestEnd;
    } else if (reply == "CHEATEREND") {
        ResetClearAccount();
        WindowsSystemMessagesuUI* window = SystemMessage();
        DeactivateWaiting();
        if (window) window->SetLabelIsBanned();
        if (MenuManager* menu = MenuManager::Instance()) menu->SetAsBan();
        account.loginState = LoginState::CheaterEnd;
    } else if (reply == "VERSION") {
        ResetClearAccount();
        WindowsSystemMessagesuUI* window = SystemMessage();
        DeactivateWaiting();
        if (window) window->SetLabelOutDateVersion();
        account.loginState = LoginState::VersionEnd;
    } else {
        std::vector<std::string> parts = StringUtils::Split(reply, " ");
        // Accepts "INFO nick password" with an optional mail as the fourth part. The split is by
        // spaces, so a part with a space inside would change the count, and any other count is
        // logged as an unknown reply.
        if ((parts.size() == 3 || parts.size() == 4) && parts[0] == "INFO") {
            // The server hands over the account bound to the social sign-in.
            AsOneChange([&] {
                // The wipe comes first because everything after it is written into the same store.
                // The account type and social id are taken from the parameters, so they survive
                // it.
                platform::Preferences::DeleteAll();
                PropertiesManager::ResetCache();
                platform::Preferences::SetInt("SocialId", accountType);
                UserSettings::SocialAccountId(googleId);
                platform::Preferences::SetString("pnkn", parts[1]);
                DaoManagerEncrypted().WriteString("psw", parts[2]);
                if (parts.size() == 4) platform::Preferences::SetString("mail", parts[3]);
                PropertiesManager::PlayerName(parts[1]);
            });
            // Signs in again with the account just stored. This request carries a nick, where the
            // one that led here may have had only the social id.
            StartRoutine(PostLogIn(StoredNick(), StoredPassword(), platform::Preferences::GetString("mail", ""),
                                   platform::Preferences::GetInt("SocialId", 0), PropertiesManager::SocialAccountId()));
        } else {
            Log("LogIn: unknown reply");
        }
        DeactivateWaiting();
    }
}

// Completes a successful login: network identity, an optional change of profile, then menu and
// account state. The order matters, since the profile must be replaced before the state says Login
// and the clan lists may be loaded.
void BackEndManager::SignInSequence(const std::string& nick) {
    // Gives the network layer the same proof the backend gets: the plain nick and the nick
    // enciphered with the account's key. It has to be set again at each login because both depend
    // on the account.
    GameNetwork::SetCustomAuthValues({{"ver1", kVersion}, {"user1", nick}, {"crc1", AccountCryptor().Encrypt(nick)}});
    StartRoutine(PostGetLastVersion());
    ResetClearAccount();
    NumberEnterPassword = 0;
    if (IsChangeUser) {
        // Cleared at once, so the replacement below is done a single time per change of user.
        IsChangeUser = false;
        // The four values are copied out before the wipe, which would delete them. A credential
        // added to the account later must be saved here and written back below, or a change of
        // user loses it.
        const std::string socialId = PropertiesManager::SocialAccountId();
        const std::string storedNick = StoredNick();
        const std::string storedPassword = StoredPassword();
        const std::string storedMail = platform::Preferences::GetString("mail", "");
        // Only the new account's credentials survive the change; its progress comes from its backup.
        AsOneChange([&] {
            platform::Preferences::DeleteAll();
            PropertiesManager::ResetCache();
            platform::Preferences::SetString("pnkn", storedNick);
            DaoManagerEncrypted().WriteString("psw", storedPassword);
            platform::Preferences::SetString("mail", storedMail);
            PropertiesManager::PlayerName(storedNick);
            PropertiesManager::SocialAccountId(socialId);
            // After the wipe and the credentials, as in CreateAccountWithoutPanel; run earlier,
            // the starting vehicle and coins would be deleted with the old profile.
            SetStartProgress();
        });
        GamePropertiesManager::RestorePrevious();
        GameNetwork::PlayerName(storedNick);
    }
    if (AccountPanelController* panel = AccountPanelController::Instance()) panel->CloseAccountPanel();
    UserAccount& account = UserAccount::Instance();
    account.SignInAsGuest();
    MenuManager* menu = MenuManager::Instance();
    AccountPanelController* panel = AccountPanelController::Instance();
    // Asked after CloseAccountPanel(), so the login details are refreshed only if the menu still
    // reports the panel as the one shown.
    if (menu && panel && menu->IsPanelShowNow(AccountPanelController::ObjectName)) panel->ActivateBasicLoginInfoChange();
    account.loginState = LoginState::Login;
    // Both clan lists may be requested again after a login.
    CanGetClanListWar = true;
    CanGetClanListClans = true;
    if (TapPointerController* pointers = TapPointerController::Instance()) pointers->ShowTapPointer();
    DeactivateWaiting();
}

void BackEndManager::SignedInSucceeded() {
    AppManager::OnLoggedIn();
    if (MenuManager* menu = MenuManager::Instance()) menu->RefreshScreen();
}

// ---- nick checks

void BackEndManager::ShowConfirmNick(const std::string& nick, const std::string& mail, int accountType) {
    // A new nick check starts the count of password prompts from zero.
    NumberEnterPassword = 0;
    StartRoutine(PostIsExistNick(nick, mail, accountType));
}

void BackEndManager::CreateNewAccount(const std::string& nick, const std::string& password, const std::string& mail,
                                      int accountType, const std::string& googleId) {
    StartRoutine(PostIsExistNick(nick, password, mail, accountType, googleId));
}

// The overload without a password only asks and informs: it shows a label for the answer and
// starts neither a login nor an account. The overload with a password acts on the reply.
engine::Routine BackEndManager::PostIsExistNick(std::string nick, std::string mail, int accountType) {
    // Shown before the wait; the label for the result takes its place when the answer arrives.
    if (WindowsSystemMessagesuUI* window = SystemMessage()) window->SetLabelConnectingToServer();
    PostParams p;
    p.Add("nick", nick);
    p.Add("mail", mail);
    p.Add("acty", std::to_string(accountType));
    p.Add("ver", kVersion);
    auto request = Send(BuildBackendUrl("IsExistNick.php"), p);
    co_await engine::Wait(request);
    if (request->HasError()) {
        LogError("IsExistNick.php error:" + request->Error());
        if (WindowsSystemMessagesuUI* window = SystemMessage()) window->SetLabelCheckConnection();
        co_return;
    }
    std::string reply = ReplyText(*request);
    Log("IsExistNick results.text: " + request->Text());
    WindowsSystemMessagesuUI* window = SystemMessage();
    if (reply == "PASSWORD") {
        Log("PASSWORD->panelLoginNBE.Login()");
    } else if (reply == "MAIL") {
        if (window) window->SetLabelDuplicateAccount();
    } else if (reply == "FALSE") {
        if (window) window->SetLabelConfirmNick(nick);
    } else if (reply == "TRUE") {
        if (window) window->SetLabelNickExist();
    } else {
        LogError("IsExistNick: Ooops, neco je spatne. TODO pokryj results.text: " + request->Text());
    }
}

// Checks the nick and carries on with what the reply calls for: login, creation or a message. The
// parameters are values, not references, because they are used again after the wait.
engine::Routine BackEndManager::PostIsExistNick(std::string nick, std::string password, std::string mail,
                                                int accountType, std::string googleId) {
    PostParams p;
    p.Add("nick", nick);
    p.Add("mail", mail);
    p.Add("acty", std::to_string(accountType));
    p.Add("ver", kVersion);
    auto request = Send(BuildBackendUrl("IsExistNick.php"), p);
    co_await engine::Wait(request);
    LogErrorIfAny(*request);
    if (request->HasError()) {
        LogError("IsExistNick.php [5params] error:" + request->Error());
        if (WindowsSystemMessagesuUI* window = SystemMessage()) window->SetLabelCheckConnection();
        co_return;
    }
    std::string reply = ReplyText(*request);
    Log("IsExistNick2 results.text: " + request->Text());
    if (reply == "PASSWORD") {
        // The same PASSWORD reply splits by account type. Type 1 signs in at once with the social
        // id, type 0 has to ask the player for the password and counts the prompt. Other types do
        // nothing here.
        if (accountType == 1) {
            StartRoutine(PostLogIn(nick, password, mail, 1, googleId));
        } else if (accountType == 0) {
            Log("PASSWORD->ShowWindowLoginMessage()");
            if (WindowsSystemMessagesuUI* window = SystemMessage()) window->SetLabelEnterPassword();
            ++NumberEnterPassword;
        }
    } else if (reply == "MAIL" || reply == "FALSE") {
        // A known mail does not stop the creation in this overload: MAIL and FALSE both go on to
        // register the nick.
        StartRoutine(PostCreateAccount(nick, password, mail, accountType, googleId));
    } else if (reply == "TRUE") {
        if (WindowsSystemMessagesuUI* window = SystemMessage()) window->SetLabelNickExist();
    } else if (reply == "NOTGOOGLE") {
        // The refused social id is forgotten, so later requests that read it from the profile do
        // not send it again.
        PropertiesManager::SocialAccountId("");
        if (WindowsSystemMessagesuUI* window = SystemMessage()) window->SetLabelNotGoogleAccount();
    } else {
        LogError("IsExistNick2: Ooops, neco je spatne. TODO pokryj results.text: " + request->Text());
    }
}

// ---- social links

void BackEndManager::LoginToBackEndSocial(int socialId) {
    // With a stored nick the social account is linked to the existing profile. Without one there
    // is nothing to link, so the login goes out with an empty nick and relies on the social id.
    if (!StoredNick().empty()) {
        StartRoutine(PostMigrateToSocial(socialId));
        return;
    }
    StartRoutine(PostLogIn(StoredNick(), StoredPassword(), StoredMail(), socialId, PropertiesManager::SocialAccountId()));
}

void BackEndManager::MigrateToSocial(int accty) { StartRoutine(PostMigrateToSocial(accty)); }

void BackEndManager::LinkToSocialAutomatic(int socialId) {
    // Its own once-per-process flag: sharing the server notice's would let a link hide the notice.
    if (state.isAutomaticLinkToSocial) return;
    // Set before the request starts, so a second call during the wait is ignored. It is not
    // cleared when the link fails; MigrateToSocialAutomatic goes past this flag and can be used
    // for a repeat.
    state.isAutomaticLinkToSocial = true;
    StartRoutine(PostMigrateToSocialAutomatic(socialId));
}

void BackEndManager::MigrateToSocialAutomatic(int accty) { StartRoutine(PostMigrateToSocialAutomatic(accty)); }

namespace {
// Builds the form shared by the manual and the automatic link, so both send the same fields. The
// nick goes out plain and enciphered, which ties the request to the stored account.
BackEndManager::PostParams MigrateFields(int accty) {
    std::string nick = StoredNick();
    BackEndManager::PostParams p;
    p.Add("nick", nick);
    p.Add("acty", std::to_string(accty));
    p.Add("goog", PropertiesManager::SocialAccountId());
    p.Add("ver", kVersion);
    p.Add("sNick", platform::Preferences::GetString("sNick", ""));
    p.Add("nickcrypt", BackEndManager::AccountCryptor().Encrypt(nick));
    return p;
}
} // namespace

// Links the profile to the social account at the player's request. OK ends it with nothing changed
// locally; another non-empty reply means the social account is taken, and the client switches over
// to its owner. The automatic variant never switches.
engine::Routine BackEndManager::PostMigrateToSocial(int accty) {
    auto request = Send(BuildBackendUrl("MigrateToGoogle.php"), MigrateFields(accty));
    co_await engine::Wait(request);
    if (request->HasError()) {
        LogError("MigrateToGoogle.php error:" + request->Error());
        co_return;
    }
    Log("MigrateToGoogle" + request->Text());
    std::string reply = ReplyText(*request);
    if (reply == "OK") co_return;
    if (reply.empty()) {
        // No answer is no verdict: nothing is wiped on an empty text.
        LogError("MigrateToGoogle.php: empty answer, the link is left as it was");
        co_return;
    }
    // The social account belongs to another account: sign that one in by the social account alone.
    IsBestBackupUploaded = false;
    // Read before the wipe and written back after it, because these two values are all the next
    // login has to go by. Any non-empty reply except OK gets this far, so a new reply word needs
    // its own branch above.
    const int socialType = platform::Preferences::GetInt("SocialId", 0);
    const std::string socialId = PropertiesManager::SocialAccountId();
    AsOneChange([&] {
        platform::Preferences::DeleteAll();
        PropertiesManager::ResetCache();
        platform::Preferences::SetInt("SocialId", socialType);
        PropertiesManager::SocialAccountId(socialId);
    });
    // The old sign-in ends here. While IsLogin() stays true, LogIn and LoginWithPassword return
    // without sending anything.
    UserAccount::Instance().IsLogin(false);
    // Nick, password and mail are empty on purpose. An INFO reply brings the nick and password of
    // the linked account, and HandleLoginReply stores them and signs in again.
    StartRoutine(PostLogIn("", "", "", socialType, socialId));
}

// The automatic link was not asked for by the player, so a conflict must not cost the local
// profile.
engine::Routine BackEndManager::PostMigrateToSocialAutomatic(int accty) {
    auto request = Send(BuildBackendUrl("MigrateToGoogle.php"), MigrateFields(accty));
    co_await engine::Wait(request);
    if (request->HasError()) {
        LogError("MigrateToGoogle.php error:" + request->Error());
        co_return;
    }
    std::string reply = ReplyText(*request);
    Log("MigrateToGoogle" + request->Text());
    Log(">" + reply + "<");
    if (reply == "OK") co_return;
    if (reply.empty()) {
        LogError("MigrateToGoogle.php: empty answer, the link is left as it was");
        co_return;
    }
    // Only the social id is dropped. The nick, password and progress stay, the player remains
    // signed in, and a message says that the social account is already connected.
    PropertiesManager::SocialAccountId("");
    if (WindowsSystemMessagesuUI* window = SystemMessage()) window->ShowLabelSocialAlreadyConnected();
}

} // namespace zv
