/*
 * Runs the sign-in panel: Google and Facebook sign-in, the regular mail and password form, and the
 * password reminder. Social sign-in answers through callbacks, which hold a Ref to the panel and
 * check it before touching the panel. Success ends in ShowConnected, which swaps the buttons for
 * one label and starts the timer that hides the message window. The regular form works on
 * inputMail, loaded in Start and written back together with the password.
 */
#include "menu/PanelLoginDynauUI.h"

#include "backend/BackEndManager.h"
#include "core/HVDebug.h"
#include "core/RegexUtils.h"
#include "core/StringUtils.h"
#include "core/Utf16.h"
#include "engine/presentation/InputField.h"
#include "menu/AccountForms.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/PlatformGamesServiceStandIn.h"
#include "platform/Preferences.h"
#include "platform/SocialNetworkStandIn.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserSettings.h"

namespace zv {

namespace {
using ObjectRef = PanelLoginDynauUI::ObjectRef;

// Skips an unset or dead reference, so a scene can leave out any of the buttons and labels.
void Show(const ObjectRef& obj, bool shown) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(shown);
}

WindowsSystemMessagesuUI* MessageWindow() { return WindowManager::ShowWindowSystemMessage(); }
} // namespace

void PanelLoginDynauUI::Awake() {
    UserAccount::Instance().Setup();
    SetupLoginButton();
}

void PanelLoginDynauUI::Start() { inputMail = Utf16::ToLower(platform::Preferences::GetString("mail", "")); }

void PanelLoginDynauUI::SetupLoginButton() {
    Show(buttonSignInGP, false);
    Show(buttonSignInWP, false);
    Show(buttonSignInIOS, false);
    // This platform signs in through Google Play Games only.
    Show(buttonSignInGP, true);
}

// Hides the buttons as well as the labels. SetupLoginButton does not bring them all back;
// OnClickLoginRegularCancel restores the others too.
void PanelLoginDynauUI::DeactivateAllLabel() {
    for (const ObjectRef* obj : {&buttonSignInGP, &buttonSignInWP, &buttonSignInIOS, &buttonSignInRegular,
                                 &buttonSignInFacebook, &buttonCancel, &labelConnectedGPlus, &labelConnectedGC,
                                 &labelConnectedFB, &labelSocialNetwork})
        Show(*obj, false);
}

void PanelLoginDynauUI::OnClickLoginInGoogle() {
    HVDebug::Log("LoginToGoogle");
    // The answer may come after the panel is gone, so the callback keeps a Ref and not a raw this;
    // Get then gives null.
    engine::Ref<PanelLoginDynauUI> self(this);
    platform::PlatformGamesServiceStandIn::Authenticate([self](bool success) {
        if (!success) {
            if (WindowsSystemMessagesuUI* window = MessageWindow()) window->SetLabelGplusInactive("INACTIVE");
            return;
        }
        // The account id, nickname and network number are handed over as one profile change, ahead
        // of the backend login, so that login starts with the new identity written.
        UserSettings::ChangeProfile([] {
            UserSettings::SocialAccountId(
                "g+" + StringUtils::StringXorCrypt(platform::PlatformGamesServiceStandIn::LocalUserId()));
            platform::Preferences::SetString("sNick", platform::PlatformGamesServiceStandIn::LocalUserName());
            platform::Preferences::SetInt("SocialId", 1);
        });
        if (BackEndManager* backend = BackEndManager::Instance()) backend->LoginToBackEndSocial(1);
        // Only the label needs the panel; the profile change and the backend login above happen
        // without it.
        if (PanelLoginDynauUI* panel = self.Get()) panel->ShowLabelConnectedGPlus();
    });
}

void PanelLoginDynauUI::LoginToFacebook() {
    HVDebug::Log("LoginToFacebook");
    // Initialisation is needed once. When it is still to be done, the login goes on from its
    // callback, because the steps in ContinueFacebookLogin rely on an initialised service.
    if (platform::SocialNetworkStandIn::IsInitialized()) {
        ContinueFacebookLogin();
        return;
    }
    engine::Ref<PanelLoginDynauUI> self(this);
    platform::SocialNetworkStandIn::Init(
        [self] {
            HVDebug::Log("FB.Init completed: Is user logged in? ", platform::SocialNetworkStandIn::IsLoggedIn());
            platform::SocialNetworkStandIn::ActivateApp();
            if (PanelLoginDynauUI* panel = self.Get()) panel->ContinueFacebookLogin();
        },
        [](bool isGameShown) { HVDebug::Log("Is game showing? ", isGameShown); });
}

