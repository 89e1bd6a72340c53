/*
 * Builds the account panel as a tree of scene objects under a given root and wires it to its
 * controllers. Small helpers make one placed object each and hand it back, so a builder can store
 * it straight in a controller field. Listeners hold a Ref to their controller and do nothing once
 * it no longer resolves. BuildAccountPanel prepares the sound source and the locks, adds
 * AccountPanelController, fills its fields view by view and ends with the login panel, which has a
 * controller of its own. Hidden views are built in full but left inactive, so showing one later
 * only takes switching its object on.
 */
#include "content/AccountPanelContent.h"

#include <string>
#include <tuple>

#include "content/SceneBuilding.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "menu/AccountPanelController.h"
#include "menu/ChangeNick.h"
#include "menu/MenuManager.h"
#include "menu/PanelLoginDynauUI.h"

namespace zv::content {

using namespace zv::engine;

namespace {
const Vector2 kButtonSize{220, 80};

// The other helpers here create their objects through this one, so each has a RectTransform before
// further components are added. The position is an anchored one, so the coordinates in the
// builders belong to the parent given: {-130, -60} in the mail form is a place within that form,
// not on the whole panel.
SceneObject& Placed(SceneObject& parent, const std::string& name, Vector2 at, Vector2 size) {
    SceneObject& object = Child(parent, name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.AnchoredPosition(at);
    rect.SizeDelta(size);
    return object;
}

// Groups start hidden unless the caller passes true, as the change forms do and the login-info
// views do not. Children may be added after the group is switched off; they appear together with
// it.
SceneObject& Group(SceneObject& parent, const std::string& name, bool active = false) {
    SceneObject& object = Placed(parent, name, {0, 0}, {900, 600});
    object.SetActive(active);
    return object;
}

// Hidden by default, because most labels are messages for a particular outcome. The object is
// returned rather than its Text, since many controller fields hold the object; callers that write
// the text later fetch the component from it.
SceneObject& TextLabel(SceneObject& parent, const std::string& name, const std::string& text, Vector2 at = {0, 150},
                       bool active = false) {
    SceneObject& object = Placed(parent, name, at, {700, 100});
    object.AddComponent<Text>().SetText(text);
    object.SetActive(active);
    return object;
}

template <class C>
SceneObject& BoundButton(SceneObject& parent, const std::string& name, Vector2 at, C& target, void (C::*action)()) {
    SceneObject& object = Placed(parent, name, at, kButtonSize);
    object.AddComponent<Image>();
    // The listener keeps its own copy of the Ref, not the reference `target`, because the button
    // may outlive the controller. A click after the controller is gone then finds null and is
    // dropped.
    Ref<C> ref(&target);
    object.AddComponent<Button>().onClick.AddListener([ref, action] {
        if (C* c = ref.Get()) (c->*action)();
    });
    return object;
}

InputField& Field(SceneObject& parent, const std::string& name, Vector2 at, bool isPassword = false) {
    SceneObject& object = Placed(parent, name, at, {400, 60});
    object.AddComponent<Image>();
    auto& field = object.AddComponent<InputField>();
    field.textComponent = &Child(object, "Text").AddComponent<Text>();
    if (isPassword) field.SetInputType(InputField::InputType::Password);
    return field;
}

} // namespace

// The ChangeNick component goes on the form object itself and so shares its lifetime. The prompt
// and the "already exists" label have the same place, {0, 100}; the second starts hidden, and
// showing it without hiding the prompt would draw one over the other.
ChangeNick& BuildNickChangeForm(SceneObject& form) {
    auto& nick = form.AddComponent<ChangeNick>();
    nick.inputNick = &Field(form, "InputNick", {0, 0});
    // The limit matches the upper bound named in the panel's LabelIncorrectNick text, "3 to 12
    // letters and digits", so the two have to change together. The lower bound is not enforced by
    // the field.
    nick.inputNick->CharacterLimit(12);
    nick.labelChangeNick = &TextLabel(form, "LabelChangeNick", "Enter your new nickname:", {0, 100}, true);
    nick.labelNickExist = &TextLabel(form, "LabelNickExist", "This nickname already exists.", {0, 100});
    nick.imgCoin = &Placed(form, "ImgCoin", {-120, -80}, {60, 60});
    nick.imgCoin->AddComponent<Image>();
    nick.labelPrice = &TextLabel(form, "LabelPrice", std::to_string(ChangeNick::Price), {40, -80}, true);
    BoundButton(form, "ButtonOk", {0, -180}, nick, &ChangeNick::OnClickOkButton);
    return nick;
}

namespace {
// The way back is bound to the account panel and not to ChangeNick, which is why it is added here
// and not in the shared form.
void BuildNickForm(SceneObject& form, AccountPanelController& panel) {
    BuildNickChangeForm(form);
    BoundButton(form, "ButtonBack", {260, -180}, panel, &AccountPanelController::SetLoginInfoMenu);
}

// The three platform buttons (GP, WP, IOS) all stand at {0, 200} and are built active, so they
// overlap unless just one is left showing. Each is stored in the component, which gives it the
// means to switch them.
void BuildLoginPanel(SceneObject& panelObj) {
    auto& login = panelObj.AddComponent<PanelLoginDynauUI>();
    using L = PanelLoginDynauUI;
    login.buttonSignInGP = &BoundButton(panelObj, "ButtonSignInGP", {0, 200}, login, &L::OnClickLoginInGoogle);
    login.buttonSignInWP = &BoundButton(panelObj, "ButtonSignInWP", {0, 200}, login, &L::HidePanel);
    login.buttonSignInIOS = &BoundButton(panelObj, "ButtonSignInIOS", {0, 200}, login, &L::OnClickLoginInGameCentre);
    login.buttonSignInFacebook = &BoundButton(panelObj, "ButtonSignInFacebook", {0, 100}, login, &L::LoginToFacebook);
    login.buttonSignInRegular = &BoundButton(panelObj, "ButtonSignInRegular", {0, 0}, login, &L::OnClickLoginRegular);
    login.buttonCancel = &BoundButton(panelObj, "ButtonCancel", {0, -100}, login, &L::OnClickLoginInCancel);
    login.buttonCreateAccount =
        &BoundButton(panelObj, "ButtonCreateAccount", {0, -200}, login, &L::OnClickSignInBackend);
    // The three "connected" labels share the default place {0, 150} and start hidden; only one can
    // be readable at a time.
    login.labelConnectedGPlus = &TextLabel(panelObj, "LabelConnectedGPlus", "Connected to Google Play Games.");
    login.labelConnectedGC = &TextLabel(panelObj, "LabelConnectedGC", "Connected to Game Center.");
    login.labelConnectedFB = &TextLabel(panelObj, "LabelConnectedFB", "Connected to Facebook.");
    login.labelSocialNetwork = &TextLabel(panelObj, "LabelSocialNetwork", "Sign in with:", {0, 300}, true);

    // The sign-in form: the mail is kept as typed until it is stored.
    SceneObject& form = Group(panelObj, "SignInForm", true);
    InputField& mail = Field(form, "InputMail", {0, 60});
    mail.SetContentType(InputField::ContentType::EmailAddress);
    Ref<L> ref(&login);
    // The mail reaches the component as a string refreshed on each change, whereas the password is
    // handed over as the field itself and has to be read from there.
    mail.onValueChanged.AddListener([ref](const std::string& typed) {
        if (L* l = ref.Get()) l->inputMail = typed;
    });
    login.inputPassword = &Field(form, "InputPassword", {0, -20}, true);
    BoundButton(form, "ButtonSignIn", {-130, -120}, login, &L::SetPlayerLogin);
    BoundButton(form, "ButtonBack", {130, -120}, login, &L::OnClickLoginRegularCancel);
    BoundButton(form, "ButtonForgotPassword", {0, -220}, login, &L::ForgotPassword);
}
} // namespace

// Nothing here looks for an earlier panel on the object, so call this once per root.
void BuildAccountPanel(SceneObject& root) {
    // The cash sound first: the panel takes the audio source of its own object when it is created.
    auto& cash = root.AddComponent<AudioSource>();
    cash.clip = Resources::LoadAsset<AudioClip>(MenuManager::CashRegenClipPath);
    // Otherwise the sound would start by itself when the panel appears.
    cash.playOnAwake = false;

    // Google Play Games sign-in is open, Game Center's stays covered.
    SceneObject& gpLock = Placed(root, "GPLock", {-200, -250}, kButtonSize);
    SceneObject& gcLock = Placed(root, "GCLock", {200, -250}, kButtonSize);
    gpLock.AddComponent<Image>();
    gcLock.AddComponent<Image>();
    gpLock.SetActive(false);

    // The controller has to exist before the buttons that bind to it. Its fields are still unset
    // while it is being added, so work done at that moment cannot rely on the views.
    auto& panel = root.AddComponent<AccountPanelController>();
    panel.GPLock = &gpLock;
    panel.GCLock = &gcLock;
    using P = AccountPanelController;

    panel.version = TextLabel(root, "Version", "", {400, -300}, true).GetComponent<Text>();
    panel.inputNick = &Field(root, "InputNick", {0, 250});

    // The basic login-info view.
    SceneObject& connectedAs = Group(root, "LabelConnectedAs", true);
    panel.labelConnectedAs = &connectedAs;
    panel.labelIsUser = TextLabel(connectedAs, "LabelIsUser", "", {0, 200}, true).GetComponent<Text>();
    panel.labelIsPassword = TextLabel(connectedAs, "LabelIsPassword", "", {0, 140}, true).GetComponent<Text>();
    SceneObject& changeButtons = Group(root, "ButtonsAccountChange", true);
    panel.buttonsAccountChange = &changeButtons;
    BoundButton(changeButtons, "ButtonEmail", {-300, 40}, panel, &P::OnClickEmail);
    BoundButton(changeButtons, "ButtonPassword", {-60, 40}, panel, &P::OnClickPassword);
    BoundButton(changeButtons, "ButtonNick", {180, 40}, panel, &P::OnChangeNick);
    BoundButton(changeButtons, "ButtonRegularAccount", {-60, -60}, panel, &P::OnClickRegularAccount);
    SceneObject& connectVia = Group(root, "LabelButtonsConnectVia", true);
    panel.labelButtonsConnectVia = &connectVia;
    BoundButton(connectVia, "ButtonGoogle", {-200, -150}, panel, &P::OnClickLoginInGoogle);
    BoundButton(connectVia, "ButtonFacebook", {0, -150}, panel, &P::OnClickLoginInFacebook);
    BoundButton(connectVia, "ButtonGameCenter", {200, -150}, panel, &P::OnClickLoginInGameCenter);

    // The three change forms.
    SceneObject& mailForm = Group(root, "EmailChange");
    panel.emailChange = &mailForm;
    panel.eMail = &Field(mailForm, "InputEmail", {0, 60});
    panel.eMail->SetContentType(InputField::ContentType::EmailAddress);
    BoundButton(mailForm, "ButtonConfirm", {-130, -60}, panel, &P::OnClickMailConfirmButton);
    BoundButton(mailForm, "ButtonBack", {130, -60}, panel, &P::OnClickMailBackButton);
    // As a child of the mail form this question is visible only while the form is. The SentMail
    // label hangs on the root instead, so it can be shown after the form has closed.
    panel.labelSendLoginInfo = &TextLabel(mailForm, "LabelSendLoginInfo", "Send your new login data to your e-mail?");

    SceneObject& passwordForm = Group(root, "PasswordChange");
    panel.passwordChange = &passwordForm;
    panel.password = &Field(passwordForm, "InputPassword", {0, 60}, true);
    BoundButton(passwordForm, "ButtonConfirm", {-130, -60}, panel, &P::ChangePassword);
    BoundButton(passwordForm, "ButtonBack", {130, -60}, panel, &P::SetLoginInfoMenu);

    SceneObject& nickForm = Group(root, "NickChange");
    panel.nickChange = &nickForm;
    BuildNickForm(nickForm, panel);

    // Another account's nick and password.
    SceneObject& other = Group(root, "LoginInfoInputData");
    panel.loginInfoInputData = &other;
    panel.inputRegularNick = &Field(other, "InputRegularNick", {0, 80});
    panel.inputRegularPassword = &Field(other, "InputRegularPassword", {0, 0}, true);
    BoundButton(other, "ButtonChangeUser", {-130, -100}, panel, &P::OnClickChangeUser);
    BoundButton(other, "ButtonBack", {130, -100}, panel, &P::SetLoginInfoMenu);

    panel.sentMail = &TextLabel(root, "SentMail", "Your login data was sent to your e-mail.");
    // Each row ties a controller field to the name and text of its label, so a new message needs
    // only a field and a row. All of them land on the default place {0, 150}, hidden. This
    // LabelNickExist is a different object from the one of the same name inside the nick form.
    const std::tuple<P::ObjectRef P::*, const char*, const char*> labels[] = {
        {&P::labelNickExist, "LabelNickExist", "This nickname already exists."},
        {&P::labelIncorrectNick, "LabelIncorrectNick", "This nickname is not valid: 3 to 12 letters and digits."},
        {&P::labelUnsafePassword, "LabelUnsafePassword", "The password must have 5 to 20 letters, digits or _."},
        {&P::labelIncorrectMail, "LabelIncorrectMail", "This e-mail address is not valid."},
        {&P::labelWrongPassword, "LabelWrongPassword", "Wrong password."},
        {&P::labelCreateAccount, "LabelCreateAccount", "This account does not exist. Create it?"},
        {&P::labelGPlusInactive, "LabelGPlusInactive", "Signing in failed."},
        {&P::labelConnectingToSocial, "LabelConnectingToSocial", "Signing in..."},
        {&P::labelConnectedGPlus, "LabelConnectedGPlus", "Connected to Google Play Games."},
        {&P::labelConnectedGC, "LabelConnectedGC", "Connected to Game Center."},
        {&P::labelConnectedFB, "LabelConnectedFB", "Connected to Facebook."},
    };
    // For the first row this sets panel.labelNickExist to a hidden object "LabelNickExist" under
    // the root.
    for (const auto& [field, name, text] : labels) panel.*field = &TextLabel(root, name, text);
    // This must follow the loop, which fills labelCreateAccount; before it there would be no
    // parent to dereference. As children of the label the two buttons show and hide with the
    // question. Its confirm button runs the same handler as the root's ButtonConfirm below, so
    // that handler serves both.
    BoundButton(*panel.labelCreateAccount.Get(), "ButtonConfirm", {-130, -100}, panel, &P::OnClickButtonConfirm);
    BoundButton(*panel.labelCreateAccount.Get(), "ButtonBack", {130, -100}, panel, &P::OnClickBackFromCreateAccount);
    // Back and confirm share the place {0, -250}, so at most one should be shown at a time.
    // BoundButton leaves its object active, hence the explicit switching off.
    panel.buttonBack = &BoundButton(root, "ButtonBack", {0, -250}, panel, &P::OnClickButtonBack);
    panel.buttonBack->SetActive(false);
    panel.buttonConfirm = &BoundButton(root, "ButtonConfirm", {0, -250}, panel, &P::OnClickButtonConfirm);
    panel.buttonConfirm->SetActive(false);

    BuildLoginPanel(Group(root, "PanelLogin", true));
}

} // namespace zv::content
