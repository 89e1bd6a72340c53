/*
 * Runs the options window, both its settings and its account views. Setup loads stored values into
 * the widgets and then sets isSetUserValues, which most change handlers require before they store
 * a value and call ApplyChanges. Account views share one area: a method usually hides the labels
 * and forms, then shows the one it needs, and timed notices lead back to SetLoginInfoMenu.
 * Credentials and social ids are written inside UserSettings::ChangeProfile, before the backend is
 * asked to log in with them. Sign-in and mail callbacks hold a Ref to the panel and test it,
 * because the answer may come after the panel is gone.
 */
#include "menu/PanelOptionsuUI.h"

#include <cmath>

#include "backend/BackEndManager.h"
#include "core/AppConstant.h"
#include "core/HVDebug.h"
#include "core/RegexUtils.h"
#include "core/StringUtils.h"
#include "core/SystemUtils.h"
#include "core/TextForms.h"
#include "core/Utf16.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "garage/SwitchuUI.h"
#include "match/GameManager.h"
#include "menu/AccountForms.h"
#include "menu/BlasterSetControls.h"
#include "menu/ChangeNick.h"
#include "menu/InGameObjectsEditor.h"
#include "menu/OptionsPanelController.h"
#include "platform/PlatformGamesServiceStandIn.h"
#include "platform/Preferences.h"
#include "platform/SocialNetworkStandIn.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserSettings.h"
#include "vehicles/TrackController.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
constexpr int kNickCharacterLimit = 12;
// Shown in place of the password: its length is not given away either.
constexpr const char* kPasswordMask = "********";

using AccountForms::IsShown;
using AccountForms::Show;
using AccountForms::TextOf;

void SetField(engine::Ref<engine::InputField>& field, const std::string& text) {
    if (field) field->SetText(text);
}
std::string StoredNick() { return platform::Preferences::GetString("pnkn", ""); }
std::string StoredPassword() { return DaoManagerEncrypted().ReadString("psw", ""); }

// Gives null when there is no game or no own tank yet, so callers must test the result.
TrackController* MyMovementModel() {
    GameManager* game = GameManager::Instance();
    VehicleController* tank = game ? game->GetMyTankController() : nullptr;
    return tank ? tank->ParametersController : nullptr;
}
} // namespace

void PanelOptionsuUI::Awake() { userSettings = &PropertiesManager::Instance(); }

void PanelOptionsuUI::Start() {
    // Google sign-in is offered; Game Center stays locked on this platform.
    Show(GPLock, false);
    Show(GCLock, true);
    Setup();
}

// isInGame turns on the close gesture and back key in Update, and lets a stick change reach the
// tank's movement model.
void PanelOptionsuUI::SetupOnGame() {
    isInGame = true;
    SetUpOnGame = true;
}

// The argument is ignored: passing false also marks the window as in game.
void PanelOptionsuUI::SetupOnGame(bool) { SetupOnGame(); }

void PanelOptionsuUI::ShowSensitivity() {
    if (senzitivityLabel) senzitivityLabel->SetText(std::to_string(senzitivity));
}

void PanelOptionsuUI::Setup() {
    SetUpNickForm();
    // Covers a Setup call that comes before Awake.
    if (!userSettings) userSettings = &PropertiesManager::Instance();
    if (version) version->SetText("V" + std::to_string(AppConstant::VersionCode));
    if (inputNick) {
        inputNick->SetText(PropertiesManager::PlayerName());
        inputNick->CharacterLimit(kNickCharacterLimit);
    }
    // The fraction is dropped: a stored 42.7 shows as 42, and the next step up stores 43.
    senzitivity = engine::Mathf::TruncateToInt(PropertiesManager::CameraRotationSpeed());
    ShowSensitivity();
    if (invertVerticalSwitch) invertVerticalSwitch->SetState(PropertiesManager::CameraSwitchAxisY());
    // The switch means high quality while the stored flag means low, so the value is inverted here
    // and again when it is saved.
    if (graphicsSwitch) graphicsSwitch->SetState(!PropertiesManager::IsGameGraphicsLowQuality());
    // A stick type other than Digital shows as on.
    if (joyButtonSwitch) joyButtonSwitch->SetState(PropertiesManager::JoyType() != JoyTypeEnum::Digital);
    if (fireButtonSwitch) fireButtonSwitch->SetState(PropertiesManager::FireType() == FireTypeEnum::Button);
    if (voiceMessagesSwitch) voiceMessagesSwitch->SetState(PropertiesManager::IsVoiceMesagesEnabled());
    if (musicSwitch) musicSwitch->SetState(PropertiesManager::IsMusic());
    OptionsPanelController::HighlightFlags(PropertiesManager::Language(), voiceMessagesLanguageENToggle.Get(),
                                           voiceMessagesLanguageRUSToggle.Get(), voiceMessagesLanguageGERToggle.Get());
    // Set last, so handlers fired while the widgets are being filled store nothing.
    isSetUserValues = true;
}

