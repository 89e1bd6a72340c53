/*
 * Builds two option screens from the same small helpers: the menu's panel, which creates its own
 * root, and the in-match window, which fills a root it is given. Both put their component on the
 * root first, then create controls that are bound to its methods and stored in its fields. The
 * settings rows the two share come from one template, and each screen then adds its own flags and
 * buttons. The window also holds credits and account views that lie over the same area, so which
 * of them is active decides what the player sees.
 */
#include "content/OptionsPanelContent.h"

#include <memory>
#include <string>

#include "content/AccountPanelContent.h"
#include "content/MenuWidgetBuilding.h"
#include "content/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "garage/SwitchuUI.h"
#include "menu/MenuManager.h"
#include "menu/OptionsPanelController.h"
#include "menu/PanelOptionsuUI.h"

namespace zv::content {

using namespace zv::engine;

namespace {
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kControl{160, 60};
// A row of controls 80 pixels apart, counted down from the top of the view.
Vector2 Row(int row, int column) { return {-300.0f + 200.0f * static_cast<float>(column), 280.0f - 80.0f * static_cast<float>(row)}; }

// T is deduced from both the target and the method pointer, so the method must belong to the
// target's own type, take no argument and return nothing.
template <class T>
Button& Clicks(SceneObject& parent, const std::string& name, Vector2 at, T& target, void (T::*action)()) {
    Button& button = Tappable(parent, name, kCentre, at, kControl);
    Bind(button.onClick, target, action);
    return button;
}

// The SwitchuUI sits on the same object as its button. A tap therefore calls the target's method,
// and nothing here changes the switch itself.
template <class T>
SwitchuUI& Switch(SceneObject& parent, const std::string& name, Vector2 at, T& target, void (T::*action)()) {
    Button& button = Clicks(parent, name, at, target, action);
    return button.GetGameObject().AddComponent<SwitchuUI>();
}

// A stepper button steps on a click and reports its press and release, so a held one can repeat.
template <class T>
void StepperButton(SceneObject& parent, const std::string& name, Vector2 at, T& target, void (T::*click)(),
                   void (T::*press)(), void (T::*release)()) {
    // Click, press and release are three separate bindings, so a single short tap can reach all
    // three methods of the target.
    Button& button = Clicks(parent, name, at, target, click);
    Bind(button.onPress, target, press);
    Bind(button.onRelease, target, release);
}

// A language image with the sample of its voice, played when it is chosen.
template <class T>
Image& VoiceImage(SceneObject& parent, const std::string& name, const std::string& voice, Vector2 at, T& target,
                  void (T::*action)()) {
    Button& button = Clicks(parent, name, at, target, action);
    auto& source = button.GetGameObject().AddComponent<AudioSource>();
    // Without this the samples would start as soon as their objects wake, several at once.
    source.playOnAwake = false;
    // The clip name is the prefix joined to the voice, so "DE" gives "VoiceSample_DE"; it need not
    // match the object's own name.
    source.clip = std::make_shared<AudioClip>("VoiceSample_" + voice, 1.5f);
    // The dereference relies on Tappable having put an Image on the same object as the button.
    return *button.GetGameObject().GetComponent<Image>();
}

// A view stretches over its whole parent, so sibling views cover each other and a given Row
// position means the same spot in each of them. Controls inside a view with `shown` false stay out
// of sight even when they are active themselves.
SceneObject& View(SceneObject& parent, const std::string& name, bool shown) {
    SceneObject& view = Child(parent, name);
    auto& rect = view.AddComponent<RectTransform>();
    rect.AnchorMin({0, 0});
    rect.AnchorMax({1, 1});
    rect.SizeDelta({0, 0});
    view.SetActive(shown);
    return view;
}

// Returns the label's object and not its Text, since the callers keep it to show or hide a fixed
// sentence. The note starts hidden.
SceneObject& Note(SceneObject& parent, const std::string& name, const std::string& text, Vector2 at) {
    Text& label = Label(parent, name, kCentre, at, {500, 60});
    label.SetText(text);
    label.GetGameObject().SetActive(false);
    return label.GetGameObject();
}

// The tappable button makes the field something to touch, and the InputField shares its object. No
// click listener is added here. The typed text is drawn by the child "Text", which has to be
// assigned for the field to show anything.
InputField& Field(SceneObject& parent, const std::string& name, Vector2 at, bool isPassword) {
    Button& button = Tappable(parent, name, kCentre, at, {400, 60});
    SceneObject& object = button.GetGameObject();
    auto& field = object.AddComponent<InputField>();
    field.textComponent = &Child(object, "Text").AddComponent<Text>();
    if (isPassword) field.SetContentType(InputField::ContentType::Password);
    return field;
}

// Works for any class that has these field and handler names, because the names are resolved when
// the template is instantiated for T. Renaming one in only one of the two screen classes stops the
// build. Positions follow Row: Row(0, 0) is (-300, 280) and Row(0, 3) is (300, 280).
template <class T>
void Settings(SceneObject& view, T& ui) {
    ui.invertVerticalSwitch = &Switch(view, "InvertVerticalSwitch", Row(0, 0), ui, &T::OnChangeCamVerticalAxis);
    ui.graphicsSwitch = &Switch(view, "GraphicsSwitch", Row(0, 1), ui, &T::OnChangeQualityLow);
    ui.joyButtonSwitch = &Switch(view, "JoyButtonSwitch", Row(0, 2), ui, &T::OnChangeJoyType);
    ui.fireButtonSwitch = &Switch(view, "FireButtonSwitch", Row(0, 3), ui, &T::OnChangeFireType);
    ui.voiceMessagesSwitch = &Switch(view, "VoiceMessagesSwitch", Row(1, 0), ui, &T::OnChangeVoiceMessagesEnabled);
    ui.musicSwitch = &Switch(view, "MusicSwitch", Row(1, 1), ui, &T::OnChangeMusic);
    // The stepper reads from left to right as decrement, value, increment: columns 0, 1 and 2 of
    // row 2, at x -300, -100 and 100 and y 120.
    StepperButton(view, "ButtonDecrement", Row(2, 0), ui, &T::OnClickDecrementButton, &T::OnPressDecrementButton,
                  &T::OnReleaseDecrementButton);
    ui.senzitivityLabel = &Label(view, "SenzitivityLabel", kCentre, Row(2, 1), kControl);
    StepperButton(view, "ButtonIncrement", Row(2, 2), ui, &T::OnClickIncrementButton, &T::OnPressIncrementButton,
                  &T::OnReleaseIncrementButton);
    ui.version = &Label(view, "Version", kCentre, Row(6, 3), kControl);
}
} // namespace

void BuildOptionsPanel() {
    SceneObject& root = SceneObject::Create(MenuManager::optionsPanelName);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().RefreshLayout();
    // Its controls take touches only while the panel is open; its animator comes with the menu's panels.
    Ref<SceneObject> self(&root);
    // The animator is looked up at each evaluation because none is added here. A missing root or
    // animator counts as closed, so the panel takes no touches until one is there. The state name
    // is compared as text, so renaming that state in the animator would leave the panel deaf.
    TouchableWhile(root, [self] {
        Animator* animator = self ? self->GetComponent<Animator>() : nullptr;
        return animator && animator->CurrentStateName() == "OptionsPanelAnim";
    });
    auto& panel = root.AddComponent<OptionsPanelController>();
    using P = OptionsPanelController;
    Settings(root, panel);
    // Only the menu's panel has this switch; it takes column 2 of row 1, the first one that
    // Settings leaves free there.
    panel.autoAimSwitch = &Switch(root, "AutoAimSwitch", Row(1, 2), panel, &P::OnChangeAutoAim);
    // In this panel each flag and announcer has a handler of its own, so the method called already
    // tells which image was tapped.
    panel.voiceMessagesLanguageENToggle = &VoiceImage(root, "FlagEN", "EN", Row(3, 0), panel, &P::OnClickUKFlag);
    panel.voiceMessagesLanguageRUSToggle = &VoiceImage(root, "FlagRUS", "RUS", Row(3, 1), panel, &P::OnClickRUFlag);
    panel.voiceMessagesLanguageGERToggle = &VoiceImage(root, "FlagGER", "DE", Row(3, 2), panel, &P::OnClickGERFlag);
    Image& female = VoiceImage(root, "Female", "female", Row(4, 0), panel, &P::OnClickFemale);
    Image& male = VoiceImage(root, "Male", "male", Row(4, 1), panel, &P::OnClickMale);
    // The announcer's portrait is a raw image that takes the highlight with its frame.
    for (Image* announcer : {&female, &male}) Child(announcer->GetGameObject(), "Portrait").AddComponent<RawImage>();
    panel.voiceMessagesLanguageFEMALEToggle = &female;
    panel.voiceMessagesLanguageMALEToggle = &male;
    Clicks(root, "ButtonEditor", Row(5, 0), panel, &P::OnClickEditor);
}

// Expects a root without a PanelOptionsuUI, which it adds itself. Of the three top views only the
// settings start active, so the window opens on them.
void BuildOptionsWindow(SceneObject& root) {
    auto& ui = root.AddComponent<PanelOptionsuUI>();
    using W = PanelOptionsuUI;

    SceneObject& settings = View(root, "SubOptions", true);
    ui.subOptions = &settings;
    Settings(settings, ui);
    // All three flags share one handler that takes no argument, so the call itself does not tell
    // which flag was tapped.
    ui.voiceMessagesLanguageENToggle = &VoiceImage(settings, "FlagEN", "EN", Row(3, 0), ui, &W::OnChangeVoiceMessagesLanguage);
    ui.voiceMessagesLanguageRUSToggle = &VoiceImage(settings, "FlagRUS", "RUS", Row(3, 1), ui, &W::OnChangeVoiceMessagesLanguage);
    ui.voiceMessagesLanguageGERToggle = &VoiceImage(settings, "FlagGER", "DE", Row(3, 2), ui, &W::OnChangeVoiceMessagesLanguage);
    Clicks(settings, "ButtonCredits", Row(5, 0), ui, &W::OnClickButtonCredits);
    Clicks(settings, "ButtonAccount", Row(5, 1), ui, &W::SetLoginInfoMenu);
    Clicks(settings, "ButtonClose", Row(5, 3), ui, &W::QuitOnThisWindow);

    SceneObject& credits = View(root, "Credits", false);
    ui.credits = &credits;
    Label(credits, "CreditsText", kCentre, {0, 100}, {600, 300}).SetText("Zelvantor\nA game by its team.");
    Clicks(credits, "ButtonOk", Row(6, 1), ui, &W::OnClickCreditsOkButton);

    // The account view starts inactive as a whole. Its ButtonsAccountChange child is already
    // active inside it, so activating the account view alone brings up the buttons, while the four
    // forms below stay hidden until they are activated themselves.
    SceneObject& account = View(root, "LoginInfoChange", false);
    ui.loginInfoChange = &account;
    ui.labelIsUser = &Label(account, "LabelIsUser", kCentre, Row(0, 1), {300, 60});
    ui.labelIsPassword = &Label(account, "LabelIsPassword", kCentre, Row(0, 2), {300, 60});
    ui.labelConnectedAs = &Note(account, "LabelConnectedAs", "Connected as", Row(0, 0));
    ui.labelButtonsConnectVia = &Note(account, "LabelButtonsConnectVia", "Connect via", Row(3, 0));
    SceneObject& buttons = View(account, "ButtonsAccountChange", true);
    ui.buttonsAccountChange = &buttons;
    Clicks(buttons, "ButtonNick", Row(1, 0), ui, &W::OnChangeNick);
    Clicks(buttons, "ButtonPassword", Row(1, 1), ui, &W::OnClickPassword);
    Clicks(buttons, "ButtonEmail", Row(1, 2), ui, &W::OnClickEmail);
    Clicks(buttons, "ButtonRegularAccount", Row(1, 3), ui, &W::OnClickRegularAccount);
    Clicks(buttons, "ButtonGoogle", Row(4, 0), ui, &W::OnClickLoginInGoogle);
    Clicks(buttons, "ButtonFacebook", Row(4, 1), ui, &W::OnClickLoginInFacebook);
    Clicks(buttons, "ButtonGameCenter", Row(4, 2), ui, &W::OnClickLoginInGameCenter);
    ui.GPLock = &Picture(buttons, "GPLock");
    ui.GCLock = &Picture(buttons, "GCLock");
    Clicks(account, "ButtonSettings", Row(6, 3), ui, &W::SetBasicOptions);

    // The forms are siblings of the button view and reuse its area: ButtonFacebook and
    // ButtonChangeUser, for example, both lie at Row(4, 1), which is (-100, -40). Showing a form
    // together with the buttons would make such controls overlap.
    SceneObject& mail = View(account, "EmailChange", false);
    ui.emailChange = &mail;
    ui.eMail = &Field(mail, "EMail", Row(2, 1), false);
    Clicks(mail, "ButtonConfirm", Row(3, 1), ui, &W::OnClickMailConfirmButton);
    Clicks(mail, "ButtonBack", Row(3, 2), ui, &W::OnClickMailBackButton);

    SceneObject& pass = View(account, "PasswordChange", false);
    ui.passwordChange = &pass;
    ui.password = &Field(pass, "Password", Row(2, 1), true);
    Clicks(pass, "ButtonConfirm", Row(3, 1), ui, &W::ChangePassword);

    SceneObject& nick = View(account, "NickChange", false);
    ui.nickChange = &nick;
    // The nick form is built by the account panel's content code inside this view; only its input
    // field is handed to the window.
    ui.inputNick = BuildNickChangeForm(nick).inputNick.Get();

    SceneObject& regular = View(account, "LoginInfoInputData", false);
    ui.loginInfoInputData = &regular;
    ui.inputRegularNick = &Field(regular, "InputRegularNick", Row(2, 1), false);
    ui.inputRegularPassword = &Field(regular, "InputRegularPassword", Row(3, 1), true);
    Clicks(regular, "ButtonChangeUser", Row(4, 1), ui, &W::OnClickChangeUser);
    Clicks(regular, "ButtonBackFromCreateAccount", Row(4, 2), ui, &W::OnClickBackFromCreateAccount);

    // The notes from here to SentMail all lie at Row(5, 1), which is (-100, -120), so two shown at
    // once would be drawn over each other. Hide the current one before showing the next.
    ui.labelGPlusInactive = &Note(account, "LabelGPlusInactive", "Google Play Games is not available.", Row(5, 1));
    ui.labelSendLoginInfo = &Note(account, "LabelSendLoginInfo", "We will send your login data to this e-mail.", Row(5, 1));
    ui.labelNickExist = &Note(account, "LabelNickExist", "This nickname already exists.", Row(5, 1));
    ui.labelIncorrectNick = &Note(account, "LabelIncorrectNick", "Incorrect nickname.", Row(5, 1));
    // The limits 5 and 20 are plain text here, so a change to the password rule needs a change to
    // this sentence too.
    ui.labelUnsafePassword = &Note(account, "LabelUnsafePassword", "Unsafe password: use 5 to 20 letters or digits.", Row(5, 1));
    ui.labelIncorrectMail = &Note(account, "LabelIncorrectMail", "Incorrect e-mail.", Row(5, 1));
    ui.labelWrongPassword = &Note(account, "LabelWrongPassword", "Wrong password.", Row(5, 1));
    ui.labelCreateAccount = &Note(account, "LabelCreateAccount", "No such account. Create it?", Row(5, 1));
    ui.labelConnectedGPlus = &Note(account, "LabelConnectedGPlus", "Connected to Google Play Games.", Row(5, 1));
    ui.labelConnectedGC = &Note(account, "LabelConnectedGC", "Connected to Game Center.", Row(5, 1));
    ui.labelConnectedFB = &Note(account, "LabelConnectedFB", "Connected to Facebook.", Row(5, 1));
    ui.labelConnectingToSocial = &Note(account, "LabelConnectingToSocial", "Connecting...", Row(5, 1));
    ui.sentMail = &Note(account, "SentMail", "The e-mail was sent.", Row(5, 1));
    // Confirm and back sit in row 6, 80 pixels under the notes, in columns 1 and 2; column 3
    // belongs to ButtonSettings. Both start hidden, and the window keeps their objects so that it
    // can show them.
    Button& confirm = Clicks(account, "ButtonConfirmLabel", Row(6, 1), ui, &W::OnClickButtonConfirm);
    confirm.GetGameObject().SetActive(false);
    ui.buttonConfirm = &confirm.GetGameObject();
    Button& back = Clicks(account, "ButtonBackLabel", Row(6, 2), ui, &W::OnClickButtonBack);
    back.GetGameObject().SetActive(false);
    ui.buttonBack = &back.GetGameObject();
}

} // namespace zv::content
