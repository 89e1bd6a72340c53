/*
 * Builds the two scenes of the bot mode: a menu with the bot's settings and a play button, and a
 * lobby with status labels and a loading panel. RegisterBotScenes files both builders under their
 * scene names, together with the row templates the lobby looks up by path. Each builder creates
 * its manager component, stores the widgets in its fields and attaches listeners that call the
 * manager through a Ref, so an event arriving after the manager is gone is ignored.
 */
#include "content/BotScenes.h"

#include "bots/LobbyAIManageruUI.h"
#include "bots/MenuAiManager.h"
#include "content/GameLobbyScene.h"
#include "content/MainMenuWidgets.h"
#include "content/SceneBuilding.h"
#include "core/AppConstant.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/Selectable.h"
#include "menu/GameWindowParentController.h"
#include "netmatch/LoadingPaneluUI.h"
#include "netmatch/RoomPropsManager.h"
#include "vehicles/TankManager.h"

namespace zv::content {

using namespace zv::engine;

namespace {

Text& Label(SceneObject& parent, const std::string& name, const std::string& text, Vector2 anchor) {
    return LobbyLabel(parent, name, text, anchor);
}

InputField& Input(SceneObject& parent, const std::string& name, const std::string& text, Vector2 anchor) {
    SceneObject& obj = Child(parent, name);
    PlaceRect(obj, anchor, {0, 0}, {300, 60});
    InputField& field = obj.AddComponent<InputField>();
    field.textComponent = &Label(obj, "Text", "", {0.5f, 0.5f});
    // Set without notifying, so that filling in a default does not count as an edit by the player.
    field.SetTextWithoutNotify(text);
    return field;
}

Button& MakeButton(SceneObject& parent, const std::string& name, Vector2 anchor) {
    SceneObject& obj = Child(parent, name);
    PlaceRect(obj, anchor, {0, 0}, {240, 80});
    obj.AddComponent<Image>();
    return obj.AddComponent<Button>();
}

// The manager is created before the widgets because their listeners capture a Ref to it. Its
// fields are therefore still unset while the component is being added.
void BuildMenuAiScene(Scene&) {
    SceneObject& canvas = SceneObject::Create("MenuAICanvas");
    canvas.AddComponent<Canvas>();
    SceneObject& manager = SceneObject::Create("MenuAiManager");
    MenuAiManager& menu = manager.AddComponent<MenuAiManager>();
    Ref<MenuAiManager> ref = &menu;

    menu.inputNick = &Input(canvas, "inputNick", "", {0.5f, 0.9f});
    menu.inputNick->onEndEdit.AddListener([ref](const std::string&) {
        if (ref) ref->OnInputNickEdited();
    });
    menu.inputTankId = &Input(canvas, "inputTankId", "", {0.3f, 0.75f});
    // Reacting at the end of the edit, and not on each keystroke, keeps a half-typed id from being
    // handled.
    menu.inputTankId->onEndEdit.AddListener([ref](const std::string&) {
        if (ref) ref->OnTankIdChange();
    });
    menu.tankNameLabel = &Label(canvas, "tankNameLabel", "", {0.7f, 0.75f});

    // The four arrays below are read with the same index, so their order must agree: entry 2 joins
    // the default "100", inputAggressivity2, aggressivity2Label and OnAggressivity2Change. They
    // point at the manager's Ref fields, which lets the loop assign through them.
    const std::string defaults[4] = {"75", "90", "100", "100"};
    Ref<InputField>* inputs[4] = {&menu.inputAggressivity0, &menu.inputAggressivity1, &menu.inputAggressivity2,
                                  &menu.inputAggressivity3};
    Ref<Text>* labels[4] = {&menu.aggressivity0Label, &menu.aggressivity1Label, &menu.aggressivity2Label,
                            &menu.aggressivity3Label};
    void (MenuAiManager::*handlers[4])() = {&MenuAiManager::OnAggressivity0Change, &MenuAiManager::OnAggressivity1Change,
                                            &MenuAiManager::OnAggressivity2Change, &MenuAiManager::OnAggressivity3Change};
    for (int i = 0; i < 4; ++i) {
        // The rows step down by a tenth of the canvas: 0.6, 0.5, 0.4 and 0.3.
        const float y = 0.6f - 0.1f * static_cast<float>(i);
        const std::string n = std::to_string(i);
        *inputs[i] = &Input(canvas, "inputAggressivity" + n, defaults[i], {0.3f, y});
        // Copied out of the array because the listener outlives this function, while `handlers`
        // does not.
        auto handler = handlers[i];
        (*inputs[i])->onEndEdit.AddListener([ref, handler](const std::string&) {
            if (ref) (ref.Get()->*handler)();
        });
        Text& error = Label(canvas, "aggressivity" + n + "Label", "Enter a whole number of percent", {0.7f, y});
        error.GetGameObject().SetActive(false);
        *labels[i] = &error;
    }

    SceneObject& audio = Child(canvas, "toggleAudio");
    PlaceRect(audio, {0.1f, 0.1f}, {0, 0}, {80, 80});
    Toggle& toggle = audio.AddComponent<Toggle>();
    toggle.SetIsOnWithoutNotify(false);
    toggle.onValueChanged.AddListener([ref](bool) {
        if (ref) ref->OnToggleAudio();
    });
    menu.toggleAudio = &toggle;

    SceneObject& tankSelect = Child(canvas, "selectTank");
    PlaceRect(tankSelect, {0.5f, 0.2f}, {0, 0}, {300, 60});
    MenuAiSelector& tanks = tankSelect.AddComponent<MenuAiSelector>();
    TankManager& catalogue = TankManager::Instance();
    // The catalogue is read once, while the scene is built; tanks added to it later do not appear
    // in this selector. Each option carries the tank's id beside the shown name.
    for (int id : catalogue.GetTankIDList()) tanks.options.push_back({catalogue.ResolveNameById(id), id});
    tanks.onValueChanged.AddListener([ref](int id) {
        if (ref) ref->OnSelectTankValueChanged(id);
    });

    SceneObject& onlyOne = Child(canvas, "toggleOnlyOneTank");
    PlaceRect(onlyOne, {0.3f, 0.2f}, {0, 0}, {80, 80});
    Toggle& onlyOneToggle = onlyOne.AddComponent<Toggle>();
    onlyOneToggle.onValueChanged.AddListener([ref](bool) {
        if (ref) ref->OnSelectOnlyOneTankValueChanged();
    });

    SceneObject& regionSelect = Child(canvas, "selectRegion");
    PlaceRect(regionSelect, {0.7f, 0.2f}, {0, 0}, {300, 60});
    MenuAiSelector& regions = regionSelect.AddComponent<MenuAiSelector>();
    const char* regionNames[] = {"Best", "Europe", "Asia", "Australia", "Japan", "USA"};
    // The value of a region is its position in the array, so "Europe" is 1 and reordering the
    // names changes what the handler receives. The bound of 6 has to follow the array's length.
    for (int i = 0; i < 6; ++i) regions.options.push_back({regionNames[i], i});
    // Preselects "Europe". The listener is attached afterwards, so the manager gets no call for
    // this initial choice.
    regions.selectedIndex = 1;
    regions.onValueChanged.AddListener([ref](int region) {
        if (ref) ref->OnSelectRegionValueChanged(region);
    });

    MakeButton(canvas, "btnPlay", {0.9f, 0.1f}).onClick.AddListener([ref] {
        if (ref) ref->OnClickPlayButton();
    });
}

// The same constants serve to register the row templates and to look them up, so the two sides
// cannot drift apart.
constexpr const char* BotPlayerRowPath = "DynaUI/LobbyAI/PlayerInfo";
constexpr const char* BotRivalRowPath = "DynaUI/LobbyAI/RivalInfo";

void BuildLobbyAiScene(Scene&) {
    EnsureBackEndManager();
    SceneObject& gameGui = SceneObject::Create(GameWindowParentController::ObjectName);
    gameGui.AddComponent<Canvas>();
    AddGameWindowParent(gameGui);
    // The room result is written once the starting list is out.
    SceneObject::Create("RoomPropsManager").AddComponent<RoomPropsManager>();

    SceneObject& canvas = SceneObject::Create("LobbyAICanvas");
    canvas.AddComponent<Canvas>();
    SceneObject& lobbyPanel = Child(canvas, "lobbyPanel");
    // A sibling of lobbyPanel and not its child, so the lobby can be hidden while the loading
    // panel stays visible.
    SceneObject& loading = Child(canvas, "LoadingPanel");
    auto& panel = loading.AddComponent<LoadingPaneluUI>();
    // Opposite offsets keep the rows of the player's side and of the rivals apart.
    panel.templatePlayerInfo = LobbyRowTemplate(loading, BotPlayerRowPath, -300);
    panel.templateRivalInfo = LobbyRowTemplate(loading, BotRivalRowPath, 300);

    SceneObject& manager = SceneObject::Create("LobbyAIManager");
    auto& lobby = manager.AddComponent<LobbyAIManageruUI>();
    lobby.lobbyPanel = &lobbyPanel;
    lobby.loadingPanel = &panel;
    lobby.timeLabel = &Label(lobbyPanel, "timeLabel", "00:00", {0.5f, 0.9f});
    // The connecting, waiting and joining labels share the anchor {0.5, 0.6}. They stand for
    // successive states, and showing two at once would print one over the other.
    lobby.connectingLabel = &Label(lobbyPanel, "connectingLabel", "Connecting...", {0.5f, 0.6f});
    lobby.waitingForPlayersLabel = &Label(lobbyPanel, "waitingForPlayersLabel", "Waiting for players", {0.5f, 0.6f});
    lobby.tankistsQueueLabel = &Label(lobbyPanel, "tankistsQueueLabel", "Players in the room:", {0.5f, 0.5f});
    lobby.joiningGameLabel = &Label(lobbyPanel, "joiningGameLabel", "Joining a battle...", {0.5f, 0.6f});
    lobby.tankLabel = &Label(lobbyPanel, "tankLabel", "", {0.2f, 0.8f});
    lobby.nickLabel = &Label(lobbyPanel, "nickLabel", "", {0.2f, 0.75f});
    lobby.gameStatsLabel = &Label(lobbyPanel, "gameStatsLabel", "", {0.2f, 0.7f});
    lobby.nextAIs = &Label(lobbyPanel, "nextAIs", "", {0.8f, 0.5f});
    // Only the status labels are switched off. The time, tank, nick and statistics labels stay
    // active, most of them with empty text until it is filled in. The Refs were assigned just
    // above, so Get() is used without a null check.
    for (Text* label : {lobby.connectingLabel.Get(), lobby.waitingForPlayersLabel.Get(), lobby.tankistsQueueLabel.Get(),
                        lobby.joiningGameLabel.Get()})
        label->GetGameObject().SetActive(false);
    Ref<LobbyAIManageruUI> ref = &lobby;
    MakeButton(lobbyPanel, "btnBack", {0.1f, 0.1f}).onClick.AddListener([ref] {
        if (ref) ref->OnClickBackButton();
    });
}

} // namespace

// Has to run before either scene is loaded. Both row paths use the same builder, so player and
// rival rows start out with the same layout.
void RegisterBotScenes() {
    Resources::Register(BotPlayerRowPath, &BuildLobbyRow);
    Resources::Register(BotRivalRowPath, &BuildLobbyRow);
    SceneRegistry::Register(AppConstant::SceneMenuAI(), &BuildMenuAiScene);
    SceneRegistry::Register(AppConstant::SceneLobbyAI(), &BuildLobbyAiScene);
}

} // namespace zv::content