// ---- settings

void PanelOptionsuUI::OnChangeCamVerticalAxis() {
    HVDebug::Log("OnChangeCamVerticalAxis");
    if (!isSetUserValues || !invertVerticalSwitch) return;
    // The switch handles the click first, because the IsOn read on the next line is what gets
    // stored.
    invertVerticalSwitch->OnClickOnSwitch();
    PropertiesManager::CameraSwitchAxisY(invertVerticalSwitch->IsOn);
    ApplyChanges();
}

void PanelOptionsuUI::OnChangeQualityLow() {
    HVDebug::Log("OnChangeQualityLow");
    if (!isSetUserValues || !graphicsSwitch) return;
    graphicsSwitch->OnClickOnSwitch();
    PropertiesManager::IsGameGraphicsLowQuality(!graphicsSwitch->IsOn);
    ApplyChanges();
}

// The stored type applies everywhere; the movement model is touched only in a match, and stays
// null otherwise.
void PanelOptionsuUI::OnChangeJoyType() {
    if (!isSetUserValues || !joyButtonSwitch) return;
    joyButtonSwitch->OnClickOnSwitch();
    // The movement model follows the analog stick at once; a robot that turns on its own keeps
    // following whatever the stick type.
    TrackController* model = isInGame ? MyMovementModel() : nullptr;
    if (joyButtonSwitch->IsOn) {
        PropertiesManager::JoyType(JoyTypeEnum::Analog);
        if (model) model->FollowUp = true;
    } else {
        PropertiesManager::JoyType(JoyTypeEnum::Digital);
        if (model && !model->RobotRotate) model->FollowUp = false;
    }
    ApplyChanges();
}

void PanelOptionsuUI::OnChangeFireType() {
    if (!isSetUserValues || !fireButtonSwitch) return;
    fireButtonSwitch->OnClickOnSwitch();
    PropertiesManager::FireType(fireButtonSwitch->IsOn ? FireTypeEnum::Button : FireTypeEnum::Tap);
    ApplyChanges();
}

void PanelOptionsuUI::OnChangeVoiceMessagesEnabled() {
    HVDebug::Log("OnChangeVoiceMessagesEnabled");
    if (!isSetUserValues || !voiceMessagesSwitch) return;
    voiceMessagesSwitch->OnClickOnSwitch();
    PropertiesManager::IsVoiceMesagesEnabled(voiceMessagesSwitch->IsOn);
    ApplyChanges();
}

void PanelOptionsuUI::OnChangeMusic() {
    HVDebug::Log("OnChangeMusic");
    if (!isSetUserValues || !musicSwitch) return;
    musicSwitch->OnClickOnSwitch();
    PropertiesManager::IsMusic(musicSwitch->IsOn);
    ApplyChanges();
}

void PanelOptionsuUI::OnChangeVoiceMessagesLanguage() {
    HVDebug::Log("OnChangeVoiceMessagesLanguage");
    // RUS turns to EN, and a stored language other than RUS turns to RUS.
    const bool toEnglish = PropertiesManager::Language() == "RUS";
    PropertiesManager::Language(toEnglish ? "EN" : "RUS");
    engine::Image* chosen = toEnglish ? voiceMessagesLanguageENToggle.Get() : voiceMessagesLanguageRUSToggle.Get();
    engine::Image* other = toEnglish ? voiceMessagesLanguageRUSToggle.Get() : voiceMessagesLanguageENToggle.Get();
    OptionsPanelController::SetGrey(chosen, OptionsPanelController::kChosen);
    OptionsPanelController::SetGrey(other, OptionsPanelController::kFlagDimmed);
    OptionsPanelController::PlaySample(chosen);
    ApplyChanges();
}

