/*
 * Runs the account panel as a set of views: a handler hides what is open and shows one form or
 * label, and SetLoginInfoMenu leads back to the account summary. The visible label doubles as
 * state, which the back, confirm and close handlers read to choose their action. Changing user
 * first remembers the old nick and password, so that a switch that fails or is given up can be
 * undone. The Google and Facebook sign-ins end in callbacks that show either a refusal or a
 * connected label, and a timer then brings the summary back.
 */
#include "menu/AccountPanelController.h"

#include "backend/BackEndManager.h"
#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "core/RegexUtils.h"
#include "core/StringUtils.h"
#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "menu/AccountForms.h"
#include "menu/ChangeNick.h"
#include "menu/MenuManager.h"
#include "menu/WaitingController.h"
#include "platform/PlatformGamesServiceStandIn.h"
#include "platform/Preferences.h"
#include "platform/SocialNetworkStandIn.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserSettings.h"
#include "startup/StartManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<AccountPanelController> instance;
};
State state;
// The comma expression registers the hook during static initialisation and leaves true in the
// flag; the hook empties the cached panel when the engine runs its resets.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// The client version code the panel shows.
constexpr const char* kClientVersion = "233";

using ObjectRef = AccountPanelController::ObjectRef;

using AccountForms::IsShown;
using AccountForms::Show;
using AccountForms::TextOf;

void Fill(const engine::Ref<engine::InputField>& field, const std::string& text) {
    if (engine::InputField* f = field.Get()) f->SetText(text);
}
void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

std::string StoredNick() { return platform::Preferences::GetString("pnkn", ""); }
std::string StoredPassword() { return DaoManagerEncrypted().ReadString("psw", ""); }
std::string StoredMail() { return platform::Preferences::GetString("mail", ""); }

// The password label shows how long the password is, never what it is.
std::string Masked(const std::string& secret) { return std::string(static_cast<size_t>(Utf16::Length(secret)), '*'); }

// Nick and password are one account: they are stored together or not at all.
void StoreCredentials(const std::string& nick, const std::string& pass) {
    UserSettings::ChangeProfile([&] {
        platform::Preferences::SetString("pnkn", nick);
        DaoManagerEncrypted().WriteString("psw", pass);
    });
}

void ActivateWaiting() {
    if (WaitingController* waiting = WaitingController::Instance()) waiting->ActivateWaiting();
}
void DeactivateWaiting() {
    if (WaitingController* waiting = WaitingController::Instance()) waiting->DeactivateWaiting();
}
void BackupAccount() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->BackupAccount();
}
} // namespace

AccountPanelController* AccountPanelController::Instance() {
    if (AccountPanelController* cached = state.instance.Get()) return cached;
    // A failed search leaves the slot empty, so the next call searches again and callers have to
    // expect null.
    if (engine::SceneObject* obj = engine::FindObject(MenuManager::accountPanelName))
        state.instance = obj->GetComponent<AccountPanelController>();
    return state.instance.Get();
}

void AccountPanelController::Awake() {
    state.instance = this;
    // While the remembered nick is empty, RestorePreviousLogin does nothing; OnClickChangeUser
    // fills both values.
    nickAfterChange.clear();
    passwordAfterChange.clear();
    // Google Play Games sign-in is offered; Game Center is not on this platform.
    Show(GPLock, false);
    Show(GCLock, true);
    aSource = GetGameObject().GetComponent<engine::AudioSource>();
}

void AccountPanelController::Start() {
    Write(version, std::string("V") + kClientVersion);
    IsClearAccount = false;
    SetLoginInfoMenu();
}

void AccountPanelController::OnDestroy() {
    // Only the panel that holds the slot clears it, so a newer one registered by its own Awake
    // stays reachable.
    if (state.instance.Get() == this) state.instance = {};
}

ChangeNick* AccountPanelController::NickForm() const {
    return nickChange ? nickChange->GetComponent<ChangeNick>() : nullptr;
}

// ---- views

void AccountPanelController::DeactivateAllLabels() {
    // The list leaves out sentMail and the three parts of the summary. A caller that wants those
    // gone has to hide them itself, as SetLoginInfoMenu does with sentMail.
    AccountForms::HideAll({&nickChange, &passwordChange, &labelNickExist, &labelIncorrectNick, &labelIncorrectMail,
                           &buttonBack, &labelUnsafePassword, &emailChange, &labelSendLoginInfo, &loginInfoInputData,
                           &labelWrongPassword, &labelCreateAccount, &labelConnectingToSocial, &labelConnectedFB,
                           &labelConnectedGC, &labelConnectedGPlus, &buttonConfirm, &labelGPlusInactive});
}

