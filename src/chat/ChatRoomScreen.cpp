/*
 * Start lays out the friend rows, registers for connection events and runs Setup, which resets the
 * flags, connects and picks the button state and label from the stored team-play values. The
 * events then drive the room: lobby joined leads to joining the room, a failed join to creating
 * it, and a failed create to the back action. Clicks change only local flags, labels and pages,
 * apart from back and reactivation, which also touch the connection and the stored values.
 * IsClosedWindow and isDisconnectValid are shared between the clicks and the events, so they must
 * be set before the connection call they govern.
 */
#include "chat/ChatRoomScreen.h"

#include <algorithm>
#include <exception>

#include "core/HVDebug.h"
#include "core/ObjectFactory.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "menu/BlinkingButton.h"
#include "menu/WindowManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ChatRoomScreen> instance;
};
State state;
// The reset hook is added during static initialisation; the comma expression only gives the
// constant a value. Without the hook, the cached instance would outlive an engine reset.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void Show(engine::Ref<engine::Text>& label, bool shown) {
    if (engine::Text* l = label.Get()) l->GetGameObject().SetActive(shown);
}
} // namespace

ChatRoomScreen* ChatRoomScreen::Instance() {
    if (state.instance) return state.instance.Get();
    if (auto* obj = engine::FindObject(ObjectName)) state.instance = obj->GetComponent<ChatRoomScreen>();
    return state.instance.Get();
}

// Takes the second field of a packed name, so "7.%$%.Ann" gives "Ann"; a name without the
// delimiter comes back unchanged.
std::string ChatRoomScreen::CorrectPlayerName(const std::string& packedName) {
    std::vector<std::string> fields = StringUtils::Split(packedName, PlayerNameDelimiter);
    return fields.size() > 1 ? fields[1] : packedName;
}

void ChatRoomScreen::Awake() { state.instance = this; }

void ChatRoomScreen::Start() {
    BuildRows();
    // The listener goes in before Setup, because Setup starts connecting and the lobby event is
    // what leads on to the room.
    GameNetwork::AddListener(this);
    listening_ = true;
    Setup();
}

void ChatRoomScreen::OnDestroy() {
    // The flag covers a screen destroyed before Start ran, which has no listener to remove.
    if (listening_) GameNetwork::RemoveListener(this);
    listening_ = false;
    // Cleared only if it still points here, so a newer screen that has registered itself keeps its
    // place.
    if (state.instance.Get() == this) state.instance.Reset();
}

// ---- friend rows

void ChatRoomScreen::BuildRows() {
    // Rows follow byte order, so capitals come before small letters: "bob*.+.*Al" gives Al, then
    // bob. maxFriends isn't applied to the saved list, only in AddUser.
    const std::string saved = PropertiesManager::FriendForTeamPlay();
    if (saved.empty()) return;
    std::vector<std::string> names = StringUtils::Split(saved, separatorFriend);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        if (!name.empty()) AddRow(name);
}

void ChatRoomScreen::AddRow(const std::string& name) {
    engine::SceneObject* rowTemplate = friendTemplate.Get();
    engine::SceneObject* anchor = AnchorChatRoomPanel.Get();
    if (!rowTemplate || !anchor) return;
    engine::SceneObject* row = ObjectFactory::Instance().CreateGameObjectUnderParent(anchor->GetTransform(), *rowTemplate);
    if (!row) return;
    engine::Vector3 at = rowTemplate->GetTransform().LocalPosition();
    // The offset uses the row count before this row is added: with the template at y 100, the
    // third row lands at 100 - 70 * 2 = -40.
    at.y -= rowDistance * static_cast<float>(friendRows.size());
    row->GetTransform().SetLocalPosition(at);
    row->SetActive(true);
    // Row and name are added together, so the same index in both lists means the same friend. The
    // early returns above add neither.
    friendRows.emplace_back(row);
    friendNameList.push_back(name);
}

void ChatRoomScreen::AddUser() {
    if (static_cast<int>(friendNameList.size()) >= maxFriends) return;
    AddRow("");
}

// Removes no single row: it destroys them all and rebuilds from the saved friends, so blank rows
// from AddUser disappear. The lists must be cleared first, since AddRow places rows by the current
// count.
void ChatRoomScreen::RemoveUser() {
    if (friendNameList.empty()) return;
    for (auto& row : friendRows)
        if (engine::SceneObject* object = row.Get()) engine::Destroy(object);
    friendRows.clear();
    friendNameList.clear();
    BuildRows();
}

// ---- setup and labels

void ChatRoomScreen::HideRightLabels() {
    for (auto* label : {&sendInvitationLabel, &waitingForConfirmLabel, &confirmBattleLabel, &playBattleLabel,
                        &readyForBattleLabel, &diferentEraLabel, &tapFriendLabel, &waitingInvitationLabel,
                        &startingPlatoonLabel})
        Show(*label, false);
}

void ChatRoomScreen::ShowAlone(engine::Ref<engine::Text>& label) {
    // Hiding comes first because the label to show is normally one of those hidden. The two
    // platoon ready labels are outside this group and keep their state.
    HideRightLabels();
    Show(label, true);
}

void ChatRoomScreen::SetButton(int value) {
    if (BlinkingButton* button = stateButton.Get()) button->SetState(static_cast<BlinkingButtonStateEnum>(value));
}

