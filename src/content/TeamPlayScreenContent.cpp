/*
 * Builds the team-play screen as a scene of its own, from code. RegisterTeamPlayScreenScene ties
 * the scene's name to BuildTeamPlayScreenScene, which makes the window parent, then the screen
 * with its main page and help page, and stores the parts in the ChatRoomScreen's fields. Label and
 * BuildFriendRow are its helpers, the latter reached through the resource path of the friend row.
 */
#include "content/TeamPlayScreenContent.h"

#include "chat/ChatRoomScreen.h"
#include "content/MainMenuWidgets.h"
#include "content/SceneBuilding.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Selectable.h"
#include "menu/BlinkingButton.h"
#include "menu/GameWindowParentController.h"

namespace zv::content {

using namespace zv::engine;

namespace {
const char* const kFriendRowPath = "DynaUI/TeamPlay/FriendRow";

void BuildFriendRow(SceneObject& row) {
    // Hangs from the middle of its parent's top edge, 60 below it.
    PlaceRect(row, {0.5f, 1}, {0, -60}, {360, 60});
    row.AddComponent<Image>();
    row.AddComponent<Button>();
    Child(row, "FriendName").AddComponent<Text>();
}

Ref<Text> Label(SceneObject& parent, const char* name, Vector3 at) {
    SceneObject& object = Child(parent, name, at);
    auto& text = object.AddComponent<Text>();
    // Labels start hidden, so the screen has to switch on the one that fits its state.
    object.SetActive(false);
    return &text;
}

void BuildTeamPlayScreenScene(Scene&) {
    SceneObject& gameGui = SceneObject::Create(GameWindowParentController::ObjectName);
    gameGui.AddComponent<Canvas>();
    AddGameWindowParent(gameGui);

    SceneObject& root = SceneObject::Create(ChatRoomScreen::ObjectName);
    root.AddComponent<Canvas>();
    auto& screen = root.AddComponent<ChatRoomScreen>();
    SceneObject& page = Child(root, "TeamPlayPanel");
    SceneObject& help = Child(root, "TeamHelpPanel");
    // The help page starts hidden and the main page shown; both hang under the root, so either can
    // be switched without the other.
    help.SetActive(false);
    screen.teamPlayPanel = &page;
    screen.teamHelpPanel = &help;
    SceneObject& anchor = Child(page, "AnchorChatRoomPanel", {-200, 200, 0});
    screen.AnchorChatRoomPanel = &anchor;
    // The scene can be built more than once in a process, and the row is registered the first time
    // only.
    if (!Resources::Has(kFriendRowPath)) Resources::Register(kFriendRowPath, BuildFriendRow);
    screen.friendTemplate = Resources::Load(kFriendRowPath);

    SceneObject& stateObject = Child(page, "StateButton", {200, -250, 0});
    stateObject.AddComponent<Button>();
    auto& state = stateObject.AddComponent<BlinkingButton>();
    SceneObject& red = Child(stateObject, "Red");
    red.AddComponent<Image>();
    SceneObject& green = Child(stateObject, "Green");
    green.AddComponent<Image>();
    // Red is shown first. Both pictures are children of one button, so swapping them leaves the
    // button itself in place.
    green.SetActive(false);
    state.redButton = &red;
    state.greenButton = &green;
    screen.stateButton = &state;

    // These two share one place, and the nine labels after them share another at (200, -200).
    // Showing two of the same place at once would print one over the other.
    screen.platonReadyLabel = Label(page, "PlatonReadyLabel", {-200, -250, 0});
    screen.platonNotReadyLabel = Label(page, "PlatonNotReadyLabel", {-200, -250, 0});
    screen.sendInvitationLabel = Label(page, "SendInvitationLabel", {200, -200, 0});
    screen.waitingForConfirmLabel = Label(page, "WaitingForConfirmLabel", {200, -200, 0});
    screen.confirmBattleLabel = Label(page, "ConfirmBattleLabel", {200, -200, 0});
    screen.playBattleLabel = Label(page, "PlayBattleLabel", {200, -200, 0});
    screen.readyForBattleLabel = Label(page, "ReadyForBattleLabel", {200, -200, 0});
    screen.diferentEraLabel = Label(page, "DiferentEraLabel", {200, -200, 0});
    screen.tapFriendLabel = Label(page, "TapFriendLabel", {200, -200, 0});
    screen.waitingInvitationLabel = Label(page, "WaitingInvitationLabel", {200, -200, 0});
    screen.startingPlatoonLabel = Label(page, "StartingPlatoonLabel", {200, -200, 0});

    // These three buttons are not stored in the screen's fields, so their names matter to whoever
    // looks them up.
    Child(page, "BackButton", {-250, 280, 0}).AddComponent<Button>();
    Child(page, "HelpButton", {250, 280, 0}).AddComponent<Button>();
    Child(help, "CloseHelpButton", {250, 280, 0}).AddComponent<Button>();
}
} // namespace

void RegisterTeamPlayScreenScene() { SceneRegistry::Register(TeamPlayScreenScene, &BuildTeamPlayScreenScene); }

} // namespace zv::content
