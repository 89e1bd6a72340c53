#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class AudioSource;
class InputField;
class Text;
} // namespace zv::engine

namespace zv {

class ChangeNick;

// The account panel of the main menu: the account's nick and masked password, the password, mail
// and nick forms, logging in with another account or creating one, and the social sign-ins. The
// backend client drives its labels from the login, nick and password replies. At most one message
// label shows at a time: every view change starts by hiding them all.
class AccountPanelController : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    static constexpr const char* ObjectName = "AccountPanel";
    static constexpr float ConnectedLabelSeconds = 3.0f;
    static constexpr float MailSentSeconds = 3.0f;

    // The registered component, else the one on the menu's account panel object.
    static AccountPanelController* Instance();

    // Scene data.
    engine::Ref<engine::InputField> eMail, password, inputNick, inputRegularNick, inputRegularPassword;
    engine::Ref<engine::Text> labelIsUser, labelIsPassword, version;
    ObjectRef sentMail;
    ObjectRef emailChange, passwordChange, nickChange;
    ObjectRef buttonsAccountChange, labelButtonsConnectVia, labelConnectedAs;
    ObjectRef loginInfoInputData;
    ObjectRef labelNickExist, labelIncorrectNick, labelUnsafePassword, labelIncorrectMail, labelWrongPassword,
        labelCreateAccount, labelSendLoginInfo, labelGPlusInactive, labelConnectingToSocial, labelConnectedGPlus,
        labelConnectedGC, labelConnectedFB;
    ObjectRef buttonBack, buttonConfirm;
    ObjectRef GPLock, GCLock;
    engine::Ref<engine::AudioSource> aSource;

    // The account stored before the player tried another one here; empty when none is remembered.
    std::string nickAfterChange, passwordAfterChange;
    // A login with another account started here is awaiting its reply.
    bool IsClearAccount = false;
    bool isConectedLabelActive = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- views
    void DeactivateAllLabels();
    void DeactivateBasicLoginInfoChange();
    void ActivateBasicLoginInfoChange();
    // The panel's home view, shown whenever the account or the options panel opens.
    void SetLoginInfoMenu();
    void SetLabelUnsafePassword();
    void SetLabelIncorrectMail();
    void SetLabelIncorrectNick();
    void SetLabelNickExist();
    void SetLabelGPlusInactive();
    void SetLabelWrongPassword();
    void SetLabelCreateAccount();
    void ShowLabelConnectingToSocial();
    void SendEmail();
    void ShowMailWasSent();
    void ShowLabelConnectedGPlus();
    void ShowLabelConnectedFB();
    void ShowLabelConnectedGC();
    void PlayCashRegen();

    // ---- buttons
    void OnClickEmail();
    void OnClickPassword();
    void OnChangeNick();
    void ChangePassword();
    void OnClickMailConfirmButton();
    void OnClickMailBackButton();
    void OnClickRegularAccount();
    void ActivateLoginInputData();
    void OnClickChangeUser();
    void OnClickButtonBack();
    void OnClickButtonConfirm();
    void OnClickBackFromCreateAccount();
    void OnClickLoginInGoogle();
    void OnClickLoginInFacebook();
    void OnClickLoginInGameCenter();
    void CallFBLoginForPublish();

    // True when the panel may close; with the other-account form open it returns home instead.
    bool CloseAccountPanel();
    // The panel is closing: an unfinished change of login is given up.
    void CorrectCloseAccountPanel();

    ChangeNick* NickForm() const;

private:
    void ShowWithBack(const ObjectRef& label);
    void ShowConnected(const ObjectRef& label);
    void RestorePreviousLogin();
    void ContinueFacebookLogin();
    void FacebookLoginResult(const std::string& error, bool cancelled);
    void FacebookSucceeded();
    engine::Routine ConnectedLabelTimer();
    engine::Routine ReturnHomeAfterMail();
    engine::RoutineHandle connectedTimer_;
    engine::RoutineHandle mailTimer_;
};

} // namespace zv
