/*
 * Adds the minimap, the chat board, the quick chat and the layout editor to the match HUD. Widgets
 * are created under the HUD object and stored in the fields of their components, and taps reach
 * PanelGameChat through Refs. The quick chat takes its command block, its commands button and the
 * auto-aim switcher from the GameGuiManager, so those must be set beforehand; in return the
 * switcher is given the chat. The minimap's icons are registered separately as templates, under
 * the names that NguiMiniMap defines.
 */
#include "content/HudChatMapContent.h"

#include <memory>
#include <string>

#include "content/LayoutEditorContent.h"
#include "content/SceneBuilding.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "match_hud/AutoAimSwitcher.h"
#include "match_hud/ChatBoardManager.h"
#include "match_hud/ChatButtonsRectangle.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/NguiMiniMap.h"
#include "match_hud/PanelGameChat.h"

namespace zv::content {

using namespace zv::engine;

namespace {

constexpr int BoardLines = 6;
constexpr float MiniMapSide = 200;

// Reuses a rect that is already there, so it also works on objects built elsewhere, such as the
// commands button. The pivot is always written, so a call without one resets it to the centre.
RectTransform& Rect(SceneObject& obj, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    auto* rect = obj.GetComponent<RectTransform>();
    if (!rect) rect = &obj.AddComponent<RectTransform>();
    rect->Pivot(pivot);
    rect->SizeDelta(size);
    return *rect;
}

// Both notes, on and off, are made here at the same spot and start hidden, so showing the two
// together would print one over the other. The text ignores touches, so it cannot block what lies
// beneath it.
SceneObject& Note(SceneObject& parent, const char* name, const char* text) {
    SceneObject& obj = Child(parent, name, {0, -120, 0});
    Rect(obj, {400, 40});
    auto& label = obj.AddComponent<Text>();
    label.SetText(text);
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    obj.SetActive(false);
    return obj;
}

// The image gives the button a surface to hit, and is returned because the command block needs the
// images of its corner buttons. The listener holds a Ref, so a tap after the chat is gone does
// nothing.
Image& ChatButton(SceneObject& parent, const char* name, Vector3 at, PanelGameChat& chat, void (PanelGameChat::*action)()) {
    SceneObject& obj = Child(parent, name, at);
    Rect(obj, {110, 44});
    auto& image = obj.AddComponent<Image>();
    Ref<PanelGameChat> bound(&chat);
    obj.AddComponent<Button>().onClick.AddListener([bound, action] {
        if (PanelGameChat* c = bound.Get()) (c->*action)();
    });
    return image;
}

void Icon(SceneObject& root, Vector2 size) {
    Rect(root, size);
    root.AddComponent<Image>().raycastTarget = false;
}

void BuildMiniMap(SceneObject& hud) {
    SceneObject& root = Child(hud, NguiMiniMap::ObjectName, {-630, 330, 0});
    // Inactive while it is filled, so the map wakes with its picture set.
    root.SetActive(false);
    // With the pivot at the top left, the position names that corner: the map reaches from (-630,
    // 330) to (-430, 130). Changing MiniMapSide therefore moves only its right and bottom edges.
    Rect(root, {MiniMapSide, MiniMapSide}, {0, 1});
    auto& map = root.AddComponent<NguiMiniMap>();
    auto& picture = root.AddComponent<Image>();
    picture.raycastTarget = false;
    map.miniMapSprite = &picture;
    SceneObject& cameraObject = Child(root, "MiniMapCamera", {0, 300, 0});
    // A turn of 90 degrees about x points the camera straight down. Together with the orthographic
    // projection, equal distances on the ground stay equal on the map wherever they lie.
    cameraObject.GetTransform().SetLocalEulerAngles({90, 0, 0});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    map.miniMapCamera = &camera;
    root.SetActive(true);
}

void BuildQuickChat(GameGuiManager& gui, SceneObject& hud) {
    SceneObject& boardObject = Child(hud, ChatBoardManager::ObjectName, {-360, 320, 0});
    // The board stays inactive until its lines and sound are set, so it does not wake half filled.
    boardObject.SetActive(false);
    auto& board = boardObject.AddComponent<ChatBoardManager>();
    // Lines are stored from top to bottom, 24 apart and 24 high: index 0 is at y 0 and index 5 at
    // y -120. The order in chatMessages is thus the order on the screen.
    for (int i = 0; i < BoardLines; ++i) {
        SceneObject& line = Child(boardObject, "Line" + std::to_string(i), {0, -24.0f * static_cast<float>(i), 0});
        Rect(line, {500, 24});
        auto& text = line.AddComponent<Text>();
        text.raycastTarget = false;
        board.chatMessages.emplace_back(&text);
    }
    board.sound = &boardObject.AddComponent<AudioSource>();
    // Must be off before the board is activated below, or the message sound could play as the HUD
    // appears.
    board.sound->playOnAwake = false;
    board.sound->clip = std::make_shared<AudioClip>();
    board.sound->clip->name = "ChatMessage";
    boardObject.SetActive(true);

    SceneObject& chatObject = Child(hud, PanelGameChat::ObjectName);
    auto& chat = chatObject.AddComponent<PanelGameChat>();
    chat.AutoAimController = gui.AutoAimController;
    chat.chatBoard = &boardObject;
    GameNguiController* panel = gui.gameNguiController.Get();
    // Without a control panel both fields stay empty, and the two blocks below skip their buttons.
    // The board, the on/off switch and the notes are built all the same.
    if (panel) {
        chat.chatButtons = panel->chatButtons;
        chat.chatButton = panel->commandsButton;
    }
    if (SceneObject* buttons = chat.chatButtons.Get()) {
        // The command block must already carry its ChatButtonsRectangle; only the two corner
        // buttons are filled in here.
        auto& rectangle = *buttons->GetComponent<ChatButtonsRectangle>();
        const struct { const char* name; void (PanelGameChat::*action)(); } commands[] = {
            {"HelpButton", &PanelGameChat::OnClickHelpButton},
            {"AttackButton", &PanelGameChat::OnClickAttackButton},
            {"FollowMeButton", &PanelGameChat::OnClickFollowMeButton},
            {"FallBackButton", &PanelGameChat::OnClickFallbackButton},
            {"ReturnOurFlagButton", &PanelGameChat::OnClickReturnOurFlagButton},
            {"AffirmativeButton", &PanelGameChat::OnClickAffirmativeButton},
            {"ThanksButton", &PanelGameChat::OnClickThanksButton},
        };
        // Two columns, top row first, the last one alone at the bottom right: the rectangle from
        // the first button to the last covers them all.
        for (int i = 0; i < 7; ++i) {
            // Index 3 gives column 1 and row 1, so (60, 25). Index 6 would fall into column 0 by
            // its remainder and is moved to column 1, which puts it at (60, -75).
            const int column = i == 6 ? 1 : i % 2;
            const Vector3 at{-60.0f + 120.0f * static_cast<float>(column), 75.0f - 50.0f * static_cast<float>(i / 2), 0};
            Image& button = ChatButton(*buttons, commands[i].name, at, chat, commands[i].action);
            if (i == 0) rectangle.topLeftButton = &button;
            if (i == 6) rectangle.bottomRightButton = &button;
        }
    }
    if (SceneObject* commands = chat.chatButton.Get()) {
        Rect(*commands, {90, 60});
        // An image the control panel has already given the button is kept.
        if (!commands->GetComponent<Image>()) commands->AddComponent<Image>();
        Ref<PanelGameChat> bound(&chat);
        commands->AddComponent<Button>().onClick.AddListener([bound] {
            if (PanelGameChat* c = bound.Get()) c->OnClickCommandsButton();
        });
    }
    // The chat starts on: its off control is the one shown.
    SceneObject& on = ChatButton(chatObject, "ChatOn", {-470, 220, 0}, chat, &PanelGameChat::OnClickChatOnButton).GetGameObject();
    // It lies exactly on ChatOn, so one of the two has to be inactive at any time.
    SceneObject& off = ChatButton(chatObject, "ChatOff", {-470, 220, 0}, chat, &PanelGameChat::OnClickChatOffButton).GetGameObject();
    off.SetActive(false);
    chat.chatOn = &on;
    chat.chatOff = &off;
    chat.OnMessage = &Note(hud, "ChatOnMessage", "Chat on");
    chat.OffMessage = &Note(hud, "ChatOffMessage", "Chat off");
    if (AutoAimSwitcher* aim = gui.AutoAimController.Get()) aim->ChatPanel = &chat;
}

} // namespace

// The paths are joined from NguiMiniMap's own constants, so a renamed prefab stays in step here.
// Icons ignore touches, and the eye shot mark is 10 wide against 12 for the tanks.
void RegisterMiniMapTemplates() {
    const std::string dir = NguiMiniMap::ResourceDir;
    Resources::Register(dir + NguiMiniMap::MiniMapEyeShotPrefab, [](SceneObject& root) { Icon(root, {10, 10}); });
    for (const char* name : {NguiMiniMap::MiniMapMyTankPrefab, NguiMiniMap::MiniMapEnemyPrefab, NguiMiniMap::MiniMapFriendPrefab})
        Resources::Register(dir + name, [](SceneObject& root) { Icon(root, {12, 12}); });
}

void BuildHudChatAndMap(GameGuiManager& gui, SceneObject& hud) {
    BuildMiniMap(hud);
    BuildQuickChat(gui, hud);
    BuildLayoutEditor(&hud);
}

} // namespace zv::content
