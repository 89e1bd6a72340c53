#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "menu/Panel.h"
#include "menu/WindowButtonDelay.h"

namespace zv::engine {
class InputField;
class Text;
} // namespace zv::engine

namespace zv {

// The one modal message window of the menu scene. Its template holds every message as a
// prebuilt object; an operation resets the window, shows the objects of one message and decides
// what the shared buttons do. Made and shown by `WindowManager::ShowWindowSystemMessage`.
class WindowsSystemMessagesuUI : public Panel {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    // Seconds between a button tap and its action.
    float ActionDelay = 0.1f;
    // The backdrop and title, shown for every message except the quit prompt.
    ObjectRef Background, ZebraStrip, AlphaStrip, SystemLabel;
    ObjectRef messageNickExistLabel;
    ObjectRef messageCheckEmailLabel;
    ObjectRef messageCheckEmailAccountInfoLabel;
    ObjectRef messageNotNickLabel;
    ObjectRef messageWrongValueLabel;
    ObjectRef messageWrongPasswordLabel;
    ObjectRef messageErrorSendPasswordLabel;
    ObjectRef messageOkSendPasswordLabel;
    ObjectRef messageIncorrectMailLabel;
    ObjectRef messageIncorrectPasswordLabel;
    ObjectRef messageIncorrectNickLabel;
    ObjectRef messageCheckConnectionLabel;
    ObjectRef messageVersionIsOldLabel;
    ObjectRef messageIllegalNickLabel;
    ObjectRef messageConfirmNickLabel;
    engine::Ref<engine::Text> nickLabel;
    ObjectRef messageEnterPasswordLabel;
    ObjectRef messageNotGoogleAccountLabel;
    ObjectRef connectingToServerLabel;
    ObjectRef notConnectingToServerLabel;
    // A text label: the sign-in's error is written into it.
    ObjectRef gplusInactiveLabel;
    ObjectRef duplicateAccountLabel;
    ObjectRef isBannedLabel;
    ObjectRef outdatedLabel;
    ObjectRef VRInfoLabel;
    ObjectRef QuitPanel;
    ObjectRef PriviligesDenied;
    ObjectRef BanSuccesfull;
    engine::Ref<engine::Text> BanText;
    ObjectRef DifferentNetVersion;
    ObjectRef ClanCreateDenied;
    ObjectRef ReallyLeaveFromClan;
    ObjectRef ClanDismiss;
    ObjectRef sendPasswordButton, okButton, yesNoButtons;
    ObjectRef sendAccountInfo;
    ObjectRef freeNickChange;
    ObjectRef loginToSocial, loginToGoogleButton, loginToIosButton;
    engine::Ref<engine::InputField> inputPassword, inputNick, inputMail;
    ObjectRef christmas, newYear;
    ObjectRef SocialNotConnect, SocialConnect, SocialConnecting, SocialAlreadyConnected;
    ObjectRef SetupBlaster, PermissionBlaster, WaitingBlaster;
    // The test build is closed: its OK quits. Shown by the login.
    ObjectRef testClosedLabel;
    // The account is flagged for cheating. Shown by the login.
    ObjectRef isCheaterLabel;

    // The clan request code closes the window when it finds this set; cleared on every close.
    bool ClanInfo = false;
    // A seasonal greeting is on screen.
    bool IsNotClose = false;
    // The play button waits for the login to finish.
    bool IsWaitForLogin = false;
    // The quit prompt is on screen: the side bars do not slide in meanwhile.
    bool QuitPanelShown = false;
    // A new account's details, kept for the login after its check-e-mail message.
    std::string nick, password, mail;
    int accountType = 0;
    std::string googleId;

    // The 30-second and 3-second steps.
    static constexpr float ConnectingSwitchSeconds = 30.0f;
    static constexpr float AutoCloseSeconds = 3.0f;
    static constexpr const char* CoarseLocationPermission = "android.permission.ACCESS_COARSE_LOCATION";

    void Awake() override;
    void OnDisable() override;

    // Messages.
    void SetLabelNickExist();
    void SetLabelCheckEmail(const std::string& nick, const std::string& password, const std::string& mail,
                            int accountType, const std::string& googleId);
    void SetLabelCheckEmailAccountInfo();
    void SetLabelNotNick();
    void SetLabelWrongValue();
    void SetLabelErrorSendPassword();
    void SetLabelOkSendPassword();
    void SetLabelIncorrectMail();
    void SetLabelIncorrectPassword();
    void SetLabelIncorrectNick();
    void SetLabelCheckConnection();
    void SetLabelVersionIsOld();
    void SetLabelIllegalNick();
    void SetLabelConfirmNick(const std::string& nick);
    void SetLabelEnterPassword();
    void SetLabelNotGoogleAccount();
    void SetLabelConnectingToServer();
    void SetLabelNotConnectingToServer();
    void SetLabelGplusInactive(const std::string& error);
    void SetLabelDuplicateAccount();
    void SetLabelIsBanned();
    void SetLabelIsCheater();
    void SetLabelTestClosed();
    void SetLabelOutDateVersion();
    void SetVRInfo();
    void ShowQuitPanel();
    void SetPriviligesDenied();
    void SetLabelBanSuccesfull(const std::string& message, float r, float g, float b, float a);
    void SetDifferentNetVersion();
    void ShowClanCreateDenied();
    void SetReallyLeaveFromClan();
    void SetDismissClan();
    void SetLabelSendAccountInfo();
    void SetLabelFreeNick();
    void SetLabelLoginTo();
    void SetChritsmas();
    void SetNewYear();
    void ShowLabelConnectingToSocial();
    void ShowLabelConnectedToSocial();
    void ShowLabelNotConnectedToSocial();
    void ShowLabelSocialAlreadyConnected();
    void SetLabelSetupBlaster();
    void ShowLabelBlasterPermisions();
    void ShowLabelWaitingForBlaster();

    // Shared buttons; each acts after `ActionDelay`, once per pending delay.
    void OnClickOkButton();
    void OnClickCloseButton();
    void OnClickNoButton();
    void OnClickUpdateButton();
    void OnClickQuitApp();
    void OnClickForgotPasswordButton();
    // The greetings' own close buttons act at once.
    void CloseChristmas();
    void CloseNewYear();

    // Forms and questions.
    void OnClickSendAccountInfoButton();
    void OnClickFreeNickButton();
    void AutomaticLoginToSocialAccount();
    void LoginInGoogle();
    void LoginInGameCentre();
    void OnClickSetupBlaster();
    void OnClickPermissionBlaster();
    void AcceptReallyLeaveFromClan();
    void AcceptDismissClan();
    void QuitGame();

    // Close: hides the window and gives the menu back what showing it took away.
    void HideThis();
    // Hides every message and shows the backdrop.
    void DeactivateAllLabel();
    void ActivateBackground();
    void DeactivateBackground();

private:
    enum class Action { Ok, Close, No, Update, QuitApp, ForgotPassword, SendAccountInfo, FreeNick, PermissionRefused,
                        BlasterSetup, Count };
    // Runs `action` after `ActionDelay`, unless the same action already waits.
    void AfterDelay(Action id, std::function<void()> action);
    engine::Routine SwitchToNotConnecting();
    engine::Routine ResetAndCloseAfter(float seconds);
    engine::Routine PollBlaster();
    void Reset(std::initializer_list<engine::SceneObject*> show);
    void OkStep();
    void RunBlasterSetup();

    WindowButtonDelay buttons_;
    engine::RoutineHandle connectingSwitch_;
};

} // namespace zv
