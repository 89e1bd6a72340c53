/*
 * Fills empty root objects with the backdrops, labels, input fields and buttons of the game's
 * dialog windows, and hands each window component pointers to the pieces it switches or reads
 * later. The small helpers at the top make one element each and return it, so the builders nest
 * them to decide what appears and disappears together. RegisterWindowTemplates files the builders
 * with Resources under the window manager's paths, so it has to run before a window is loaded by
 * path. The coins pop-up and the event system are not templates: their functions create objects in
 * the scene as soon as they are called.
 */
#include "content/WindowTemplates.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "content/LayoutEditorContent.h"
#include "content/NewsWindowContent.h"
#include "content/OptionsPanelContent.h"
#include "content/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/EventSystem.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "menu/PanelCoinsPurchasedDynauUI.h"
#include "menu/PanelOptionsuUI.h"
#include "menu/WindowBackendMessageuUI.h"
#include "menu/WindowConfirmExitApp.h"
#include "menu/WindowConfirmQuitGame.h"
#include "menu/WindowConnecting.h"
#include "menu/WindowGameMenu.h"
#include "menu/WindowGameReconnect.h"
#include "menu/WindowManager.h"
#include "menu/WindowOnDisconnect.h"
#include "menu/WindowTurnOnNet.h"
#include "menu/WindowsSystemMessagesuUI.h"