void AccountPanelController::DeactivateBasicLoginInfoChange() {
    AccountForms::ShowBasicLoginInfoChange(buttonsAccountChange, labelButtonsConnectVia, labelConnectedAs, false);
}

void AccountPanelController::ActivateBasicLoginInfoChange() {
    // A connected label owns the panel for its few seconds.
    if (isConectedLabelActive) return;
    AccountForms::ShowBasicLoginInfoChange(buttonsAccountChange, labelButtonsConnectVia, labelConnectedAs, true);
    Write(labelIsUser, StoredNick());
    // Both labels are read from the store again at each showing, so a changed account appears
    // here. The mask has one asterisk per UTF-16 unit: a password of six plain letters gives six,
    // and a character outside the basic plane counts as two.
    Write(labelIsPassword, Masked(StoredPassword()));
}

void AccountPanelController::SetLoginInfoMenu() {
    HVDebug::Log("SetLoginInfoMenu");
    DeactivateAllLabels();
    // The stored password never goes into a field: a new one, or another account's, is typed.
    Fill(password, "");
    Fill(eMail, Utf16::ToLower(StoredMail()));
    Fill(inputNick, StoredNick());
    // Refilling from the store discards a nick that was typed but not confirmed, so code that
    // still needs the typed values must read them before coming here.
    Fill(inputRegularNick, StoredNick());
    Fill(inputRegularPassword, "");
    Show(sentMail, false);
    ActivateBasicLoginInfoChange();
    Show(emailChange, false);
    Show(passwordChange, false);
    Show(nickChange, false);
}

// The summary is not touched here: it stays hidden or shown as the caller left it. The back button
// shown with the label leads to OnClickButtonBack, which looks at which label is up.
void AccountPanelController::ShowWithBack(const ObjectRef& label) {
    DeactivateAllLabels();
    Show(label, true);
    Show(buttonBack, true);
}

void AccountPanelController::SetLabelUnsafePassword() { ShowWithBack(labelUnsafePassword); }
void AccountPanelController::SetLabelIncorrectMail() { ShowWithBack(labelIncorrectMail); }
void AccountPanelController::SetLabelIncorrectNick() { ShowWithBack(labelIncorrectNick); }
void AccountPanelController::SetLabelNickExist() { ShowWithBack(labelNickExist); }

void AccountPanelController::SetLabelGPlusInactive() {
    DeactivateBasicLoginInfoChange();
    ShowWithBack(labelGPlusInactive);
}

void AccountPanelController::SetLabelWrongPassword() {
    DeactivateAllLabels();
    DeactivateBasicLoginInfoChange();
    Show(labelWrongPassword, true);
    // This label gets the confirm button instead of the back button, because confirming it reopens
    // the login form for another try.
    Show(buttonConfirm, true);
}

void AccountPanelController::SetLabelCreateAccount() {
    DeactivateAllLabels();
    DeactivateBasicLoginInfoChange();
    Show(labelCreateAccount, true);
}

void AccountPanelController::ShowLabelConnectingToSocial() {
    DeactivateAllLabels();
    DeactivateBasicLoginInfoChange();
    Show(labelConnectingToSocial, true);
}

void AccountPanelController::SendEmail() {
    DeactivateAllLabels();
    Show(emailChange, true);
    Show(labelSendLoginInfo, true);
}

void AccountPanelController::ShowMailWasSent() {
    DeactivateAllLabels();
    Show(sentMail, true);
    // A second mail sent during the wait restarts the time; otherwise the first timer would close
    // the new notice early.
    if (mailTimer_.Valid()) StopRoutine(mailTimer_);
    mailTimer_ = StartRoutine(ReturnHomeAfterMail());
}

engine::Routine AccountPanelController::ReturnHomeAfterMail() {
    co_await engine::WaitSeconds(MailSentSeconds);
    // The handle is dropped once the wait is over, so a later ShowMailWasSent does not try to stop
    // a routine that has already done its work.
    mailTimer_ = {};
    SetLoginInfoMenu();
}