void PanelLoginDynauUI::ContinueFacebookLogin() {
    // A session that is already open skips the permission request.
    if (platform::SocialNetworkStandIn::IsLoggedIn()) {
        FacebookSucceeded();
        return;
    }
    engine::Ref<PanelLoginDynauUI> self(this);
    platform::SocialNetworkStandIn::LogInWithPublishPermissions(
        {"public_profile"}, [self](const platform::SocialNetworkStandIn::LoginResult& result) {
            if (!result.error.empty()) {
                HVDebug::LogError("Login Callback - facebook error:" + result.error);
                return;
            }
            PanelLoginDynauUI* panel = self.Get();
            // Success needs both a request that was not cancelled and a live session. A cancelled
            // request is only logged, and the buttons stay as they were.
            if (!result.cancelled && platform::SocialNetworkStandIn::IsLoggedIn()) {
                if (panel) panel->FacebookSucceeded();
                return;
            }
            HVDebug::Log("Login Callback - facebook not loggetIn");
        });
}

void PanelLoginDynauUI::FacebookSucceeded() {
    AccountForms::FacebookSignedIn();
    ShowLabelConnectedFB();
}

void PanelLoginDynauUI::ShowConnected(const ObjectRef& label) {
    // The label to show is itself in the list being hidden, so this must run before it is switched
    // on.
    DeactivateAllLabel();
    Show(label, true);
    // An older timer would close the window too early: started two seconds before this one, it
    // would cut the new label's time by two seconds.
    if (connectedTimer_.Valid()) StopRoutine(connectedTimer_);
    connectedTimer_ = StartRoutine(CloseAfterConnected());
}

void PanelLoginDynauUI::ShowLabelConnectedGPlus() { ShowConnected(labelConnectedGPlus); }
void PanelLoginDynauUI::ShowLabelConnectedGameCentre() { ShowConnected(labelConnectedGC); }
void PanelLoginDynauUI::ShowLabelConnectedFB() { ShowConnected(labelConnectedFB); }

engine::Routine PanelLoginDynauUI::CloseAfterConnected() {
    co_await engine::WaitSeconds(ConnectedLabelSeconds);
    // The wait is over, so the handle is dropped and a later ShowConnected does not stop a routine
    // that has finished.
    connectedTimer_ = {};
    DeactivateAllLabel();
    if (WindowsSystemMessagesuUI* window = MessageWindow()) window->HideThis();
}

void PanelLoginDynauUI::OnClickLoginInGameCentre() { HVDebug::Log("LoginToGameCentre"); }

// The connected labels are not touched here, unlike in DeactivateAllLabel.
void PanelLoginDynauUI::OnClickLoginRegular() {
    // The sign-in form takes the buttons' place.
    for (const ObjectRef* obj : {&buttonSignInGP, &buttonSignInWP, &buttonSignInIOS, &buttonSignInRegular,
                                 &buttonSignInFacebook, &buttonCancel})
        Show(*obj, false);
}

void PanelLoginDynauUI::OnClickLoginRegularCancel() {
    // Restores the platform buttons only; the three calls after it bring back the rest of what
    // OnClickLoginRegular hid.
    SetupLoginButton();
    Show(buttonSignInFacebook, true);
    Show(buttonSignInRegular, true);
    Show(buttonCancel, true);
}

void PanelLoginDynauUI::OnClickSignInBackend() {
    if (RegexUtils::IsValidEmail(inputMail)) {
        PropertiesManager::SocialAccountId("");
        return;
    }
    if (WindowsSystemMessagesuUI* window = MessageWindow()) window->SetLabelIncorrectMail();
}

void PanelLoginDynauUI::SetPlayerLogin() {
    // An absent input field counts as an empty password and goes through the same check.
    const std::string typed = inputPassword ? inputPassword->GetText() : std::string();
    if (!RegexUtils::IsValidPassword(typed)) {
        if (WindowsSystemMessagesuUI* window = MessageWindow()) window->SetLabelIncorrectPassword();
        return;
    }
    // Reached only with a valid password, so a refused one leaves both the stored password and the
    // stored mail unchanged. The mail is lowered here as it is in Start and ForgotPassword, which
    // keeps its case the same wherever it is used.
    UserSettings::ChangeProfile([&] {
        DaoManagerEncrypted().WriteString("psw", typed);
        platform::Preferences::SetString("mail", Utf16::ToLower(inputMail));
    });
}

// Works from the stored mail, not from inputMail, so an address that was typed but not saved has
// no effect. Values that were never stored are passed as empty strings.
void PanelLoginDynauUI::ForgotPassword() {
    if (BackEndManager* backend = BackEndManager::Instance())
        backend->ForgotPassword(platform::Preferences::GetString("pnkn", ""),
                                Utf16::ToLower(platform::Preferences::GetString("mail", "")));
}

} // namespace zv