void PanelOptionsuUI::OnClickIncrementButton() {
    // At 99 one more step is allowed, so the highest value is 100.
    if (senzitivity > 99) return;
    ++senzitivity;
    ShowSensitivity();
    OnChangeCamSensitivity();
}

void PanelOptionsuUI::OnClickDecrementButton() {
    // The lowest value is 1: a step from 2 reaches it and the next one is refused.
    if (senzitivity <= 1) return;
    --senzitivity;
    ShowSensitivity();
    OnChangeCamSensitivity();
}

void PanelOptionsuUI::OnChangeCamSensitivity() {
    HVDebug::Log("OnChangeCamSensitivity");
    if (!isSetUserValues) return;
    PropertiesManager::CameraRotationSpeed(static_cast<float>(senzitivity));
    ApplyChanges();
}

void PanelOptionsuUI::ApplyChanges() { OptionsPanelController::ApplyOptions(); }

// Only notes the direction and the moment of the press; the repeated steps come from Update. A
// timeToPress of 0 means that no button is held.
void PanelOptionsuUI::OnPressIncrementButton() {
    isIncrement = true;
    timeToPress = engine::Time::TimeSinceStart();
}

void PanelOptionsuUI::OnPressDecrementButton() {
    isIncrement = false;
    timeToPress = engine::Time::TimeSinceStart();
}

// Clearing actualTime as well leaves the next hold to depend on its own one-second wait alone.
void PanelOptionsuUI::OnReleaseIncrementButton() {
    timeToPress = 0;
    actualTime = 0;
}

void PanelOptionsuUI::OnReleaseDecrementButton() {
    timeToPress = 0;
    actualTime = 0;
}

void PanelOptionsuUI::Step() {
    if (isIncrement)
        OnClickIncrementButton();
    else
        OnClickDecrementButton();
}

void PanelOptionsuUI::Update() {
    const float now = engine::Time::TimeSinceStart();
    // A held button steps after a second, then every tenth of a second; at most once a frame.
    if (timeToPress != 0 && now > timeToPress + 1.0f && now >= actualTime + 0.1f) {
        // Taken from the clock rather than advanced by a tenth, so a frame of half a second gives
        // one step and not five. For a press at 10.0 the first repeat comes just after 11.0.
        actualTime = now;
        Step();
    }
    // In the menu the swipe and the back key are not handled here.
    if (!isInGame) return;
    TrackCloseGesture();
    // Back leaves the credits first; another press is needed to close the window.
    if (engine::Input::BackKeyDown() && SystemUtils::IsMobilePlatform()) {
        if (IsShowCredits())
            OnClickCreditsOkButton();
        else
            StartRoutine(QuitOnThisWindowsDelay());
    }
}

// Closes the window on a downward swipe. Only the finger that went down last is followed: a new
// touch replaces the start point and the id, and the earlier finger's release is then ignored.
void PanelOptionsuUI::TrackCloseGesture() {
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            startTouch = touch.position;
            touchID = touch.fingerId;
        } else if (touch.fingerId == touchID &&
                   (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)) {
            touchID = -1;
            endTouch = touch.position;
            InGameObjectsEditor* editor = InGameObjectsEditor::Instance();
            BlasterSetControls* blaster = BlasterSetControls::Instance();
            // While either editor is showing, the drag belongs to it, so the finished touch is
            // dropped without closing the window.
            if ((editor && editor->ShowNow) || (blaster && blaster->ShowNow)) continue;
            // On a screen 1080 high, a drag from (500, 900) to (520, 700) gives dx -20 and dy 200.
            // That beats both 22, which is 1.1 times dx, and 108, a tenth of the height, so the
            // window closes.
            const float dx = startTouch.x - endTouch.x;
            const float dy = startTouch.y - endTouch.y;
            // Screen y grows upwards, so a positive dy is the finger moving down.
            if (std::abs(dy) > std::abs(1.1f * dx) && dy > 0 &&
                std::abs(dy) > static_cast<float>(engine::Screen::Height() / 10)) {
                QuitOnThisWindow();
                // The window is closed by now, so the remaining touches are not looked at.
                return;
            }
        }
    }
}

