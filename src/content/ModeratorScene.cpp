/*
 * Builds the moderator tool's scene: a login panel, the list of messages with its ban button,
 * forms to ban by user id and to send a new vulgar word, and a confirmation window. The builder
 * creates the controllers first, then the widgets, and stores each widget in the controller that
 * uses it. Button presses go back to those controllers through Refs, so a press does nothing once
 * its target is gone.
 */
#include "content/ModeratorScene.h"

#include <string>

#include "chat/BanItemCollection.h"
#include "chat/BanManagerController.h"
#include "chat/BanMessageCollectionController.h"
#include "chat/ChatVersion.h"
#include "chat/PublicMessages.h"
#include "chat/ReallyBanWindow.h"
#include "chat/VulgarWordList.h"
#include "content/SceneBuilding.h"
#include "content/WindowTemplates.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "menu/MenuManager.h"
#include "menu/WindowManager.h"

namespace zv::content {

using namespace zv::engine;

namespace {
constexpr const char* kRowTemplate = "DynaUI/Moderator/BanMessageRow";
constexpr float kRowHeight = 40.0f;

// Anchors the child at the parent's middle, so positions are offsets from the centre: {0, 450}
// lies 450 above it.
SceneObject& Placed(SceneObject& parent, const std::string& name, Vector2 at, Vector2 size) {
    SceneObject& object = Child(parent, name);
    PlaceRect(object, {0.5f, 0.5f}, at, size);
    return object;
}

Text& Label(SceneObject& parent, const std::string& name, Vector2 at) {
    return Placed(parent, name, at, {600, 40}).AddComponent<Text>();
}

// The typed text is drawn by a separate child, which has to be handed to the field as its
// textComponent.
InputField& Field(SceneObject& parent, const std::string& name, Vector2 at) {
    SceneObject& object = Placed(parent, name, at, {400, 60});
    object.AddComponent<Image>();
    auto& field = object.AddComponent<InputField>();
    field.textComponent = &Child(object, "Text").AddComponent<Text>();
    return field;
}

// Takes any callable without arguments. The button is returned so that a caller can add further
// listeners or hide it.
template <class F>
Button& Pressed(SceneObject& parent, const std::string& name, Vector2 at, F action) {
    SceneObject& object = Placed(parent, name, at, {200, 60});
    object.AddComponent<Image>();
    auto& button = object.AddComponent<Button>();
    button.onClick.AddListener(action);
    return button;
}

void BuildRow(SceneObject& row) {
    // The row is as wide as the "BanParent" container it goes into, 600.
    row.AddComponent<RectTransform>().SizeDelta({600, kRowHeight});
    auto& item = row.AddComponent<BanItem>();
    SceneObject& indicator = Child(row, "ClickIndicator");
    // The click mark exists from the start but is hidden, so a new row looks unselected.
    item.ClickIndicator = &indicator.AddComponent<Image>();
    indicator.SetActive(false);
    item.NickContent = &Child(row, "Nick").AddComponent<Text>();
    item.MessageContent = &Child(row, "Message").AddComponent<Text>();
    row.AddComponent<Image>();
    Ref<BanItem> tapped = &item;
    row.AddComponent<Button>().onClick.AddListener([tapped] {
        if (BanItem* r = tapped.Get()) r->OnClick();
    });
}

void BuildModeratorScene(Scene&) {
    EnsureBackEndManager();
    EnsureEventSystem();
    SceneObject::Create(PublicMessages::This_object_name).AddComponent<PublicMessages>();

    SceneObject& canvas = SceneObject::Create("ModeratorCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();

    SceneObject& manager = SceneObject::Create(BanManagerController::ThisObjectName);
    // The menu controller carries the system message window, which shows what a report came to.
    auto& menu = manager.AddComponent<MenuManager>();
    SceneObject& messages = SceneObject::Create(WindowManager::SystemMessageCanvas);
    messages.AddComponent<RectTransform>();
    // Canvases with a higher sorting order draw on top, so the message window covers the tool's
    // own canvas, which is given no order here.
    messages.AddComponent<Canvas>().SortingOrder(500);
    menu.CanvasSystemMessage = &messages.GetTransform();
    auto& tool = manager.AddComponent<BanManagerController>();
    tool.IsGame = false;
    // Other moderators' words reach this tool's own filter too.
    manager.AddComponent<VulgarWordList>();

    SceneObject& login = Placed(canvas, "LoginPanel", {0, 0}, {800, 600});
    tool.LoginWindow = &login;
    tool.Nick = &Field(login, "Nick", {0, 100});
    tool.Pass = &Field(login, "Pass", {0, 20});
    tool.Pass->SetInputType(InputField::InputType::Password);
    // This one Ref serves the login, ban-by-id and vulgar-word buttons; each handler copies it.
    Ref<BanManagerController> t = &tool;
    Pressed(login, "LoginButton", {0, -80}, [t] {
        if (BanManagerController* c = t.Get()) c->Login();
    });

    // The network versions the tool can watch: the current one and the one before it.
    const std::pair<const char*, float> versions[] = {{"2018090301", -200.0f}, {"2018070101", 200.0f}};
    for (const auto& [code, x] : versions) {
        // The button is made with an empty action because ChatVersion sits on the button's own
        // object and can be added only once that exists. The real listener follows below.
        Button& button = Pressed(canvas, std::string("Version") + code, {x, 450}, [] {});
        auto& version = button.GetGameObject().AddComponent<ChatVersion>();
        version.VersionCode = code;
        Ref<ChatVersion> v = &version;
        button.onClick.AddListener([v] {
            if (ChatVersion* chosen = v.Get()) chosen->OnClick();
        });
    }

    SceneObject& listArea = Placed(canvas, "BanMessagesList", {0, -100}, {640, 700});
    auto& rows = listArea.AddComponent<BanItemCollection>();
    SceneObject& container = Placed(listArea, "BanParent", {0, 0}, {600, 0});
    container.AddComponent<Text>();
    // Registration has to come before the Load below, which asks for the row by the same path.
    Resources::Register(kRowTemplate, &BuildRow);
    auto& layout = manager.AddComponent<BanMessageCollectionController>();
    layout.BanMessagesList = listArea.GetComponent<RectTransform>();
    layout.BanParent = container.GetComponent<RectTransform>();
    layout.BanMessageTemplate = Resources::Load(kRowTemplate);
    // Comes after the assignments above, so the offsets are taken with the list and its container
    // already in place.
    layout.CaptureOffsets();

    Ref<BanItemCollection> r = &rows;
    Button& ban = Pressed(canvas, "BanButton", {400, -500}, [r] {
        if (BanItemCollection* list = r.Get()) list->OnClickBanButton();
    });
    // The list keeps the button's object, so it can bring the button up; until then it is hidden.
    rows.BanButton = &ban.GetGameObject();
    ban.GetGameObject().SetActive(false);

    SceneObject& byId = Placed(canvas, "BanByIdForm", {-400, 300}, {500, 300});
    tool.BanUserID = &Field(byId, "BanUserID", {0, 80});
    tool.Reason = &Field(byId, "Reason", {0, 0});
    Pressed(byId, "BanByIdButton", {0, -80}, [t] {
        if (BanManagerController* c = t.Get()) c->BanUser();
    });

    SceneObject& words = Placed(canvas, "VulgarWordForm", {400, 300}, {500, 200});
    tool.VulgarWord = &Field(words, "VulgarWord", {0, 40});
    Pressed(words, "SendVulgarWordButton", {0, -40}, [t] {
        BanManagerController* c = t.Get();
        // The text is read at the moment of the press, not when the form is built, and is passed
        // on as typed, even when empty.
        if (c && c->VulgarWord) c->RPC_SendNewVulgarWord(c->VulgarWord->GetText());
    });

    // The success and error labels have separate heights, 380 and 340, so they never cover each
    // other. Both start hidden.
    tool.LabelOK = &Label(canvas, "LabelOK", {0, 380});
    tool.LabelOK->color = Color::green();
    tool.LabelOK->GetGameObject().SetActive(false);
    tool.LabelError = &Label(canvas, "LabelError", {0, 340});
    tool.LabelError->color = Color::red();
    tool.LabelError->GetGameObject().SetActive(false);

    // The component lives on its own object, apart from the panel it controls. Hiding the panel
    // therefore leaves the component active and able to open it again.
    SceneObject& confirmObject = SceneObject::Create(ReallyBanWindow::ThisObjectName);
    auto& confirm = confirmObject.AddComponent<ReallyBanWindow>();
    SceneObject& window = Placed(canvas, "ReallyBanPanel", {0, 0}, {500, 300});
    confirm.Window = &window;
    confirm.UserLogin = &Label(window, "UserLogin", {0, 60});
    Ref<ReallyBanWindow> w = &confirm;
    Pressed(window, "ConfirmBan", {-100, -60}, [w] {
        if (ReallyBanWindow* c = w.Get()) c->BanThisUser();
    });
    Pressed(window, "CancelBan", {100, -60}, [w] {
        if (ReallyBanWindow* c = w.Get()) c->CancelBan();
    });
    // Hidden only after its buttons and label are in place; the panel stays out of sight until a
    // ban needs confirming.
    window.SetActive(false);
}
} // namespace

// The scene has to be loaded by exactly this name to reach the builder.
void RegisterModeratorScene() { SceneRegistry::Register("SceneModerator", &BuildModeratorScene); }

} // namespace zv::content
