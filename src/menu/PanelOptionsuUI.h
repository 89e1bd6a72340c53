#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "menu/SwitchEditor.h"

namespace zv::engine {
class Image;
class InputField;
class SceneObject;
class Text;
} // namespace zv::engine

namespace zv {

class PropertiesManager;
class SwitchuUI;

// The in-match options window (and the game menu window, which carries only its editor switch). It
// edits the options panel's settings through the profile cache, repeats the sensitivity stepper while
// a button is held, closes on a downward swipe or the back key, shows the credits, and has account
// views whose change of user only swaps the stored credentials for the next login.
class PanelOptionsuUI : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    // Scene data; every view, label and field may be absent.
    engine::Ref<SwitchEditor> ArrCtrl;
    engine::Ref<SwitchuUI> invertVerticalSwitch, graphicsSwitch, joyButtonSwitch, fireButtonSwitch,
        voiceMessagesSwitch, musicSwitch;
    engine::Ref<engine::Image> voiceMessagesLanguageENToggle, voiceMessagesLanguageRUSToggle,
        voiceMessagesLanguageGERToggle;
    engine::Ref<engine::Text> senzitivityLabel, version;

    ObjectRef subOptions, credits, loginInfoChange, emailChange, passwordChange, nickChange, loginInfoInputData;
    ObjectRef buttonsAccountChange, labelButtonsConnectVia, labelConnectedAs;
    ObjectRef labelGPlusInactive, labelSendLoginInfo, labelNickExist, labelIncorrectNick, labelUnsafePassword,
        labelIncorrectMail, labelWrongPassword, labelCreateAccount, labelConnectedGPlus, labelConnectedGC,
        labelConnectedFB, labelConnectingToSocial, sentMail, buttonConfirm, buttonBack, GPLock, GCLock;
    engine::Ref<engine::Text> labelIsUser, labelIsPassword;
    engine::Ref<engine::InputField> password, eMail, inputNick, inputRegularNick, inputRegularPassword;

    PropertiesManager* userSettings = nullptr;
    bool isSetUserValues = false;
    int senzitivity = 50;
    float timeToPress = 0;
    float actualTime = 0;
    bool isIncrement = true;
    bool isInGame = false;
    int touchID = -1;
    engine::Vector2 startTouch, endTouch;
    std::string nickAfterChange, passwordAfterChange;

    // Set once the window was prepared for match use.
    bool SetUpOnGame = false;
    void SetupOnGame();
    void SetupOnGame(bool LockCursor);

    void Awake() override;
    void Start() override;
    void Update() override;

    void Setup();

    void OnChangeCamVerticalAxis();
    void OnChangeQualityLow();
    void OnChangeJoyType();
    void OnChangeFireType();
    void OnChangeVoiceMessagesEnabled();
    void OnChangeMusic();
    void OnChangeVoiceMessagesLanguage();
    void OnClickIncrementButton();
    void OnClickDecrementButton();
    void OnChangeCamSensitivity();
    void ApplyChanges();
    void OnPressIncrementButton();
    void OnPressDecrementButton();
    void OnReleaseIncrementButton();
    void OnReleaseDecrementButton();

    void QuitOnThisWindow();
    engine::Routine QuitOnThisWindowsDelay();
    bool IsShowCredits() const;
    void OnClickButtonCredits();
    void OnClickCreditsOkButton();
    void SetBasicOptions() { OnClickCreditsOkButton(); }

    // Account views.
    void DeactivateAllLabels();
    void ActivateBasicLoginInfoChange();
    void DeactivateBasicLoginInfoChange();
    void SetLoginInfoMenu();
    void OnClickPassword();
    void OnClickEmail();
    void SendEmail();
    void OnChangeNick();
    // The nick form reads the coins and the free change afresh each time it is shown.
    void SetUpNickForm();
    void ChangePassword();
    void OnClickMailConfirmButton();
    void ShowMailWasSent();
    engine::Routine SendMailBack();
    void OnClickMailBackButton() { SetLoginInfoMenu(); }
    void OnClickButtonBack();
    void SetLabelUnsafePassword();
    void SetLabelIncorrectMail();
    void SetLabelIncorrectNick();
    void SetLabelNickExist();
    void SetLabelGPlusInactive();
    void SetLabelWrongPassword();
    void SetLabelCreateAccount();
    void OnClickRegularAccount() { ActivateLoginInputData(); }
    void ActivateLoginInputData();
    void OnClickChangeUser();
    void OnClickBackFromCreateAccount();
    void OnClickButtonConfirm();
    void ShowLabelConnectingToSocial();
    void ShowLabelConnectedGPlus();
    void ShowLabelConnectedGC();
    void ShowLabelConnectedFB();
    engine::Routine HideConnectedLabelForSecond();
    void OnClickLoginInGoogle();
    void OnClickLoginInFacebook();
    void OnClickLoginInGameCenter();
    void OnClickMigrateToGoogle();
    void CallFBInit();
    void OnInitComplete();
    void CallFBLogin();
    void CallFBLoginForPublish();
    void LoginToFacebookSuccessful();

private:
    void Step();
    void ShowSensitivity();
    void ShowCredits(bool shown);
    void TrackCloseGesture();
    void ShowOnly(ObjectRef& label, bool withBack);
    void ShowConnected(ObjectRef& label);
    void OnGoogleResult(bool success);
    void FacebookLogin(const std::string& permission);
};

} // namespace zv