// The game is told before the panel switches itself off. The swipe comes here directly, the back
// key after a short delay.
void PanelOptionsuUI::QuitOnThisWindow() {
    if (GameManager* game = GameManager::Instance()) game->DeActivateWindowGameMenu();
    GetGameObject().SetActive(false);
}

engine::Routine PanelOptionsuUI::QuitOnThisWindowsDelay() {
    co_await engine::WaitSeconds(0.2f);
    QuitOnThisWindow();
}

bool PanelOptionsuUI::IsShowCredits() const { return IsShown(credits); }

// The credits and the settings take the window's place in turn; the account views give way to both.
void PanelOptionsuUI::ShowCredits(bool shown) {
    Show(credits, shown);
    Show(subOptions, !shown);
    Show(loginInfoChange, false);
}

void PanelOptionsuUI::OnClickButtonCredits() { ShowCredits(true); }

void PanelOptionsuUI::OnClickCreditsOkButton() { ShowCredits(false); }

// ---- account views

void PanelOptionsuUI::DeactivateAllLabels() {
    // The basic account view is not in this list. It has its own pair of methods below, so a
    // caller that needs the whole area empty calls both. buttonBack and buttonConfirm are in it,
    // and must be shown after this call, not before.
    AccountForms::HideAll({&nickChange, &passwordChange, &labelNickExist, &labelIncorrectNick, &labelIncorrectMail,
                           &buttonBack, &sentMail, &labelUnsafePassword, &emailChange, &labelSendLoginInfo,
                           &loginInfoInputData, &labelWrongPassword, &labelCreateAccount, &labelConnectingToSocial,
                           &labelConnectedFB, &labelConnectedGC, &labelConnectedGPlus, &buttonConfirm});
}

void PanelOptionsuUI::ActivateBasicLoginInfoChange() {
    AccountForms::ShowBasicLoginInfoChange(buttonsAccountChange, labelButtonsConnectVia, labelConnectedAs, true);
}

void PanelOptionsuUI::DeactivateBasicLoginInfoChange() {
    AccountForms::ShowBasicLoginInfoChange(buttonsAccountChange, labelButtonsConnectVia, labelConnectedAs, false);
}

// The home view of the account area, reached from the back button and at the end of the timed
// notices. It reloads the fields from storage, so text typed but not saved is replaced.
void PanelOptionsuUI::SetLoginInfoMenu() {
    DeactivateAllLabels();
    // The stored password never goes into a widget: the field waits for a new one.
    SetField(password, "");
    // The mail is shown in lower case whatever case it was stored in; with none stored the field
    // is empty.
    SetField(eMail, Utf16::ToLower(platform::Preferences::GetString("mail", "")));
    const std::string nick = StoredNick();
    SetField(inputNick, nick);
    if (labelIsUser) labelIsUser->SetText(nick);
    if (labelIsPassword) labelIsPassword->SetText(kPasswordMask);
    Show(loginInfoChange, true);
    ActivateBasicLoginInfoChange();
    Show(credits, false);
    Show(subOptions, false);
    Show(emailChange, false);
    Show(passwordChange, false);
    Show(nickChange, false);
}

void PanelOptionsuUI::OnClickPassword() {
    DeactivateBasicLoginInfoChange();
    Show(passwordChange, true);
}

void PanelOptionsuUI::OnClickEmail() {
    DeactivateBasicLoginInfoChange();
    Show(emailChange, true);
}

void PanelOptionsuUI::SendEmail() {
    DeactivateAllLabels();
    // The mail form was hidden by the call above, so it has to be shown again beside the notice.
    Show(emailChange, true);
    Show(labelSendLoginInfo, true);
}

void PanelOptionsuUI::OnChangeNick() {
    HVDebug::Log("OnChangeNick");
    DeactivateBasicLoginInfoChange();
    DeactivateAllLabels();
    Show(nickChange, true);
    // Must follow the line that shows the form, because SetUpNickForm does nothing for an inactive
    // one.
    SetUpNickForm();
}

