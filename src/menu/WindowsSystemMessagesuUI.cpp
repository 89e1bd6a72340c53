/*
 * Keeps the menu's message window on one message at a time: a message method hides the earlier
 * objects through Reset, shows its own, then adds text or a timer. Taps on the shared buttons go
 * through AfterDelay. The OK button has no stored meaning: OkStep works out what to do from the
 * label whose active flag is set. Closing goes through HideThis, which hides the window and gives
 * the side bars back unless another view covers the menu. The window object is reused, so its
 * flags and handles outlive a hide unless code here clears them.
 */
#include "menu/WindowsSystemMessagesuUI.h"

#include <utility>

#include "backend/BackEndManager.h"
#include "chat/ChatPanelController.h"
#include "core/AppManager.h"
#include "core/GameObjectUtils.h"
#include "core/HVDebug.h"
#include "core/Market.h"
#include "core/RegexUtils.h"
#include "core/StringUtils.h"
#include "engine/Application.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "garage/PlatinumButtonController.h"
#include "menu/TankSelectorController.h"
#include "menu/TankViewerControlleruUI.h"
#include "menu/VehicleInfoDynauUI.h"
#include "chat/VulgarWordList.h"
#include "menu/BottomPanelController.h"
#include "menu/EraSelectorController.h"
#include "menu/LeftPanelController.h"
#include "menu/MenuManager.h"
#include "menu/MenuPanelController.h"
#include "menu/RightPanelController.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "platform/PlatformGamesServiceStandIn.h"
#include "platform/Preferences.h"
#include "menu/AchievementController.h"
#include "profile/PropertiesManager.h"
#include "menu/StatisticsController.h"
#include "profile/UserSettings.h"

