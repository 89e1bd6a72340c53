#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class InputField;
}

namespace zv {

// The menu's login panel: Google Play Games and Facebook sign-in, a sign-in form and the
// forgotten-password mail. A connected label shows for a few seconds, then the panel closes the
// system message window it was opened over.
class PanelLoginDynauUI : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    static constexpr float ConnectedLabelSeconds = 3.0f;

    // Scene data.
    engine::Ref<engine::InputField> inputPassword;
    ObjectRef buttonSignInGP, buttonSignInWP, buttonSignInIOS, buttonSignInRegular, buttonSignInFacebook,
        buttonCancel, buttonCreateAccount;
    ObjectRef labelConnectedGPlus, labelConnectedGC, labelConnectedFB, labelSocialNetwork;
    // The mail typed into the form.
    std::string inputMail;

    void Awake() override;
    void Start() override;

    void SetupLoginButton();
    void DeactivateAllLabel();
    void OnClickLoginInGoogle();
    void LoginToFacebook();
    void OnClickLoginInGameCentre();
    void OnClickLoginInCancel() {}
    void HidePanel() {}
    void OnClickLoginRegular();
    void OnClickLoginRegularCancel();
    void OnClickSignInBackend();
    // Stores the typed password and mail; a password that is not a valid one is refused.
    void SetPlayerLogin();
    void ForgotPassword();
    void ShowLabelConnectedGPlus();
    void ShowLabelConnectedGameCentre();
    void ShowLabelConnectedFB();

private:
    void ContinueFacebookLogin();
    void FacebookSucceeded();
    void ShowConnected(const ObjectRef& label);
    engine::Routine CloseAfterConnected();
    engine::RoutineHandle connectedTimer_;
};

} // namespace zv