void ChatRoomScreen::Setup() {
    // Runs on the first frame and again on each reactivation, so the flags of the previous visit
    // are cleared before connecting. A leftover IsClosedWindow would make OnJoinedLobby disconnect
    // at once.
    IsGetMessageReady = false;
    IsSendMessageGoToTeam = false;
    IsClosedWindow = false;
    isDisconnectValid = false;
    myMatchMaking = GameNetwork::ResolveMatchMakingId(PropertiesManager::SelectedTankId());
    maxMatchMaking = myMatchMaking;
    GameNetwork::Client().SetPlayerName(CorrectPlayerName(PropertiesManager::PlayerName()));
    GameNetwork::ConnectToServerAndJoinLobby();

    isReadyPlay = false;
    SetButton(0);
    Show(platonReadyLabel, false);
    Show(platonNotReadyLabel, true);
    // The default for no open team play; the branches below replace this label. The master becomes
    // the sending side, ready to play and using the team's matchmaking value, while the other side
    // becomes the receiving one.
    ShowAlone(tapFriendLabel);
    if (TeamPlay::IsOpenTeamPlay()) {
        if (TeamPlay::IsTeamPlayMaster()) {
            IsSendMessageGoToTeam = true;
            ShowAlone(playBattleLabel);
            SetButton(1);
            maxMatchMaking = TeamPlay::TeamMatchMaking();
            isReadyPlay = true;
        } else {
            IsGetMessageReady = true;
            ShowAlone(readyForBattleLabel);
            SetButton(1);
        }
    }
    playmate.clear();
}

// ---- room handling

void ChatRoomScreen::OnJoinedLobby() {
    // Back may be pressed while the connection is still being made; the lobby event then ends it
    // instead of joining the room.
    if (IsClosedWindow) {
        GameNetwork::DisconnectFromServer();
        return;
    }
    GameNetwork::Client().JoinRoom(chatRoomName);
}

void ChatRoomScreen::OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {
    // Any join failure is answered by creating the room, whatever the code says. If that fails
    // too, the screen is left through the back action.
    GameNetwork::Client().CreateRoom(chatRoomName, platform::RealtimeRoomOptions{});
}

void ChatRoomScreen::OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) { OnClickBackButton(); }

void ChatRoomScreen::OnJoinedRoom() {
    platform::RealtimeClient& client = GameNetwork::Client();
    HVDebug::Log("OnJoinedRoom: " + client.RoomName() + " (" + std::to_string(client.OtherMembers().size() + 1) +
                 " members)");
}

void ChatRoomScreen::Disconnected() {
    if (isDisconnectValid) return;
    WindowManager::ShowWindowOnDiconnect();
}

void ChatRoomScreen::OnDisconnected() { Disconnected(); }

void ChatRoomScreen::OnConnectFailed(platform::DisconnectCause /*cause*/) { Disconnected(); }

// ---- controls

void ChatRoomScreen::OnClickBackButton() {
    IsClosedWindow = true;
    // Marks the coming disconnect as wanted, so Disconnected opens no window when it arrives. It
    // has to be set before the delayed routine runs.
    isDisconnectValid = true;
    StartRoutine(LeaveChatRoomAfter(0.5f));
    TeamPlay::IsOpenTeamPlay(false);
    TeamPlay::TeamFriend("");
    TeamPlay::IsTeamPlayMaster(false);
    TeamPlay::TeamMatchMaking(-1);
}

engine::Routine ChatRoomScreen::LeaveChatRoomAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    GameNetwork::DisconnectFromServer();
    HVDebug::Log(std::string("leave chat room ") + (GameNetwork::IsConnected() ? "Connected" : "Disconnected"));
}

void ChatRoomScreen::OnClickHelpButton() {
    if (engine::SceneObject* page = teamPlayPanel.Get()) page->SetActive(false);
    if (engine::SceneObject* page = teamHelpPanel.Get()) page->SetActive(true);
}

void ChatRoomScreen::DeactivateHelpPanel() {
    if (engine::SceneObject* page = teamHelpPanel.Get()) page->SetActive(false);
    if (engine::SceneObject* page = teamPlayPanel.Get()) page->SetActive(true);
}

void ChatRoomScreen::DeActivateTeamPlay() {
    // Steps back one level: an open help page returns to the team-play page, otherwise the screen
    // is left.
    if (teamHelpPanel && teamHelpPanel->ActiveSelf())
        DeactivateHelpPanel();
    else
        OnClickBackButton();
}

void ChatRoomScreen::ActivateTeamPlay() {
    // Setup reads the open flag before it is raised here, so after a back click, which lowered it,
    // the screen starts with the tap label.
    Setup();
    TeamPlay::IsOpenTeamPlay(true);
}

void ChatRoomScreen::OnClickStateButton() {
    BlinkingButton* button = stateButton.Get();
    if (!button) return;
    if (button->stateButton == BlinkingButtonStateEnum::green) {
        SetButton(2);
        ShowAlone(IsGetMessageReady ? confirmBattleLabel : waitingForConfirmLabel);
        return;
    }
    // On the receiving side a blinking button ignores further clicks. Past this point only the
    // sending side reacts, and a screen with neither role does nothing.
    if (button->stateButton == BlinkingButtonStateEnum::blinking && IsGetMessageReady) return;
    if (IsSendMessageGoToTeam) {
        SetButton(2);
        ShowAlone(waitingForConfirmLabel);
    }
}

void ChatRoomScreen::OnClickMakeTeamPlay() {
    try {
        if (!TeamPlay::TeamFriend().empty()) {
            HVDebug::Log("team play ", isReadyPlay);
            BlinkingButton* button = stateButton.Get();
            // Needs a stored friend, the readiness that Setup gives only to the master, and a
            // green button. Only the label changes.
            if (isReadyPlay && button && button->stateButton == BlinkingButtonStateEnum::green) ShowAlone(startingPlatoonLabel);
        }
    } catch (const std::exception& e) {
        HVDebug::LogError(std::string(e.what()) + " OnClickMakeTeamPlay");
    }
}

} // namespace zv