namespace zv {

namespace {
void ShowObject(engine::SceneObject* object) { GameObjectUtils::Activate(object); }
void HideObject(engine::SceneObject* object) { GameObjectUtils::DeActivate(object); }
// Reads the object's own flag, not its parents', so a label still counts as shown while the window
// around it is hidden. An empty handle counts as not shown.
bool IsShown(const WindowsSystemMessagesuUI::ObjectRef& object) { return object && object->ActiveSelf(); }

void QuitApplication() {
    HVDebug::Log("Quit application");
    engine::Application::Quit();
}

// Gives null when the menu, its button object or the controller on that object is absent; HideThis
// then skips this step.
PlatinumButtonController* PremiumButton() {
    MenuManager* menu = MenuManager::Instance();
    engine::SceneObject* button = menu ? menu->PlatinumButton.Get() : nullptr;
    return button ? button->GetComponent<PlatinumButtonController>() : nullptr;
}

// Whether a menu view other than this window covers the menu: then Close leaves the side bars out.
bool OtherMenuSurfaceOpen() {
    // A view without an instance counts as closed, here and in the checks below.
    if (AchievementController* achievements = AchievementController::Instance();
        achievements && achievements->AchievementWindowShown)
        return true;
    if (VehicleInfoDynauUI* info = VehicleInfoDynauUI::Instance(); info && info->ShowNow) return true;
    if (TankSelectorController* selector = TankSelectorController::Instance(); selector && selector->ShowNow) return true;
    if (TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance(); viewer && viewer->ShowNow) return true;
    if (ChatPanelController* chat = ChatPanelController::Instatce(); chat && chat->ShowNow()) return true;
    if (MenuPanelController* panel = MenuPanelController::Instance(); panel && panel->ShowNow) return true;
    if (StatisticsController* statistics = StatisticsController::Instatce(); statistics && statistics->ShowNow())
        return true;
    return false;
}
} // namespace

// Starts with no greeting on screen and no login awaited, and offers the Google sign-in button in
// place of the iOS one.
void WindowsSystemMessagesuUI::Awake() {
    IsNotClose = false;
    IsWaitForLogin = false;
    HideObject(loginToIosButton.Get());
    ShowObject(loginToGoogleButton.Get());
}

// The engine stops the window's timed steps when it is hidden; their pending marks go with them,
// so the next tap acts again.
void WindowsSystemMessagesuUI::OnDisable() {
    buttons_.Clear();
    connectingSwitch_ = {};
}

// Parts absent from the template are skipped, so a window without, say, a zebra strip still shows
// the rest of its backdrop.
void WindowsSystemMessagesuUI::ActivateBackground() {
    for (const ObjectRef* part : {&Background, &ZebraStrip, &AlphaStrip, &SystemLabel})
        if (engine::SceneObject* object = part->Get()) object->SetActive(true);
}

void WindowsSystemMessagesuUI::DeactivateBackground() {
    for (const ObjectRef* part : {&Background, &ZebraStrip, &AlphaStrip, &SystemLabel})
        if (engine::SceneObject* object = part->Get()) object->SetActive(false);
}

// Every message group is hidden, also those a message hides with its own buttons, so that nothing
// shown earlier stays under the new message.
void WindowsSystemMessagesuUI::DeactivateAllLabel() {
    // The backdrop comes back on with every reset, which undoes what ShowQuitPanel switched off. A
    // message that wants no backdrop must turn it off after its Reset.
    ActivateBackground();
    // A new message object must be added to this list, or it stays on screen under the next
    // message. OkStep would also go on seeing its active flag.
    const ObjectRef* groups[] = {
        &VRInfoLabel, &connectingToServerLabel, &notConnectingToServerLabel, &messageNickExistLabel,
        &messageCheckEmailAccountInfoLabel, &messageErrorSendPasswordLabel, &messageOkSendPasswordLabel,
        &messageIncorrectMailLabel, &messageCheckConnectionLabel, &messageIncorrectNickLabel,
        &messageVersionIsOldLabel, &gplusInactiveLabel, &isBannedLabel, &outdatedLabel, &okButton, &sendAccountInfo,
        &freeNickChange, &loginToSocial, &QuitPanel, &PriviligesDenied, &ReallyLeaveFromClan, &ClanDismiss,
        &SocialNotConnect, &SocialConnect, &SocialConnecting, &SocialAlreadyConnected, &BanSuccesfull,
        &DifferentNetVersion, &ClanCreateDenied, &SetupBlaster, &PermissionBlaster, &WaitingBlaster,
        &messageCheckEmailLabel, &messageNotNickLabel, &messageWrongValueLabel, &messageWrongPasswordLabel,
        &messageIncorrectPasswordLabel, &messageIllegalNickLabel, &messageConfirmNickLabel, &messageEnterPasswordLabel,
        &messageNotGoogleAccountLabel, &duplicateAccountLabel, &sendPasswordButton, &yesNoButtons, &christmas, &newYear,
        &testClosedLabel, &isCheaterLabel};
    for (const ObjectRef* group : groups) HideObject(group->Get());
    // The password field is held as a component, not as an object handle, so it cannot sit in the
    // list and its object is hidden separately.
    if (inputPassword) HideObject(&inputPassword->GetGameObject());
    QuitPanelShown = false;
    // The connecting switch belongs to the connecting message: a later message must not be replaced.
    if (connectingSwitch_.Valid()) StopRoutine(connectingSwitch_);
    connectingSwitch_ = {};
}

// Hiding comes first, so an object that was already on, such as the OK button, ends up shown when
// it is in the new list too. Since this also clears QuitPanelShown and the connecting switch,
// callers set either of them only after calling it.
void WindowsSystemMessagesuUI::Reset(std::initializer_list<engine::SceneObject*> show) {
    DeactivateAllLabel();
    for (engine::SceneObject* object : show) ShowObject(object);
}

// Messages whose OK acts show the shared OK button with them.
void WindowsSystemMessagesuUI::SetLabelNickExist() { Reset({okButton.Get(), messageNickExistLabel.Get()}); }

// Keeps the new account's details in the window, because the login starts only when the player
// taps OK on this message; OkStep then passes them to LoginAfterCreate.
void WindowsSystemMessagesuUI::SetLabelCheckEmail(const std::string& newNick, const std::string& newPassword,
                                                  const std::string& newMail, int newAccountType,
                                                  const std::string& newGoogleId) {
    nick = newNick;
    password = newPassword;
    mail = newMail;
    accountType = newAccountType;
    googleId = newGoogleId;
    Reset({okButton.Get(), messageCheckEmailLabel.Get()});
}

void WindowsSystemMessagesuUI::SetLabelCheckEmailAccountInfo() {
    Reset({okButton.Get(), messageCheckEmailAccountInfoLabel.Get()});
    // The message closes by itself after 3 seconds. An earlier tap on OK hides the window, and the
    // engine then stops this timer.
    StartRoutine(ResetAndCloseAfter(AutoCloseSeconds));
}

void WindowsSystemMessagesuUI::SetLabelNotNick() { Reset({okButton.Get(), messageNotNickLabel.Get()}); }
void WindowsSystemMessagesuUI::SetLabelWrongValue() {
    Reset({okButton.Get(), messageWrongValueLabel.Get(), sendPasswordButton.Get()});
}
void WindowsSystemMessagesuUI::SetLabelErrorSendPassword() {
    Reset({okButton.Get(), messageErrorSendPasswordLabel.Get()});
}
void WindowsSystemMessagesuUI::SetLabelOkSendPassword() { Reset({okButton.Get(), messageOkSendPasswordLabel.Get()}); }
void WindowsSystemMessagesuUI::SetLabelIncorrectMail() { Reset({okButton.Get(), messageIncorrectMailLabel.Get()}); }
void WindowsSystemMessagesuUI::SetLabelIncorrectPassword() {
    Reset({okButton.Get(), messageIncorrectPasswordLabel.Get()});
}
void WindowsSystemMessagesuUI::SetLabelIncorrectNick() { Reset({okButton.Get(), messageIncorrectNickLabel.Get()}); }
void WindowsSystemMessagesuUI::SetLabelCheckConnection() {
    Reset({okButton.Get(), messageCheckConnectionLabel.Get()});
}
void WindowsSystemMessagesuUI::SetLabelVersionIsOld() { Reset({okButton.Get(), messageVersionIsOldLabel.Get()}); }
void WindowsSystemMessagesuUI::SetLabelIllegalNick() { Reset({okButton.Get(), messageIllegalNickLabel.Get()}); }

// Yes and No take the place of OK here, so the answer does not pass through OkStep.
void WindowsSystemMessagesuUI::SetLabelConfirmNick(const std::string& confirmedNick) {
    Reset({messageConfirmNickLabel.Get(), yesNoButtons.Get()});
    if (engine::Text* label = nickLabel.Get()) label->SetText(confirmedNick);
}

void WindowsSystemMessagesuUI::SetLabelEnterPassword() {
    // The password field and the button for sending the password join the label. The field's
    // object is looked up only when the handle is filled, since it is reached through a reference.
    Reset({okButton.Get(), messageEnterPasswordLabel.Get(), sendPasswordButton.Get(),
           inputPassword ? &inputPassword->GetGameObject() : nullptr});
}

void WindowsSystemMessagesuUI::SetLabelNotGoogleAccount() {
    Reset({okButton.Get(), messageNotGoogleAccountLabel.Get()});
}

void WindowsSystemMessagesuUI::SetLabelConnectingToServer() {
    Reset({connectingToServerLabel.Get()});
    // Started after Reset, which would otherwise stop the new timer and clear its handle. There is
    // no OK button during the wait; if no other message replaces this one within 30 seconds, the
    // switch brings up a message that has one.
    connectingSwitch_ = StartRoutine(SwitchToNotConnecting());
}

void WindowsSystemMessagesuUI::SetLabelNotConnectingToServer() {
    Reset({okButton.Get(), notConnectingToServerLabel.Get()});
}

void WindowsSystemMessagesuUI::SetLabelGplusInactive(const std::string& error) {
    Reset({okButton.Get(), gplusInactiveLabel.Get()});
    // The error goes into the text component on the label object itself. If either is absent, the
    // message appears without the new text.
    if (engine::SceneObject* label = gplusInactiveLabel.Get())
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(error);
}

void WindowsSystemMessagesuUI::SetLabelDuplicateAccount() { Reset({duplicateAccountLabel.Get(), yesNoButtons.Get()}); }
void WindowsSystemMessagesuUI::SetLabelIsBanned() { Reset({okButton.Get(), isBannedLabel.Get()}); }
void WindowsSystemMessagesuUI::SetLabelIsCheater() { Reset({okButton.Get(), isCheaterLabel.Get()}); }
void WindowsSystemMessagesuUI::SetLabelTestClosed() { Reset({okButton.Get(), testClosedLabel.Get()}); }
void WindowsSystemMessagesuUI::SetLabelOutDateVersion() { Reset({outdatedLabel.Get()}); }

void WindowsSystemMessagesuUI::SetVRInfo() {
    IsNotClose = false;
    Reset({okButton.Get(), VRInfoLabel.Get()});
}

void WindowsSystemMessagesuUI::ShowQuitPanel() {
    Reset({QuitPanel.Get()});
    // Both lines must follow Reset, which turns the backdrop on and clears QuitPanelShown.
    DeactivateBackground();
    QuitPanelShown = true;
}

void WindowsSystemMessagesuUI::SetPriviligesDenied() { Reset({okButton.Get(), PriviligesDenied.Get()}); }

void WindowsSystemMessagesuUI::SetLabelBanSuccesfull(const std::string& message, float r, float g, float b, float a) {
    Reset({okButton.Get(), BanSuccesfull.Get()});
    // Text and colour are written on each call, because the reused text object would otherwise
    // keep those of the previous ban message.
    if (engine::Text* text = BanText.Get()) {
        text->SetText(message);
        text->color = engine::Color(r, g, b, a);
    }
}

void WindowsSystemMessagesuUI::SetDifferentNetVersion() { Reset({okButton.Get(), DifferentNetVersion.Get()}); }
void WindowsSystemMessagesuUI::ShowClanCreateDenied() { Reset({okButton.Get(), ClanCreateDenied.Get()}); }
void WindowsSystemMessagesuUI::SetReallyLeaveFromClan() { Reset({ReallyLeaveFromClan.Get()}); }
void WindowsSystemMessagesuUI::SetDismissClan() { Reset({ClanDismiss.Get()}); }

void WindowsSystemMessagesuUI::SetLabelSendAccountInfo() {
    Reset({sendAccountInfo.Get()});
    // Fills the field with the saved address, or leaves it empty when none was saved, replacing
    // whatever was typed before.
    if (engine::InputField* field = inputMail.Get()) field->SetText(platform::Preferences::GetString("mail", ""));
}

void WindowsSystemMessagesuUI::SetLabelFreeNick() { Reset({freeNickChange.Get()}); }
void WindowsSystemMessagesuUI::SetLabelLoginTo() { Reset({loginToSocial.Get()}); }

void WindowsSystemMessagesuUI::SetChritsmas() {
    // Neither Reset nor HideThis clears this flag, so CloseChristmas does it. The greeting appears
    // without the shared OK button.
    IsNotClose = true;
    Reset({christmas.Get()});
}

void WindowsSystemMessagesuUI::SetNewYear() {
    IsNotClose = true;
    Reset({newYear.Get()});
}

// Has no button or timer of its own; the sign-in answer in LoginInGoogle replaces it with the
// connected or not connected message.
void WindowsSystemMessagesuUI::ShowLabelConnectingToSocial() { Reset({SocialConnecting.Get()}); }

void WindowsSystemMessagesuUI::ShowLabelConnectedToSocial() {
    Reset({okButton.Get(), SocialConnect.Get()});
    StartRoutine(ResetAndCloseAfter(AutoCloseSeconds));
}

void WindowsSystemMessagesuUI::ShowLabelNotConnectedToSocial() {
    Reset({okButton.Get(), SocialNotConnect.Get()});
    StartRoutine(ResetAndCloseAfter(AutoCloseSeconds));
}

void WindowsSystemMessagesuUI::ShowLabelSocialAlreadyConnected() {
    Reset({okButton.Get(), SocialAlreadyConnected.Get()});
    StartRoutine(ResetAndCloseAfter(AutoCloseSeconds));
}

void WindowsSystemMessagesuUI::SetLabelSetupBlaster() { Reset({SetupBlaster.Get()}); }
void WindowsSystemMessagesuUI::ShowLabelBlasterPermisions() { Reset({PermissionBlaster.Get()}); }

void WindowsSystemMessagesuUI::ShowLabelWaitingForBlaster() {
    Reset({WaitingBlaster.Get()});
    // The wait has no time limit: the poll goes on until the blaster connects or the window is
    // hidden.
    StartRoutine(PollBlaster());
}

// ---- timed steps

void WindowsSystemMessagesuUI::AfterDelay(Action id, std::function<void()> action) {
    // Each action's number is its slot in the button delay, so the enum must fit the slots. With
    // ten actions before Count, Count is 10 and MaxActions must be at least 10; a new action
    // beyond the limit fails to build.
    static_assert(static_cast<int>(Action::Count) <= WindowButtonDelay::MaxActions);
    buttons_.Run(*this, ActionDelay, static_cast<int>(id), std::move(action));
}

engine::Routine WindowsSystemMessagesuUI::SwitchToNotConnecting() {
    co_await engine::WaitSeconds(ConnectingSwitchSeconds);
    // Cleared before the next message is set, because its Reset stops any routine this handle
    // still names, and that would be the one running now.
    connectingSwitch_ = {};
    SetLabelNotConnectingToServer();
}

engine::Routine WindowsSystemMessagesuUI::ResetAndCloseAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    DeactivateAllLabel();
    HideThis();
}

