/*
 * Builds the battle lobby in code and registers it together with the row templates of its loading
 * panel. Registration stores the builders; when the scene is built, it makes the window parent and
 * room object, then the panels, and last the lobby manager, whose fields are pointed at the
 * labels, panel, tips and music made before it. The rows are fetched back by resource path during
 * that build, so they have to be registered by then. The label and row helpers at the end are
 * shared with code outside, and the local ones just forward to them.
 */
#include "content/GameLobbyScene.h"

#include <memory>
#include <set>
#include <vector>

#include "content/MainMenuWidgets.h"
#include "content/SceneBuilding.h"
#include "core/AppConstant.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "garage/SwitchImage.h"
#include "menu/GameWindowParentController.h"
#include "menu/TipsAndTricsController.h"
#include "menu/TipsAndTricsVisibilityCtrl.h"
#include "netmatch/LoadingPaneluUI.h"
#include "netmatch/LobbyManageruUI.h"
#include "netmatch/LobbySounduUI.h"
#include "netmatch/RoomPropsManager.h"

namespace zv::content {

using namespace zv::engine;

namespace {
constexpr const char* PlayerRowPath = "DynaUI/Lobby/PlayerInfo";
constexpr const char* RivalRowPath = "DynaUI/Lobby/RivalInfo";

Text& Label(SceneObject& parent, const std::string& name, const std::string& text, Vector2 anchor) {
    return LobbyLabel(parent, name, text, anchor);
}
SceneObject* RowTemplate(SceneObject& panel, const char* path, float x) { return LobbyRowTemplate(panel, path, x); }

void BuildGameLobbyScene(Scene&) {
    EnsureBackEndManager();
    SceneObject& gameGui = SceneObject::Create(GameWindowParentController::ObjectName);
    gameGui.AddComponent<Canvas>();
    AddGameWindowParent(gameGui);

    // The room result is written once the starting list is out.
    SceneObject::Create("RoomPropsManager").AddComponent<RoomPropsManager>();

    SceneObject& canvas = SceneObject::Create("LobbyCanvas");
    canvas.AddComponent<Canvas>();
    SceneObject& lobbyPanel = Child(canvas, "lobbyPanel");
    SceneObject& loading = Child(canvas, "LoadingPanel");
    auto& panel = loading.AddComponent<LoadingPaneluUI>();
    // The two templates sit 300 units to either side of the panel's origin, players on the left
    // and rivals on the right. Either field ends up null if its path has no registered row.
    panel.templatePlayerInfo = RowTemplate(loading, PlayerRowPath, -300);
    panel.templateRivalInfo = RowTemplate(loading, RivalRowPath, 300);

    SceneObject& tips = Child(lobbyPanel, "TipsAndTrics");
    auto& tipsController = tips.AddComponent<TipsAndTricsController>();
    const char* tipTexts[] = {"Hold the fire button to keep shooting.", "Upgrades raise your vehicle's rating.",
                              "Boosters work for one battle."};
    for (const char* text : tipTexts) {
        // Each card waits hidden until the controller picks one.
        SceneObject& card = Child(tips, "Tip");
        Label(card, "Text", text, {0.5f, 0.2f});
        SceneObject& pointer = Child(card, "Pointer");
        // The pointer is a child of its card, so it is hidden along with the card whatever its own
        // state is.
        card.AddComponent<TipsAndTricsVisibilityCtrl>().Indicators = {&pointer};
        card.SetActive(false);
        tipsController.TipsAndTrics.emplace_back(&card);
    }

    SceneObject& manager = SceneObject::Create("LobbyManager");
    auto& music = manager.AddComponent<AudioSource>();
    auto clip = std::make_shared<AudioClip>();
    // The clip gets a length of 96 seconds and nothing else here; with looping on, the music
    // starts over after that time instead of ending with a long wait.
    clip->length = 96.0f;
    music.clip = clip;
    music.loop = true;
    auto& lobby = manager.AddComponent<LobbyManageruUI>();
    lobby.lobbyPanel = &lobbyPanel;
    lobby.loadingPanel = &panel;
    // The labels are created straight into the manager's fields. Several share the anchor {0.5,
    // 0.6}, which works as long as just one of them is active at a time.
    lobby.timeLabel = &Label(lobbyPanel, "timeLabel", "00:00", {0.5f, 0.9f});
    lobby.connectingLabel = &Label(lobbyPanel, "connectingLabel", "Connecting...", {0.5f, 0.6f});
    lobby.waitingForPlayersLabel = &Label(lobbyPanel, "waitingForPlayersLabel", "Waiting for players", {0.5f, 0.6f});
    lobby.tankistsQueueLabel = &Label(lobbyPanel, "tankistsQueueLabel", "Players in queue:", {0.5f, 0.5f});
    lobby.joiningGameLabel = &Label(lobbyPanel, "joiningGameLabel", "Joining a battle...", {0.5f, 0.6f});
    lobby.MapName = &Label(lobbyPanel, "MapName", "", {0.5f, 0.8f});
    // The four status messages start hidden, leaving the time and the map name as the active
    // labels. Hiding the whole object, not just the text component, means whoever shows a message
    // has to activate the object again.
    for (Text* label : {lobby.connectingLabel.Get(), lobby.waitingForPlayersLabel.Get(), lobby.tankistsQueueLabel.Get(),
                        lobby.joiningGameLabel.Get()})
        label->GetGameObject().SetActive(false);
    lobby.tip_trics_ctrl = &tipsController;
    lobby.music = &music;

    SceneObject& sound = Child(lobbyPanel, "LobbySound");
    auto& soundSwitch = sound.AddComponent<SwitchImage>();
    soundSwitch.WithImageSwitch = true;
    // The two images are separate children of the switch, so one can be shown while the other is
    // hidden. The switch is wired before the sound control receives its address.
    soundSwitch.on = &Child(sound, "On").AddComponent<Image>();
    soundSwitch.off = &Child(sound, "Off").AddComponent<Image>();
    sound.AddComponent<LobbySounduUI>().soundSwitch = &soundSwitch;
}

} // namespace

// Makes a child with a 600 by 60 rectangle at the given anchor, with no further offset, and
// returns its text component. An anchor of {0.5, 0.9} is centred across the parent and near its
// top.
Text& LobbyLabel(SceneObject& parent, const std::string& name, const std::string& text, Vector2 anchor) {
    SceneObject& obj = Child(parent, name);
    PlaceRect(obj, anchor, {0, 0}, {600, 60});
    Text& label = obj.AddComponent<Text>();
    label.SetText(text);
    return label;
}

// The child names are the loading panel's own constants, so the row and the panel agree on them
// without a second copy of the strings. Both texts start empty, to be filled per player.
void BuildLobbyRow(SceneObject& root) {
    LobbyLabel(root, LoadingPaneluUI::fieldName, "", {0.0f, 0.5f});
    LobbyLabel(root, LoadingPaneluUI::fieldTank, "", {0.6f, 0.5f});
}

// The panel copies its rows, so each template is a copy of a registered one.
SceneObject* LobbyRowTemplate(SceneObject& panel, const char* path, float x) {
    // An unknown path gives an empty reference and the result is null, so callers have to accept a
    // missing template. A found row is copied under the panel and placed at the given x with a
    // fixed height of 300.
    Ref<SceneObject> row = Resources::Load(path);
    SceneObject* copy = row ? Instantiate(*row, &panel.GetTransform()) : nullptr;
    if (copy) copy->GetTransform().SetLocalPosition({x, 300, 0});
    return copy;
}

void RegisterGameLobbyScene() {
    // Players and rivals use the same builder under two paths, so a change to the row's layout
    // reaches both sides, while the panel still gets two separate templates.
    Resources::Register(PlayerRowPath, &BuildLobbyRow);
    Resources::Register(RivalRowPath, &BuildLobbyRow);
    SceneRegistry::Register(AppConstant::SceneLobby(), &BuildGameLobbyScene);
}

} // namespace zv::content