void AccountPanelController::ShowConnected(const ObjectRef& label) {
    DeactivateAllLabels();
    DeactivateBasicLoginInfoChange();
    Show(label, true);
    // Stopping a running timer leaves isConectedLabelActive true, which suits the label now taking
    // over; the new timer is the one that clears it.
    if (connectedTimer_.Valid()) StopRoutine(connectedTimer_);
    connectedTimer_ = StartRoutine(ConnectedLabelTimer());
}

void AccountPanelController::ShowLabelConnectedGPlus() { ShowConnected(labelConnectedGPlus); }
void AccountPanelController::ShowLabelConnectedFB() { ShowConnected(labelConnectedFB); }
void AccountPanelController::ShowLabelConnectedGC() { ShowConnected(labelConnectedGC); }

engine::Routine AccountPanelController::ConnectedLabelTimer() {
    isConectedLabelActive = true;
    co_await engine::WaitSeconds(ConnectedLabelSeconds);
    // The flag has to fall before SetLoginInfoMenu runs, since ActivateBasicLoginInfoChange
    // returns early while it is set and the summary would stay hidden.
    isConectedLabelActive = false;
    connectedTimer_ = {};
    DeactivateAllLabels();
    SetLoginInfoMenu();
}

void AccountPanelController::PlayCashRegen() {
    if (engine::AudioSource* source = aSource.Get()) source->Play();
}

// ---- buttons

void AccountPanelController::OnClickEmail() {
    DeactivateBasicLoginInfoChange();
    Show(emailChange, true);
}

void AccountPanelController::OnClickPassword() {
    DeactivateBasicLoginInfoChange();
    Show(passwordChange, true);
}

void AccountPanelController::OnChangeNick() {
    HVDebug::Log("OnChangeNick");
    DeactivateBasicLoginInfoChange();
    DeactivateAllLabels();
    Show(nickChange, true);
    if (ChangeNick* form = NickForm()) form->Setup();
}

void AccountPanelController::ChangePassword() {
    // On success the shared form code has already closed the form; a refusal replaces it with the
    // label and a way back.
    if (!AccountForms::ChangePassword(password, passwordChange)) SetLabelUnsafePassword();
}

// The notice waits for the server: a mail that never left must not be looked for.
void AccountPanelController::OnClickMailConfirmButton() {
    // The answer can arrive after the panel is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    const engine::Ref<AccountPanelController> self(this);
    auto sent = [self] {
        if (self) self->ShowMailWasSent();
    };
    if (!AccountForms::ConfirmMail(eMail, sent)) SetLabelIncorrectMail();
}

void AccountPanelController::OnClickMailBackButton() {
    SetLoginInfoMenu();
    // OnClickChangeUser sets this flag, so leaving the mail form without a switch under way ends
    // here and the stored login is not rewritten.
    if (!IsClearAccount) return;
    IsClearAccount = false;
    // The nick form forgets the remembered account; an empty one must not replace the stored one.
    RestorePreviousLogin();
}

void AccountPanelController::OnClickRegularAccount() { ActivateLoginInputData(); }

// A nick already typed is kept, so after a wrong password the player corrects the entry instead of
// starting again; only an empty field is filled with the stored nick.
void AccountPanelController::ActivateLoginInputData() {
    DeactivateBasicLoginInfoChange();
    DeactivateAllLabels();
    // Only the nick is offered: the password of the account to log in with is typed.
    if (TextOf(inputRegularNick).empty()) Fill(inputRegularNick, StoredNick());
    Show(loginInfoInputData, true);
}

void AccountPanelController::OnClickChangeUser() {
    const std::string nick = StringUtils::Trim(TextOf(inputRegularNick));
    const std::string typedPassword = TextOf(inputRegularPassword);
    // Switching wipes the local profile: without a usable password (or nick) there is nothing to
    // switch to, so nothing is touched.
    if (!RegexUtils::IsValidPassword(typedPassword)) {
        // The password is judged before the nick, so when both are unusable the player sees the
        // password label first.
        SetLabelUnsafePassword();
        return;
    }
    if (nick.empty()) {
        SetLabelIncorrectNick();
        return;
    }
    BackEndManager* backend = BackEndManager::Instance();
    if (backend) {
        // These saves are requested before ChangeUser, while the current account's credentials are
        // still the stored ones.
        backend->SaveAchievements();
        backend->SaveMedals();
    }
    // Both values must be read before ChangeUser replaces the stored pair; read later, they would
    // hold the new account and there would be nothing to return to.
    nickAfterChange = StoredNick();
    passwordAfterChange = StoredPassword();
    // The start-up's change of user backs the current account up under its own credentials
    // before they are replaced, then logs in with the typed ones.
    if (StartManager* start = StartManager::Instance()) start->ChangeUser(nick, typedPassword, StoredMail());
    // From here on, backing out of the mail form or closing the panel on the login form puts the
    // remembered account back.
    IsClearAccount = true;
}