// ---- shared buttons

void WindowsSystemMessagesuUI::OnClickOkButton() {
    AfterDelay(Action::Ok, [this] { OkStep(); });
}

// The checks run in order and the first match wins. Once a branch has put up a new message,
// handled keeps the later checks from acting on that message's labels within the same tap.
void WindowsSystemMessagesuUI::OkStep() {
    bool handled = false;
    if (IsShown(messageIncorrectNickLabel)) {
        Reset({freeNickChange.Get()});
        handled = true;
    }
    if (!handled && IsShown(messageIncorrectMailLabel)) {
        SetLabelSendAccountInfo();
        handled = true;
    }
    if (!handled && IsShown(messageOkSendPasswordLabel)) {
        SetLabelEnterPassword();
        handled = true;
    }
    if (!handled && IsShown(messageCheckEmailLabel)) {
        // The connecting message goes up before the login call, so a message set during that call
        // is not covered by it. Without a backend, the 30-second switch still leads to the not
        // connected message.
        SetLabelConnectingToServer();
        if (BackEndManager* backend = BackEndManager::Instance())
            backend->LoginAfterCreate(nick, password, mail, accountType, googleId);
        handled = true;
    }
    // Neither message leads back to the menu: OK ends the application and the window is not hidden
    // first.
    if (!handled && (IsShown(isBannedLabel) || IsShown(testClosedLabel))) {
        QuitApplication();
        return;
    }
    // This branch leaves handled false, so the HideThis at the end runs too and does the rest of
    // the closing, such as the side bars and the block collider.
    if (!handled && IsShown(messageCheckConnectionLabel)) {
        if (MenuManager* menu = MenuManager::Instance()) {
            menu->RefreshVRLabel();
            menu->SetNickLabel(PropertiesManager::PlayerName());
            menu->Show3D();
        }
        if (EraSelectorController* era = EraSelectorController::Instance()) era->ShowBackButton();
        Hide();
    }
    if (!handled && IsShown(messageNickExistLabel)) {
        Reset({freeNickChange.Get()});
        handled = true;
    }
    // Messages without a follow-up, such as the wrong value or cheater ones, simply close.
    if (!handled) HideThis();
}