// Setup calls this too; the nick form is usually closed then and is simply skipped.
void PanelOptionsuUI::SetUpNickForm() {
    engine::SceneObject* form = nickChange.Get();
    if (!form || !form->ActiveSelf()) return;
    if (auto* nick = form->GetComponent<ChangeNick>()) nick->Setup();
}

void PanelOptionsuUI::ChangePassword() {
    // A false result is taken as a refused password and replaces the form with the label and a
    // back button.
    if (!AccountForms::ChangePassword(password, passwordChange)) SetLabelUnsafePassword();
}

// The notice waits for the server: a mail that never left must not be looked for.
void PanelOptionsuUI::OnClickMailConfirmButton() {
    const engine::Ref<PanelOptionsuUI> self(this);
    auto sent = [self] {
        if (self) self->ShowMailWasSent();
    };
    // There are two separate outcomes: a false result here means the address was refused, while
    // the callback reports later that the mail has gone.
    if (!AccountForms::ConfirmMail(eMail, sent)) SetLabelIncorrectMail();
}

// The notice stays for three seconds, then SendMailBack returns to the account menu.
void PanelOptionsuUI::ShowMailWasSent() {
    DeactivateAllLabels();
    Show(sentMail, true);
    StartRoutine(SendMailBack());
}

engine::Routine PanelOptionsuUI::SendMailBack() {
    co_await engine::WaitSeconds(3.0f);
    SetLoginInfoMenu();
}

void PanelOptionsuUI::OnClickButtonBack() {
    // After a nick that is already taken, back reopens the nick form for another try; from other
    // labels it goes to the account menu.
    if (IsShown(labelNickExist))
        OnChangeNick();
    else
        SetLoginInfoMenu();
}

// Clears the area before showing the label. The back button is among the things cleared, which is
// why it is switched on last.
void PanelOptionsuUI::ShowOnly(ObjectRef& label, bool withBack) {
    DeactivateAllLabels();
    Show(label, true);
    if (withBack) Show(buttonBack, true);
}

void PanelOptionsuUI::SetLabelUnsafePassword() { ShowOnly(labelUnsafePassword, true); }
void PanelOptionsuUI::SetLabelIncorrectMail() { ShowOnly(labelIncorrectMail, true); }
void PanelOptionsuUI::SetLabelIncorrectNick() { ShowOnly(labelIncorrectNick, true); }
void PanelOptionsuUI::SetLabelNickExist() { ShowOnly(labelNickExist, true); }

void PanelOptionsuUI::SetLabelGPlusInactive() {
    // ShowOnly does not hide the basic view, so it is switched off separately.
    DeactivateBasicLoginInfoChange();
    ShowOnly(labelGPlusInactive, true);
}

void PanelOptionsuUI::SetLabelWrongPassword() {
    ShowOnly(labelWrongPassword, false);
    // This label is answered with confirm instead of back, and OnClickButtonConfirm tells from the
    // visible label what to do. ShowOnly hides the button, so it comes after.
    Show(buttonConfirm, true);
}

void PanelOptionsuUI::SetLabelCreateAccount() { ShowOnly(labelCreateAccount, false); }

// A nick already typed is kept; only an empty field is filled with the stored one.
void PanelOptionsuUI::ActivateLoginInputData() {
    DeactivateBasicLoginInfoChange();
    DeactivateAllLabels();
    // Only the nick is offered; the password of the account being left stays out of the form.
    if (inputRegularNick && inputRegularNick->GetText().empty()) inputRegularNick->SetText(StoredNick());
    Show(loginInfoInputData, true);
}