// The labels are tested before SetLoginInfoMenu because that call hides them all, and with them
// the information about what is being dismissed.
void AccountPanelController::OnClickButtonBack() {
    if (IsShown(labelNickExist)) {
        OnChangeNick();
        return;
    }
    // This label also appears when the nick field was left empty. If no account has been
    // remembered by then, there is nothing to put back and the label simply closes.
    if (IsShown(labelIncorrectNick) && !nickAfterChange.empty()) {
        StoreCredentials(nickAfterChange, passwordAfterChange);
        Fill(inputRegularNick, nickAfterChange);
        if (BackEndManager* backend = BackEndManager::Instance()) backend->LoginWithPassword();
    }
    // A refused Google or Facebook sign-in has not changed the stored identity, so dismissing its
    // label marks the account as logged in and the panel carries on with it.
    if (IsShown(labelGPlusInactive)) UserAccount::Instance().IsLogin(true);
    SetLoginInfoMenu();
}

void AccountPanelController::OnClickButtonConfirm() {
    if (IsShown(labelWrongPassword)) {
        Show(labelWrongPassword, false);
        Show(buttonConfirm, false);
        // This call also hides labelCreateAccount, so the branch below cannot run in the same
        // click.
        ActivateLoginInputData();
    }
    if (IsShown(labelCreateAccount)) {
        Show(labelCreateAccount, false);
        // Hiding the login form does not empty its fields, so the values typed for the switch are
        // still there, provided SetLoginInfoMenu has not run in between.
        const std::string nick = TextOf(inputRegularNick);
        const std::string typedPassword = TextOf(inputRegularPassword);
        StoreCredentials(nick, typedPassword);
        if (BackEndManager* backend = BackEndManager::Instance()) backend->CreateAccount(nick, typedPassword);
    }
}

void AccountPanelController::OnClickBackFromCreateAccount() {
    // The old login is stored first, so that the menu built next reads the restored nick and
    // password and not those of the abandoned account.
    RestorePreviousLogin();
    SetLoginInfoMenu();
}

// The result tells the caller whether the panel may close. With the login form open the answer is
// false and the press only leads back to the summary; a second press then gets true.
bool AccountPanelController::CloseAccountPanel() {
    if (!IsShown(loginInfoInputData)) return true;
    SetLoginInfoMenu();
    return false;
}

void AccountPanelController::CorrectCloseAccountPanel() {
    // Each of these labels can stand at the end of a failed switch, when the stored credentials
    // may already be those of the other account.
    if (IsShown(labelCreateAccount) || IsShown(labelWrongPassword) || IsShown(labelIncorrectNick))
        RestorePreviousLogin();
    // Once the player has confirmed the wrong password label, the login form is open and no label
    // tells of the failed switch; IsClearAccount still does. It is cleared so that the restore
    // runs once.
    if (IsShown(loginInfoInputData) && IsClearAccount) {
        IsClearAccount = false;
        RestorePreviousLogin();
    }
}

void AccountPanelController::RestorePreviousLogin() {
    // Storing an empty nick and password would overwrite the account on the device, so nothing
    // happens unless a switch was remembered.
    if (nickAfterChange.empty()) return;
    StoreCredentials(nickAfterChange, passwordAfterChange);
    // The login call takes no arguments, so the remembered pair has to be in the store before it
    // is made.
    if (BackEndManager* backend = BackEndManager::Instance()) backend->LoginWithPassword();
}

// ---- social sign-in