namespace zv::content {

using namespace zv::engine;

namespace {
// In units of the parent's layout, like the offsets below; BoundButton gives this size to its
// buttons whatever their caption or place.
constexpr Vector2 kButtonSize{180, 60};
// Where a window's buttons sit, relative to the window's centre.
constexpr Vector2 kLeft{-150, -150}, kMiddle{0, -150}, kRight{150, -150}, kTop{0, 150};

// A window's root spans its parent; its backdrop takes the taps that miss the window's buttons.
void WindowRoot(SceneObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.AnchorMin({0, 0});
    rect.AnchorMax({1, 1});
    rect.SizeDelta({0, 0});
    // With raycastTarget set, the full-size image catches a tap beside the buttons, which would
    // otherwise reach whatever lies behind the window.
    root.AddComponent<Image>().raycastTarget = true;
}

// A group spans its parent, so what it holds is laid out against the window.
SceneObject& Group(SceneObject& parent, const std::string& name) {
    SceneObject& object = Child(parent, name);
    auto& rect = object.AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta make the rectangle exactly as large as
    // the parent and keep it so when the parent is resized.
    rect.AnchorMin({0, 0});
    rect.AnchorMax({1, 1});
    rect.SizeDelta({0, 0});
    return object;
}

// Makes a child with a fixed size. The offset counts from the direct parent, not from the window,
// so the same constant lands elsewhere when the parent is itself a label or another placed object.
SceneObject& Placed(SceneObject& parent, const std::string& name, Vector2 at, Vector2 size) {
    SceneObject& object = Child(parent, name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.AnchoredPosition(at);
    rect.SizeDelta(size);
    return object;
}

// Every label gets the same place and size, so labels under one root cover each other and the
// window has to show one at a time. The object is returned rather than its Text, because callers
// hang buttons and fields under it and switch them all together.
SceneObject& Label(SceneObject& parent, const std::string& name, const std::string& text) {
    SceneObject& object = Placed(parent, name, kTop, {600, 120});
    object.AddComponent<Text>().SetText(text);
    return object;
}

// W is deduced from both the window and the action, so the handler must be declared in that very
// class: a pointer to a method inherited from a base has the base's type and does not compile
// here. The handler takes no arguments and returns nothing.
template <class W>
SceneObject& BoundButton(SceneObject& parent, const std::string& name, Vector2 at, W& window, void (W::*action)()) {
    SceneObject& object = Placed(parent, name, at, kButtonSize);
    object.AddComponent<Image>();
    // The listener can outlive this call and perhaps the window, so it copies a Ref instead of
    // capturing the reference. Each tap asks the Ref again, and when it yields null the tap does
    // nothing.
    Ref<W> target(&window);
    object.AddComponent<Button>().onClick.AddListener([target, action] {
        if (W* w = target.Get()) (w->*action)();
    });
    return object;
}

InputField& Field(SceneObject& parent, const std::string& name, Vector2 at) {
    SceneObject& object = Placed(parent, name, at, {400, 60});
    object.AddComponent<Image>();
    auto& field = object.AddComponent<InputField>();
    // The field shows its content through a Text on a child object, which must exist before it can
    // be assigned here.
    field.textComponent = &Child(object, "Text").AddComponent<Text>();
    return field;
}

using Window = WindowsSystemMessagesuUI;
using ObjectField = Window::ObjectRef Window::*;

// The window component is added ahead of the contents because the buttons bind to it while they
// are made. Messages, forms and questions are all built up front under one root, and showing one
// means activating its object. The closing call that hides them has to stay last, after the
// window's fields have been filled.
void BuildSystemMessageWindow(SceneObject& root) {
    WindowRoot(root);
    auto& w = root.AddComponent<Window>();
    w.Background = &Group(root, "Background");
    w.ZebraStrip = &Group(root, "ZebraStrip");
    w.AlphaStrip = &Group(root, "AlphaStrip");
    w.SystemLabel = &Label(root, "SystemLabel", "SYSTEM MESSAGE");
    // The plain messages: one text each.
    const std::tuple<ObjectField, const char*, const char*> messages[] = {
        {&Window::messageNickExistLabel, "NickExist", "This nickname already exists."},
        {&Window::messageCheckEmailLabel, "CheckEmail", "Please check your e-mail to finish your account."},
        {&Window::messageCheckEmailAccountInfoLabel, "CheckEmailAccountInfo", "Your account details were sent. Please check your e-mail."},
        {&Window::messageNotNickLabel, "NotNick", "This is not a nickname."},
        {&Window::messageWrongValueLabel, "WrongValue", "Wrong value."},
        {&Window::messageWrongPasswordLabel, "WrongPassword", "Wrong password."},
        {&Window::messageErrorSendPasswordLabel, "ErrorSendPassword", "The password could not be sent."},
        {&Window::messageOkSendPasswordLabel, "OkSendPassword", "Your password was sent to your e-mail."},
        {&Window::messageIncorrectMailLabel, "IncorrectMail", "This e-mail address is not valid."},
        {&Window::messageIncorrectPasswordLabel, "IncorrectPassword", "This password is not valid."},
        {&Window::messageIncorrectNickLabel, "IncorrectNick", "This nickname is not valid: 3 to 12 letters and digits."},
        {&Window::messageCheckConnectionLabel, "CheckConnection", "Please check your connection."},
        {&Window::messageVersionIsOldLabel, "VersionIsOld", "This version is old."},
        {&Window::messageIllegalNickLabel, "IllegalNick", "This nickname is not allowed."},
        {&Window::messageConfirmNickLabel, "ConfirmNick", "Do you want this nickname?"},
        {&Window::messageEnterPasswordLabel, "EnterPassword", "Please enter your password."},
        {&Window::messageNotGoogleAccountLabel, "NotGoogleAccount", "This account is not linked to this Google account."},
        {&Window::connectingToServerLabel, "ConnectingToServer", "Connecting to the server..."},
        {&Window::notConnectingToServerLabel, "NotConnectingToServer", "The server cannot be reached."},
        {&Window::gplusInactiveLabel, "GplusInactive", ""},
        {&Window::duplicateAccountLabel, "DuplicateAccount", "An account with this e-mail exists already."},
        {&Window::isBannedLabel, "IsBanned", "Your account is banned."},
        {&Window::isCheaterLabel, "IsCheater", "Your account is flagged for cheating."},
        {&Window::testClosedLabel, "TestClosed", "The test has ended. Thank you for playing."},
        {&Window::VRInfoLabel, "VRInfo", "The vehicle rating shows the strength of your vehicle."},
        {&Window::PriviligesDenied, "PriviligesDenied", "You do not have the privileges for this."},
        {&Window::DifferentNetVersion, "DifferentNetVersion", "Your game version differs from the server's. Please update."},
        {&Window::ClanCreateDenied, "ClanCreateDenied", "Creating a brigade is not possible now."},
        {&Window::SocialNotConnect, "SocialNotConnect", "Signing in failed."},
        {&Window::SocialConnect, "SocialConnect", "Signed in."},
        {&Window::SocialConnecting, "SocialConnecting", "Signing in..."},
        {&Window::SocialAlreadyConnected, "SocialAlreadyConnected", "This account is already linked."},
    };
    // Each row pairs a pointer to a window member with an object name and a text, and w.*field
    // writes the new label into that member. A further plain message needs a member in the window
    // and one row in the table.
    for (const auto& [field, name, text] : messages) w.*field = &Label(root, name, text);
    // This reads messageConfirmNickLabel, so it must follow the loop that fills it. The nickname
    // hangs under the question and is shown and hidden with it: the label sits at y 150 and the
    // offset is -50, which puts the name at y 100 in the window.
    w.nickLabel = &Placed(*w.messageConfirmNickLabel.Get(), "NickLabel", {0, -50}, {300, 50}).AddComponent<Text>();

    // Built outside the table because the window needs the Text as well as the object: the label
    // starts empty, and the wording is set through BanText. GetComponent finds the Text that Label
    // has just added.
    SceneObject& ban = Label(root, "BanSuccesfull", "");
    w.BanSuccesfull = &ban;
    w.BanText = ban.GetComponent<Text>();

    SceneObject& outdated = Label(root, "OutDateVersion", "Your game is out of date. Please update.");
    w.outdatedLabel = &outdated;
    // The button belongs to the label, so it appears with this message alone. Its offset counts
    // from the label: 150 - 150 gives y 0, the middle of the window, whereas the shared okButton
    // below hangs under the root and sits at y -150.
    BoundButton(outdated, "ButtonUpdate", kMiddle, w, &Window::OnClickUpdateButton);

    // Shared buttons.
    w.okButton = &BoundButton(root, "ButtonOk", kMiddle, w, &Window::OnClickOkButton);
    // The group spans the window, so its buttons keep the window's coordinates, and activating
    // yesNoButtons shows or hides both at once.
    SceneObject& yesNo = Group(root, "YesNoButtons");
    w.yesNoButtons = &yesNo;
    // What yes confirms is decided by the flow that asked; the window itself only closes.
    BoundButton(yesNo, "ButtonYes", kLeft, w, &Window::OnClickCloseButton);
    BoundButton(yesNo, "ButtonNo", kRight, w, &Window::OnClickNoButton);
    w.sendPasswordButton = &BoundButton(root, "ButtonSendPassword", kLeft, w, &Window::OnClickForgotPasswordButton);
    // Password field and send button hang directly under the root, not under a message, so the
    // window must switch each of them by its own pointer.
    w.inputPassword = &Field(root, "InputPassword", {0, 0});
    // The input type governs how the entry is displayed, here masked, while the content type used
    // for the e-mail field below also governs which characters are accepted.
    w.inputPassword->SetInputType(InputField::InputType::Password);

    // The headline is the parent of the field and both buttons, so sendAccountInfo alone switches
    // the whole form. The nickname form and the social login below are built the same way.
    SceneObject& mailForm = Label(root, "SendAccountInfo", "Enter your e-mail for your account details:");
    w.sendAccountInfo = &mailForm;
    w.inputMail = &Field(mailForm, "InputMail", {0, -150});
    w.inputMail->SetContentType(InputField::ContentType::EmailAddress);
    BoundButton(mailForm, "ButtonSend", kLeft, w, &Window::OnClickSendAccountInfoButton);
    BoundButton(mailForm, "ButtonClose", kRight, w, &Window::OnClickCloseButton);

    SceneObject& nickForm = Label(root, "FreeNick", "Choose your nickname for free:");
    w.freeNickChange = &nickForm;
    w.inputNick = &Field(nickForm, "InputNick", {0, -150});
    BoundButton(nickForm, "ButtonConfirm", kLeft, w, &Window::OnClickFreeNickButton);
    BoundButton(nickForm, "ButtonClose", kRight, w, &Window::OnClickCloseButton);

    SceneObject& social = Label(root, "LoginToSocial", "Link your account:");
    w.loginToSocial = &social;
    w.loginToGoogleButton = &BoundButton(social, "ButtonGoogle", kLeft, w, &Window::LoginInGoogle);
    // Both login buttons take the left place, so the window keeps a pointer to each and should
    // leave just one of them active.
    w.loginToIosButton = &BoundButton(social, "ButtonIos", kLeft, w, &Window::LoginInGameCentre);
    BoundButton(social, "ButtonClose", kRight, w, &Window::OnClickCloseButton);

    // Questions whose yes has a handler of its own. They carry their own pair of buttons and do
    // not use the shared yesNoButtons, whose yes merely closes the window.
    const std::tuple<ObjectField, const char*, const char*, void (Window::*)()> questions[] = {
        {&Window::QuitPanel, "QuitPanel", "Do you want to quit the game?", &Window::QuitGame},
        {&Window::ReallyLeaveFromClan, "ReallyLeaveFromClan", "Do you really want to leave the brigade?",
         &Window::AcceptReallyLeaveFromClan},
        {&Window::ClanDismiss, "ClanDismiss", "Do you really want to dismiss the brigade?", &Window::AcceptDismissClan},
        {&Window::SetupBlaster, "SetupBlaster", "Set up your gun controller?", &Window::OnClickSetupBlaster},
        {&Window::PermissionBlaster, "PermissionBlaster", "The gun controller needs the location permission.",
         &Window::OnClickPermissionBlaster},
    };
    // Only the yes action varies by row; no closes the window in each of them. As in the message
    // table, the member pointer decides which window field receives the group.
    for (const auto& [field, name, text, yes] : questions) {
        SceneObject& group = Label(root, name, text);
        w.*field = &group;
        BoundButton(group, "ButtonYes", kLeft, w, yes);
        BoundButton(group, "ButtonNo", kRight, w, &Window::OnClickCloseButton);
    }
    // There is nothing to confirm while waiting, so this one has a cancel button alone, and
    // cancelling is the same as closing.
    SceneObject& waiting = Label(root, "WaitingBlaster", "Waiting for the gun controller...");
    w.WaitingBlaster = &waiting;
    BoundButton(waiting, "ButtonCancel", kRight, w, &Window::OnClickCloseButton);

    SceneObject& christmas = Label(root, "Christmas", "Merry Christmas!");
    w.christmas = &christmas;
    // Both greetings have a close handler of their own instead of OnClickCloseButton, so the
    // window can tell which greeting was dismissed.
    BoundButton(christmas, "ButtonClose", kMiddle, w, &Window::CloseChristmas);
    SceneObject& newYear = Label(root, "NewYear", "Happy New Year!");
    w.newYear = &newYear;
    BoundButton(newYear, "ButtonClose", kMiddle, w, &Window::CloseNewYear);

    // Nothing shows until a message is chosen.
    w.DeactivateAllLabel();
}

// The scene's window parent need not be on a canvas: each of these windows brings its own.
template <class W>
W& SimpleWindow(SceneObject& root) {
    // The window component goes on last, when the rectangle, backdrop and canvas are already
    // there, and is returned so that the caller can bind buttons to it.
    WindowRoot(root);
    root.AddComponent<Canvas>();
    return root.AddComponent<W>();
}

// The builders capture nothing and work on the root they are given, so one registration can serve
// any number of instances. Each path here must match the one WindowManager loads, which is why its
// constants are used instead of literal strings.
void RegisterMatchWindows() {
    Resources::Register(WindowManager::WindowOptionsPath,
                        [](SceneObject& root) {
                            // The same frame as SimpleWindow, written out because no component
                            // type is named here: BuildOptionsWindow puts in the contents.
                            WindowRoot(root);
                            root.AddComponent<Canvas>();
                            BuildOptionsWindow(root);
                        });
    Resources::Register(WindowManager::WindowGameMenuPath, [](SceneObject& root) {
        auto& w = SimpleWindow<WindowGameMenu>(root);
        BoundButton(root, "ButtonResume", kLeft, w, &WindowGameMenu::OnClickResumeButton);
        BoundButton(root, "ButtonOptions", kMiddle, w, &WindowGameMenu::OnClickOptionsButton);
        BoundButton(root, "ButtonQuit", kRight, w, &WindowGameMenu::OnClickQuitButton);
        // The right side of an assignment is evaluated first, so the switch exists before the
        // panel component is added. The panel keeps a pointer to the switch, which belongs to the
        // window's root.
        root.AddComponent<PanelOptionsuUI>().ArrCtrl = &AddEditorSwitch(root, {0, 120, 0});
    });
    Resources::Register(WindowManager::WindowConfirmQuitGamePath, [](SceneObject& root) {
        auto& w = SimpleWindow<WindowConfirmQuitGame>(root);
        Label(root, "Question", "Do you want to leave the battle?");
        BoundButton(root, "ButtonExit", kLeft, w, &WindowConfirmQuitGame::OnClickExitButton);
        BoundButton(root, "ButtonResume", kRight, w, &WindowConfirmQuitGame::OnClickResumeButton);
    });
    Resources::Register(WindowManager::WindowConfirmExitAppPath, [](SceneObject& root) {
        auto& w = SimpleWindow<WindowConfirmExitApp>(root);
        Label(root, "Question", "Do you want to quit the game?");
        BoundButton(root, "ButtonExit", kLeft, w, &WindowConfirmExitApp::OnClickExitButton);
        BoundButton(root, "ButtonResume", kRight, w, &WindowConfirmExitApp::OnClickResumeButton);
    });
    Resources::Register(WindowManager::WindowGameReconnectPath, [](SceneObject& root) {
        auto& w = SimpleWindow<WindowGameReconnect>(root);
        // Both labels lie at the same place and are left active here, so the window has to choose
        // between them through these two pointers.
        w.labelReconnecting = &Label(root, "LabelReconnecting", "Reconnecting...");
        w.labelGameDoesNotExist = &Label(root, "LabelGameDoesNotExist", "The battle does not exist any more.");
        BoundButton(root, "ButtonQuit", kMiddle, w, &WindowGameReconnect::OnClickQuitButton);
    });
    Resources::Register(WindowManager::WindowTurnOnNetPath, [](SceneObject& root) {
        auto& w = SimpleWindow<WindowTurnOnNet>(root);
        Label(root, "Message", "Please turn on your network.");
        BoundButton(root, "ButtonOk", kMiddle, w, &WindowTurnOnNet::OnClickOkButton);
    });
    Resources::Register(WindowManager::WindowBackendMessagePath, [](SceneObject& root) {
        auto& w = SimpleWindow<WindowBackendMessageuUI>(root);
        // The text is not known when the window is built, so the label starts empty and the window
        // keeps its Text to fill in. Windows with fixed wording keep no pointer to their label.
        w.infoLabel = Label(root, "Info", "").GetComponent<Text>();
        BoundButton(root, "ButtonOk", kLeft, w, &WindowBackendMessageuUI::OnClickOkButton);
        BoundButton(root, "ButtonClose", kRight, w, &WindowBackendMessageuUI::OnClickCloseButton);
    });
    Resources::Register(WindowManager::WindowConnectingPath, [](SceneObject& root) {
        auto& w = SimpleWindow<WindowConnecting>(root);
        Label(root, "Message", "Connecting...");
        BoundButton(root, "ButtonCancel", kMiddle, w, &WindowConnecting::OnClickCancelButton);
    });
    Resources::Register(WindowManager::WindowOnDisconnectPath, [](SceneObject& root) {
        auto& w = SimpleWindow<WindowOnDisconnect>(root);
        Label(root, "Message", "The connection was lost.");
        BoundButton(root, "ButtonMainMenu", kMiddle, w, &WindowOnDisconnect::OnClickMainMenuButton);
    });
}
} // namespace

// RegisterNewsWindow files its own window; the system message builder is a plain function and is
// registered by address.
void RegisterWindowTemplates() {
    RegisterMatchWindows();
    RegisterNewsWindow();
    Resources::Register(WindowManager::WindowSystemMessagePath, &BuildSystemMessageWindow);
}

// Each call creates another pop-up, without looking for an existing one, so call it once per
// scene. The object's name comes from the component's class, so that both sides agree on it.
void BuildCoinsPopUp() {
    SceneObject& root = SceneObject::Create(PanelCoinsPurchasedDynauUI::ObjectName);
    root.AddComponent<Canvas>();
    auto states = std::make_shared<AnimatorController>();
    // The layer must exist before states are added to it by index 0. The resting state comes first
    // and has no length, while opening and closing each last AnimationDelay, a constant of the
    // pop-up's own class, so the animation and the code that waits for it share one value.
    states->AddLayer("Base Layer");
    states->AddState(0, "New State");
    states->AddState(0, PanelCoinsPurchasedDynauUI::OpenState, PanelCoinsPurchasedDynauUI::AnimationDelay);
    states->AddState(0, PanelCoinsPurchasedDynauUI::CloseState, PanelCoinsPurchasedDynauUI::AnimationDelay);
    root.AddComponent<Animator>().Controller(states);
    auto& sound = root.AddComponent<AudioSource>();
    // Without this the sound would play as soon as the pop-up is built, not when coins are added.
    sound.playOnAwake = false;
    sound.clip = Resources::LoadAsset<AudioClip>("Audio/Menu/CoinsAdded");
    auto& popUp = root.AddComponent<PanelCoinsPurchasedDynauUI>();
    popUp.TextHeadline = Label(root, "TextHeadline", "").GetComponent<Text>();
    popUp.TextTransaction = Label(root, "TextTransaction", "").GetComponent<Text>();
    popUp.TextItemAdded = Label(root, "TextItemAdded", "").GetComponent<Text>();
    // The value is a child of this object, so activating coinsLabel shows both. It starts hidden,
    // unlike the three texts above, which start active but empty.
    SceneObject& coins = Placed(root, "CoinsLabel", {0, 0}, {300, 60});
    coins.SetActive(false);
    popUp.coinsLabel = &coins;
    popUp.labelCoinsValue = &Placed(coins, "LabelCoinsValue", {0, 0}, {300, 60}).AddComponent<Text>();
}

void EnsureEventSystem() {
    // The current system may not be set yet although the object is already in the scene, so the
    // name is checked too. It is the name given below, so a second call finds the first one's
    // object and adds no duplicate.
    if (EventSystem::Current() || FindObject("EventSystem")) return;
    SceneObject::Create("EventSystem").AddComponent<EventSystem>();
}

} // namespace zv::content