void WindowsSystemMessagesuUI::OnClickCloseButton() {
    AfterDelay(Action::Close, [this] { HideThis(); });
}

void WindowsSystemMessagesuUI::OnClickNoButton() {
    AfterDelay(Action::No, [this] {
        // Puts the shared buttons back to their usual state, since the window object is reused
        // after it is hidden.
        ShowObject(okButton.Get());
        HideObject(yesNoButtons.Get());
        HideThis();
    });
}

void WindowsSystemMessagesuUI::OnClickUpdateButton() {
    AfterDelay(Action::Update, [this] {
        const std::string& url = Market::Instance().UpdateAppUrl;
        // The store page is opened before quitting, as nothing can be opened afterwards. With an
        // empty address the window just closes and the application quits.
        if (!url.empty()) engine::Application::OpenURL(url);
        HideThis();
        QuitApplication();
    });
}

void WindowsSystemMessagesuUI::OnClickQuitApp() {
    AfterDelay(Action::QuitApp, [] { QuitApplication(); });
}

void WindowsSystemMessagesuUI::OnClickForgotPasswordButton() {
    AfterDelay(Action::ForgotPassword, [] {
        if (MenuManager* menu = MenuManager::Instance()) menu->ForgotPassword();
    });
}

void WindowsSystemMessagesuUI::CloseChristmas() {
    HideObject(christmas.Get());
    // The greeting's flag is cleared here because HideThis leaves it alone.
    IsNotClose = false;
    HideThis();
}

void WindowsSystemMessagesuUI::CloseNewYear() {
    HideObject(newYear.Get());
    IsNotClose = false;
    HideThis();
}

void WindowsSystemMessagesuUI::HideThis() {
    HVDebug::Log("Hide windows system message");
    // Cleared before the side bars are shown below, because the flag means that they must stay
    // out.
    QuitPanelShown = false;
    Hide();
    MenuManager* menu = MenuManager::Instance();
    // The bars return only when nothing else covers the menu. With the chat open, for example, the
    // window still hides and the block collider still goes, but the bars stay out. A missing menu
    // manager counts as having no current panel.
    if (!OtherMenuSurfaceOpen() && (!menu || !menu->CurrentPanel)) {
        if (PlatinumButtonController* premium = PremiumButton()) premium->ShowButton();
        if (LeftPanelController* left = LeftPanelController::Instance()) left->ShowPanel();
        if (RightPanelController* right = RightPanelController::Instance()) right->ShowPanel();
    }
    // These last steps run whether or not the bars came back, so the menu does not go on treating
    // the window as open.
    ClanInfo = false;
    if (menu) menu->WindowSystemMEssageShown = false;
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->HideBlockCollider();
}

} // namespace zv