void PanelOptionsuUI::OnClickChangeUser() {
    const std::string nick = TextOf(inputRegularNick);
    const std::string typedPassword = TextOf(inputRegularPassword);
    // Both checks come before any change, so a refused entry leaves the stored account as it was.
    // If both are wrong, only the nick is reported.
    if (!RegexUtils::IsValidNick(nick)) {
        SetLabelIncorrectNick();
        return;
    }
    if (!RegexUtils::IsValidPassword(typedPassword)) {
        SetLabelUnsafePassword();
        return;
    }
    // Keeps the old credentials for OnClickBackFromCreateAccount. They must be read before
    // ChangeProfile below overwrites them.
    nickAfterChange = StoredNick();
    passwordAfterChange = StoredPassword();
    // As the menu's change of user: this profile goes to its own account before the credentials are
    // swapped, and the next login starts from the new account's server profile instead of uploading
    // this one under it.
    if (BackEndManager* backend = BackEndManager::Instance()) {
        backend->BackupAccount();
        backend->IsChangeUser = true;
        backend->IsBestBackupUploaded = false;
    }
    UserSettings::ChangeProfile([&] {
        platform::Preferences::SetString("pnkn", nick);
        DaoManagerEncrypted().WriteString("psw", typedPassword);
    });
}

void PanelOptionsuUI::OnClickBackFromCreateAccount() {
    // Nothing to go back to unless a change was started here.
    if (nickAfterChange.empty()) return;
    // Puts back the credentials saved by OnClickChangeUser.
    UserSettings::ChangeProfile([&] {
        platform::Preferences::SetString("pnkn", nickAfterChange);
        DaoManagerEncrypted().WriteString("psw", passwordAfterChange);
    });
    // Cleared only after the write above has used them. The empty nick then marks that no change
    // is pending, so a second press does nothing.
    passwordAfterChange.clear();
    nickAfterChange.clear();
    if (BackEndManager* backend = BackEndManager::Instance()) {
        // The profile here is still this account's own: nothing of it has to be dropped.
        backend->IsChangeUser = false;
        // Takes no credentials as arguments, so it has to come after the old ones are back in
        // storage.
        backend->LoginWithPassword();
    }
}

void PanelOptionsuUI::OnClickButtonConfirm() {
    // Opening the form hides all the labels, the create-account one included, so the second branch
    // cannot also run on the same press.
    if (IsShown(labelWrongPassword)) {
        Show(labelWrongPassword, false);
        Show(buttonConfirm, false);
        ActivateLoginInputData();
    }
    if (IsShown(labelCreateAccount)) {
        // The fields are read and checked again here, not carried over from OnClickChangeUser, so
        // what is stored and sent is what they hold now.
        const std::string nick = TextOf(inputRegularNick);
        const std::string typedPassword = TextOf(inputRegularPassword);
        if (!RegexUtils::IsValidNick(nick)) {
            SetLabelIncorrectNick();
            return;
        }
        if (!RegexUtils::IsValidPassword(typedPassword)) {
            SetLabelUnsafePassword();
            return;
        }
        Show(labelCreateAccount, false);
        UserSettings::ChangeProfile([&] {
            platform::Preferences::SetString("pnkn", nick);
            DaoManagerEncrypted().WriteString("psw", typedPassword);
        });
        // The same pair has just been stored, so storage and the create request agree.
        if (BackEndManager* backend = BackEndManager::Instance()) backend->CreateAccount(nick, typedPassword);
    }
}

void PanelOptionsuUI::ShowLabelConnectingToSocial() {
    DeactivateAllLabels();
    DeactivateBasicLoginInfoChange();
    Show(labelConnectingToSocial, true);
}

// Shared ending of the social sign-ins: the label replaces the connecting notice, and three
// seconds later the account menu returns.
void PanelOptionsuUI::ShowConnected(ObjectRef& label) {
    DeactivateAllLabels();
    DeactivateBasicLoginInfoChange();
    Show(label, true);
    StartRoutine(HideConnectedLabelForSecond());
}

void PanelOptionsuUI::ShowLabelConnectedGPlus() { ShowConnected(labelConnectedGPlus); }
void PanelOptionsuUI::ShowLabelConnectedGC() { ShowConnected(labelConnectedGC); }
void PanelOptionsuUI::ShowLabelConnectedFB() { ShowConnected(labelConnectedFB); }

engine::Routine PanelOptionsuUI::HideConnectedLabelForSecond() {
    co_await engine::WaitSeconds(3.0f);
    DeactivateAllLabels();
    SetLoginInfoMenu();
}