void AccountPanelController::OnClickLoginInGoogle() {
    ActivateWaiting();
    // The backup is requested before the sign-in starts, because success replaces the social
    // identity in the profile.
    BackupAccount();
    ShowLabelConnectingToSocial();
    HVDebug::Log("LoginToGoogle");
    platform::PlatformGamesServiceStandIn::Activate();
    engine::Ref<AccountPanelController> self(this);
    platform::PlatformGamesServiceStandIn::Authenticate([self](bool success) {
        AccountPanelController* panel = self.Get();
        // A refusal leaves the profile as it was. This is also the only branch here that takes the
        // waiting display down.
        if (!success) {
            if (panel) panel->SetLabelGPlusInactive();
            DeactivateWaiting();
            return;
        }
        // The identity and the login do not depend on the panel: if it was destroyed meanwhile,
        // the account still switches and only the label is skipped. The 1 stored here is the same
        // value that the login request passes.
        UserSettings::ChangeProfile([] {
            UserSettings::SocialAccountId(
                "g+" + StringUtils::StringXorCrypt(platform::PlatformGamesServiceStandIn::LocalUserId()));
            platform::Preferences::SetString("sNick", platform::PlatformGamesServiceStandIn::LocalUserName());
            platform::Preferences::SetInt("SocialId", 1);
        });
        if (BackEndManager* backend = BackEndManager::Instance()) backend->LoginToBackEndSocial(1);
        AppManager::IsLoginScreenShowing(true);
        if (panel) panel->ShowLabelConnectedGPlus();
    });
}

void AccountPanelController::OnClickLoginInFacebook() {
    ActivateWaiting();
    BackupAccount();
    ShowLabelConnectingToSocial();
    HVDebug::LogRuntime("LoginToFacebook");
    // Init is needed only once. When it is still to be done, the login continues from its
    // callback, so code placed after the Init call would run without waiting for the sign-in.
    if (platform::SocialNetworkStandIn::IsInitialized()) {
        ContinueFacebookLogin();
        return;
    }
    engine::Ref<AccountPanelController> self(this);
    platform::SocialNetworkStandIn::Init(
        [self] {
            if (BackEndManager* backend = BackEndManager::Instance())
                backend->Log(std::string("FB.Init completed: Is user logged in? ") +
                             (platform::SocialNetworkStandIn::IsLoggedIn() ? "True" : "False"));
            platform::SocialNetworkStandIn::ActivateApp();
            if (AccountPanelController* panel = self.Get()) panel->ContinueFacebookLogin();
        },
        [](bool isGameShown) {
            if (BackEndManager* backend = BackEndManager::Instance())
                backend->Log(std::string("Is game showing? ") + (isGameShown ? "True" : "False"));
        });
}

void AccountPanelController::ContinueFacebookLogin() {
    // A session that is already open skips the login dialog and goes straight to the account
    // switch.
    if (platform::SocialNetworkStandIn::IsLoggedIn()) {
        FacebookSucceeded();
        return;
    }
    engine::Ref<AccountPanelController> self(this);
    platform::SocialNetworkStandIn::LogInWithPublishPermissions(
        {"public_profile"}, [self](const platform::SocialNetworkStandIn::LoginResult& result) {
            if (AccountPanelController* panel = self.Get()) panel->FacebookLoginResult(result.error, result.cancelled);
        });
}

// The result goes to the same handler as the ordinary login, so granting this permission also
// stores the identity, logs in to the backend and shows the connected label again.
void AccountPanelController::CallFBLoginForPublish() {
    engine::Ref<AccountPanelController> self(this);
    platform::SocialNetworkStandIn::LogInWithPublishPermissions(
        {"publish_actions"}, [self](const platform::SocialNetworkStandIn::LoginResult& result) {
            if (AccountPanelController* panel = self.Get()) panel->FacebookLoginResult(result.error, result.cancelled);
        });
}

void AccountPanelController::FacebookLoginResult(const std::string& error, bool cancelled) {
    if (!error.empty()) {
        HVDebug::LogRuntime("Error Login: " + error);
        DeactivateWaiting();
        SetLabelGPlusInactive();
        return;
    }
    // Not being cancelled is not enough: a result without an error but also without an open
    // session falls through and is handled as a cancelled login.
    if (!cancelled && platform::SocialNetworkStandIn::IsLoggedIn()) {
        FacebookSucceeded();
        return;
    }
    DeactivateWaiting();
    HVDebug::LogRuntime("Login cancelled by Player");
    SetLabelGPlusInactive();
}

void AccountPanelController::FacebookSucceeded() {
    // The profile switch and backend login come first; the label then covers the panel until its
    // timer rebuilds the summary from the store.
    AccountForms::FacebookSignedIn();
    ShowLabelConnectedFB();
}

void AccountPanelController::OnClickLoginInGameCenter() {
    platform::Preferences::SetInt("SocialId", 2);
    ActivateWaiting();
    BackupAccount();
    ShowLabelConnectingToSocial();
    HVDebug::Log("LoginToGameCenter");
}

} // namespace zv