void PanelOptionsuUI::OnClickLoginInGoogle() {
    ShowLabelConnectingToSocial();
    HVDebug::Log("LoginToGoogle");
    // The login flag is dropped before the request, so the account does not count as logged in
    // while the answer is awaited.
    UserAccount::Instance().IsLogin(false);
    engine::Ref<PanelOptionsuUI> self(this);
    platform::PlatformGamesServiceStandIn::Authenticate([self](bool success) {
        if (PanelOptionsuUI* panel = self.Get()) panel->OnGoogleResult(success);
    });
}

// Failure ends in the inactive label with a back button. Success stores the identity, starts the
// backend login and shows the connected label without waiting for that login's result.
void PanelOptionsuUI::OnGoogleResult(bool success) {
    if (!success) {
        SetLabelGPlusInactive();
        return;
    }
    const std::string id = platform::PlatformGamesServiceStandIn::LocalUserId();
    const std::string name = platform::PlatformGamesServiceStandIn::LocalUserName();
    UserSettings::ChangeProfile([&] {
        // The prefix is joined on after the id has been through StringXorCrypt, so it stays
        // readable in the stored value.
        PropertiesManager::SocialAccountId("g+" + StringUtils::StringXorCrypt(id));
        platform::Preferences::SetString("sNick", name);
        platform::Preferences::SetInt("SocialId", 1);
    });
    // Passes the same number that was just stored as SocialId; the two must stay equal.
    if (BackEndManager* backend = BackEndManager::Instance()) backend->LoginToBackEndSocial(1);
    ShowLabelConnectedGPlus();
}

void PanelOptionsuUI::OnClickLoginInFacebook() {
    ShowLabelConnectingToSocial();
    HVDebug::LogRuntime("LoginToFacebook");
    UserAccount::Instance().IsLogin(false);
    CallFBInit();
}

void PanelOptionsuUI::OnClickLoginInGameCenter() {
    ShowLabelConnectingToSocial();
    HVDebug::Log("LoginToGameCenter");
    UserAccount::Instance().IsLogin(false);
}

void PanelOptionsuUI::OnClickMigrateToGoogle() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->MigrateToSocial(1);
}

// Initialisation is requested only if it has not been done; login then follows from
// OnInitComplete. Otherwise login starts at once.
void PanelOptionsuUI::CallFBInit() {
    using Social = platform::SocialNetworkStandIn;
    if (Social::IsInitialized()) {
        CallFBLogin();
        return;
    }
    engine::Ref<PanelOptionsuUI> self(this);
    Social::Init(
        [self] {
            if (PanelOptionsuUI* panel = self.Get()) panel->OnInitComplete();
        },
        [](bool isGameShown) { HVDebug::Log("Is game showing? " + TextForms::Bool(isGameShown)); });
}

void PanelOptionsuUI::OnInitComplete() {
    using Social = platform::SocialNetworkStandIn;
    HVDebug::LogRuntime("Facebook initialisation complete, logged in: " + TextForms::Bool(Social::IsLoggedIn()));
    // Runs only on the path that initialises, and before the login request.
    Social::ActivateApp();
    CallFBLogin();
}

void PanelOptionsuUI::FacebookLogin(const std::string& permission) {
    using Social = platform::SocialNetworkStandIn;
    // An existing session goes straight to the success step without a login request.
    if (Social::IsLoggedIn()) {
        LoginToFacebookSuccessful();
        return;
    }
    engine::Ref<PanelOptionsuUI> self(this);
    Social::LogInWithPublishPermissions({permission}, [self](const Social::LoginResult& result) {
        PanelOptionsuUI* panel = self.Get();
        // An error is tested first. With no error, the session state separates success from a
        // login the player cancelled, and both failures are only logged.
        if (!result.error.empty())
            HVDebug::LogRuntime("Error Login: " + result.error);
        else if (Social::IsLoggedIn()) {
            if (panel) panel->LoginToFacebookSuccessful();
        } else
            HVDebug::LogRuntime("Login cancelled by Player");
    });
}

void PanelOptionsuUI::CallFBLogin() { FacebookLogin("public_profile"); }
void PanelOptionsuUI::CallFBLoginForPublish() { FacebookLogin("publish_actions"); }

// Reached from an existing session as well as from a new login, so both finish the same way.
void PanelOptionsuUI::LoginToFacebookSuccessful() {
    AccountForms::FacebookSignedIn();
    ShowLabelConnectedFB();
}

} // namespace zv
