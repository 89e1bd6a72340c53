/*
 * Takes the player from the opened lobby to a loading map. The frame step asks for the connection,
 * watches the clock and the room, and picks the moment to start, while the room service's
 * callbacks carry the lobby from connected to joined and fall back to another room when a join
 * fails. Flags tie the two together: hasToConnect asks the frame step for a connection,
 * isWaitingForPlayers lets it look at the room, and leaving_ stops it for good. Once the room
 * holds a starting list, a chain of routines copies it into the match configuration and loads the
 * map.
 */
#include "netmatch/LobbyManageruUI.h"

#include <algorithm>

#include "backend/GamePropertiesManager.h"
#include "chat/ChatManager.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "match/GameConfig.h"
#include "match/GameStats.h"
#include "menu/TipsAndTricsController.h"
#include "menu/WindowManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/LoadingPaneluUI.h"
#include "netmatch/RoomPropsManager.h"
#include "netmatch/StartingList.h"
#include "netmatch/TankInstantiation.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"
#include "profile/UserSettings.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<LobbyManageruUI> instance;
};
State state;
// The initialiser is run for its side effect: it adds the hook that empties the shared state when
// the engine resets.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void Show(engine::Text* label, bool shown) { LobbyStatusLabels::Show(label, shown); }

float Now() { return engine::Time::TimeSinceStart(); }
} // namespace

LobbyManageruUI* LobbyManageruUI::Instance() { return state.instance.Get(); }

// Without a living lobby this does nothing, so the caller need not check first.
void LobbyManageruUI::Destroy() {
    LobbyManageruUI* lobby = Instance();
    if (!lobby) return;
    lobby->GetGameObject().SetActive(false);
    engine::Destroy(&lobby->GetGameObject());
}

void LobbyManageruUI::Awake() {
    hasToConnect = true;
    isBadPing = false;
    state.instance = this;
    if (TeamPlay::IsBrigadeWar()) TeamPlay::IsBackFromBrigadeWar(true);
    // Listening starts before Setup, because Setup may already leave for the menu, and from inside
    // a room the menu is loaded by the disconnect report.
    GameNetwork::AddListener(this);
    Setup();
}

// The scene data is set once the component exists, so what shows comes on the first frame.
void LobbyManageruUI::Start() {
    Show(MapName.Get(), platform::Preferences::GetInt("istester", 0) != 0);
    if (engine::SceneObject* panel = lobbyPanel.Get()) panel->SetActive(true);
    if (LoadingPaneluUI* panel = loadingPanel.Get()) panel->GetGameObject().SetActive(false);
}

void LobbyManageruUI::OnDestroy() {
    GameNetwork::RemoveListener(this);
    // A newer lobby may have put itself here in its own Awake; its entry must survive the end of
    // the older one.
    if (state.instance.Get() == this) state.instance = {};
}

// Picks one of two entries by team id: 0 means no team, so the frame step connects and looks for a
// room; any other id means the room is already joined and waiting begins at once.
void LobbyManageruUI::Setup() {
    const std::string nick = UserSettings::PlayerName();
    const int vehicleId = UserSettings::SelectedTankId();
    const bool isPremium = UserSettings::IsPlatinum();
    const int teamId = TeamPlay::TeamPlayId();
    GameNetwork::SetupLobby(nick, vehicleId, teamId, isPremium);
    if (teamId != 0) {
        // The chat has already brought the platoon or war into its room.
        isWaitingForPlayers = true;
        connectedRoomName = GameNetwork::GetJoinedRoomName();
        hasToConnect = false;
        // The inherited room counts as the lobby's own; otherwise a later Connect could hand it
        // over as the chat's connection.
        ownsConnection_ = true;
        LeaveLobbyOnEraNotMatched();
    } else {
        isWaitingForPlayers = false;
        hasToConnect = true;
    }
    lobbyStartTime = Now();
    lastPlayerCount = -1;
    GameConfig::ResetAiPlayers();
}

void LobbyManageruUI::Update() {
    if (leaving_) return;
    if (engine::Input::BackKeyDown()) {
        OnClickBackButton();
        return;
    }
    // The limit is 60 seconds, and 70 for the client that published the list. One that publishes
    // at 56 seconds thus has until 70, not 60, to get its map loaded.
    if (Now() - lobbyStartTime > timeDelayIfYouStartGame + StayInLobbyMaxTime) {
        TimeIsOver();
        return;
    }
    if (engine::Text* label = timeLabel.Get()) label->SetText(DateTimeFormatter::ConvertTimeToMMSS(GetTimeElapsed()));
    // A connect asked for while the last connection is still closing waits until it has closed:
    // the client refuses to connect before that.
    if (hasToConnect && !GameNetwork::IsDisconnecting()) {
        // Cleared before the call, since Connect may raise it again when it first has to close the
        // chat's connection.
        hasToConnect = false;
        HVDebug::Log("Connect");
        Connect();
    }
    if (!isWaitingForPlayers || !GameNetwork::IsInRoom()) return;
    CheckMyPlayers();
    // CheckMyPlayers may just have left for the menu; going on would start a match from a room
    // being left.
    if (leaving_) return;
    // A list already in the room is taken as it is, before the start rule is asked, so a client
    // that sees one does not publish another.
    if (GameNetwork::IsReadyRoomStartingList()) {
        StartLoading();
        return;
    }
    if (!IsGameReadyToStart()) {
        ShowWaitingForPlayersLabel();
        return;
    }
    const StartingList startingList(GameNetwork::NetPlayerName(), GameNetwork::GetPlayerListForTeamMaking());
    StartTheGameForAllPlayers(startingList);
    StartLoading();
    timeDelayIfYouStartGame = PublisherExtraTime;
}

// Starts or resumes the way into a room. It gives way to a pending ConnectToSec, which calls it
// again after its wait, and to a hand-over, after which the frame step calls it again.
void LobbyManageruUI::Connect() {
    if (isReconnecting) return;
    if (HandOverTheConnection()) return;
    ownsConnection_ = true;
    GamePropertiesManager::SetOverrideBestCloudServer();
    ShowConnectingLabel();
    // Read before the connect call, which may itself change the connection's state.
    const bool wasConnected = GameNetwork::IsConnected();
    if (isBadPing) GameNetwork::ConnectToBadPingServer();
    else GameNetwork::ConnectToServer();
    // A connection that is already up and in no room reports no new connect: go on as if it had.
    if (wasConnected && !GameNetwork::IsInRoom() && !GameNetwork::Client().RequestPending()) OnConnectedToMaster();
}

// The lobby is the one owner of the hand-over from the presence room to a match room. A connection
// that is in the chat's room, still on the way to it or still connecting for it goes, and with it
// any answer the chat still waits for; the frame step then connects again once it has closed.
bool LobbyManageruUI::HandOverTheConnection() {
    platform::RealtimeClient* client = GameNetwork::ClientIfMade();
    if (ownsConnection_ || !client) return false;
    if (!client->InRoom() && !client->RequestPending() && !client->IsConnecting()) return false;
    engine::Log::Info("Lobby: leaving the chat's connection (room '" + client->RoomName() + "') for a match room");
    hasToConnect = true;
    client->Disconnect();
    return true;
}

// A join the chat asked for that lands after the lobby came: that connection goes as well.
void LobbyManageruUI::LeaveARoomNotAskedFor() {
    engine::Log::Info("Lobby: room " + GameNetwork::GetJoinedRoomName() + " is not a match room it asked for");
    // Giving up ownership makes later failure reports of that connection be ignored and sends the
    // next Connect through the hand-over check again.
    ownsConnection_ = false;
    hasToConnect = true;
    GameNetwork::DisconnectFromServer();
}

// Retries after a pause. The flag keeps Connect from running during the wait and has to be down
// again before the call here, or that call would return at once.
engine::Routine LobbyManageruUI::ConnectToSec(float seconds) {
    isReconnecting = true;
    co_await engine::WaitSeconds(seconds);
    isReconnecting = false;
    Connect();
}

// Goes back to the remembered room if there is one, which is how a lost connection finds its match
// room again; otherwise it asks for a random one.
void LobbyManageruUI::OnConnectedToMaster() {
    engine::Log::Info("Lobby: connected to the room service");
    if (!connectedRoomName.empty()) GameNetwork::JoinPrivateRoom(connectedRoomName);
    // The client holds one room request at a time: with a remembered room the random join
    // follows only if that room cannot be joined.
    if (!GameNetwork::Client().RequestPending()) TryToJoinRoom();
}

void LobbyManageruUI::TryToJoinRoom() {
    ShowJoiningGameLabel();
    GameNetwork::JoinRandomRoom();
}

void LobbyManageruUI::OnJoinRandomFailed(int /*code*/, const std::string& message) {
    if (!ownsConnection_) return;
    // The smaller limit wins: with 12 here and a setting of 4, the room takes 4.
    engine::Log::Info("Lobby: no random room (" + message + "), creating one");
    // A local match may take fewer, so that its bots meet and finish sooner.
    GameNetwork::CreateRoom(std::min(maxRoomPlayers, engine::Settings::GetInt("match-room-players")));
}

void LobbyManageruUI::OnCreateRoomFailed(int code, const std::string& message) {
    if (!ownsConnection_) return;
    HVDebug::LogError("Lobby: creating a room failed " + std::to_string(code) + " " + message);
    GoBackToMenu();
}

// A remembered room may be gone by now, so the search goes on with a random room as long as the
// connection is still up.
void LobbyManageruUI::OnJoinRoomFailed(int code, const std::string& message) {
    if (!ownsConnection_) return;
    HVDebug::LogError("Lobby: joining the room failed " + std::to_string(code) + " " + message);
    if (GameNetwork::IsConnected() && !GameNetwork::IsInRoom()) TryToJoinRoom();
}

void LobbyManageruUI::OnJoinedRoom() {
    platform::RealtimeClient& client = GameNetwork::Client();
    // Either test is enough: the connection was never the lobby's, or the room is the chat's own
    // by name.
    if (!ownsConnection_ || client.RoomName() == ChatManager::allChatRoomName) {
        LeaveARoomNotAskedFor();
        return;
    }
    std::string keys;
    for (const std::string& key : client.RoomLobbyKeys()) keys += (keys.empty() ? "" : ",") + key;
    engine::Log::Info("Lobby: joined room " + client.RoomName() + " listed [" + keys + "] " +
                      client.RoomProperties().ToString());
    WindowManager::HideWindowOnDiconnect();
    isWaitingForPlayers = true;
    // On a mismatch the way to the menu has already begun, so nothing more may be done with this
    // room.
    if (!LeaveLobbyOnEraNotMatched()) return;
    const std::string ownNick = UserSettings::PlayerName();
    for (const platform::RealtimeMember& member : client.OtherMembers()) {
        engine::Log::Info("Lobby: member " + member.name);
        // This client's own name, key and all, is its earlier connection that the room has not
        // yet timed out: after a lost connection the lobby comes back to it, and must stay.
        if (member.name == client.PlayerName()) continue;
        // Another member with the same nick, compared without clan tag and packed extras, makes
        // this client leave.
        if (StringUtils::RemoveClanTagFromNick(GameNetwork::DepackNickNameFromNetPlayerName(member.name)) == ownNick) {
            OnClickBackButton();
            return;
        }
    }
    if (std::optional<std::string> scene = GameNetwork::GetRoomGameScene()) {
        const std::string trimmed = StringUtils::Trim(*scene);
        // Drops the first nine characters: a name of twelve keeps its last three, and one of nine
        // or fewer shows as empty.
        SetMapName(trimmed.size() > 9 ? trimmed.substr(9) : "");
    }
}

// Returns false once it has begun to leave. The room name is remembered after the check, so a room
// of the wrong era is not stored here for a later reconnect.
bool LobbyManageruUI::LeaveLobbyOnEraNotMatched() {
    if (!IsPlayerAndRoomEraEqual()) {
        LogLobbyException("LeaveLobbyOnEraNotMatched");
        GoBackToMenu();
        return false;
    }
    connectedRoomName = GameNetwork::GetJoinedRoomName();
    return true;
}

bool LobbyManageruUI::IsPlayerAndRoomEraEqual() const {
    return GameNetwork::IsRoomModernEra() == TankManager::Instance().GetTank(UserSettings::SelectedTankId()).IsModernEra();
}

// Runs its test once per lobby, on the first frame in a room of a brigade war: a client that
// counts a seventh member of its own team leaves.
void LobbyManageruUI::CheckMyPlayers() {
    if (!CanCheck || !TeamPlay::IsBrigadeWar()) return;
    CanCheck = false;
    if (GetMyTeamPlayerCount() > 6) GoBackToMenu();
}

int LobbyManageruUI::GetMyTeamPlayerCount() const {
    int count = 0;
    for (const platform::RealtimeMember& member : GameNetwork::Client().Members())
        if (GameNetwork::DepackTeamIdFromNetPlayerName(member.name) == TeamPlay::TeamPlayId()) ++count;
    return count;
}

// A brigade war never counts as full, so the full-room rules do not apply to it and it starts by
// time.
bool LobbyManageruUI::IsRoomFull() const {
    if (TeamPlay::IsBrigadeWar()) return false;
    const int maxPlayers = GameNetwork::Client().RoomMaxPlayers();
    // A room without a limit is never full.
    return maxPlayers > 0 && GameNetwork::RoomPlayerCount() >= maxPlayers;
}

// Measures how long the room has been full without a break: any look that finds a free place
// resets the timer, and the first full look starts it. That first look gives about zero, so it
// returns false.
bool LobbyManageruUI::IsRoomFullTooLong() {
    if (!IsRoomFull()) {
        fullRoomTimer.Reset();
        return false;
    }
    if (!fullRoomTimer.IsStarted()) fullRoomTimer.Start();
    const double running = static_cast<double>(engine::Engine::Current().GetClock().LocalTicks() - fullRoomTimer.startTicks) /
                           static_cast<double>(engine::Clock::TicksPerSecond);
    return running > HowLongWaitForSlowMaster;
}

// The master starts a full room at once; other clients step in after it has stayed full for more
// than 3 seconds, in case the master does not act. A room that is not full starts after 55 seconds
// with two players, or with one in a brigade war. As the lobby closes at 60, this leaves a window
// of about 5 seconds.
bool LobbyManageruUI::IsGameReadyToStart() {
    if (GameNetwork::IsMaster() && IsRoomFull()) return true;
    if (IsRoomFullTooLong()) return true;
    const int count = GameNetwork::RoomPlayerCount();
    const float elapsed = GetTimeElapsed();
    if (count >= MinPlayersForGame && elapsed > StartGameWithMinPlayersInTime) return true;
    return TeamPlay::IsBrigadeWar() && count >= MinPlayersForBrigade && elapsed > StartGameWithMinPlayersInTime;
}

void LobbyManageruUI::StartTheGameForAllPlayers(const StartingList& startingList) {
    // Three writes in this order: the room leaves matchmaking before it holds a list, and holds
    // the list before the match counts as running.
    GameNetwork::PrepareGameToStart();
    GameNetwork::SetRoomStartingList(startingList);
    if (RoomPropsManager* props = RoomPropsManager::Instance()) props->SetGameResultProperties(NetGameResultEnum::InGame);
}

// Clearing isWaitingForPlayers stops the frame step at its waiting check; otherwise each later
// frame would find the list and start another loading routine.
void LobbyManageruUI::StartLoading() {
    if (TipsAndTricsController* tips = tip_trics_ctrl.Get()) tips->HideTipsAndTrics();
    StartRoutine(PrepareGameAndStartLoadingDelayed());
    isWaitingForPlayers = false;
}

// Several clients may meet the start rule at nearly the same time and each write a list. The
// 2-second wait lets those writes settle before the list is read.
engine::Routine LobbyManageruUI::PrepareGameAndStartLoadingDelayed() {
    co_await engine::WaitSeconds(delayToPreventOverwritePlayerList);
    // The list the room holds now, not the one first seen: a later publisher's list wins everywhere.
    const StartingList list = GameNetwork::GetRoomStartingList();
    GameStats::NetPing(GameNetwork::GetNetPing());
    GameStats::RoomName(GameNetwork::GetJoinedRoomName());
    PrepareGameAndStartLoading(list);
}

void LobbyManageruUI::PrepareGameAndStartLoading(const StartingList& list) {
    // Without an own entry there is no id, side or place to play with, so the map is not loaded.
    if (!list.IsMyPlayerOnList()) {
        StartRoutine(HandleBadStartingListException());
        return;
    }
    if (LoadingPaneluUI* panel = loadingPanel.Get()) {
        panel->Setup(list);
        panel->GetGameObject().SetActive(true);
    }
    if (engine::SceneObject* panel = lobbyPanel.Get()) panel->SetActive(false);
    // The match configuration is filled before the map load is started, so that it is complete
    // when the map's objects come up.
    GameConfig::startingList() = list;
    GCPlayer& player = GameConfig::Player();
    player.ID = list.GetPlayerId();
    player.IsTeamA = list.IsPlayerInTeamA();
    // Remaining platinum battles count like the lasting status.
    player.IsPlatinum = UserSettings::IsPlatinum() || UserSettings::PlatinumBattles() > 0;
    player.OrderInTeam = list.GetPlayerOrderInTeam();
    player.TankId = UserSettings::SelectedTankId();
    player.NickName = UserSettings::PlayerName();
    GameConfig::JoinedRoomName(GameNetwork::GetJoinedRoomName());
    engine::Log::Info("Lobby: match player " + std::to_string(player.ID) + (player.IsTeamA ? " side A" : " side B") +
                      " place " + std::to_string(player.OrderInTeam) + " in room " + GameNetwork::GetJoinedRoomName());
    const std::optional<std::string> scene = GameNetwork::GetRoomGameScene();
    if (!scene) {
        LogLobbyException("Failed gameScene is null");
        GoBackToMenu();
        return;
    }
    GameConfig::PrepareGameSceneForLoading(*scene);
    StartRoutine(LoadGameSceneAdditiveAsync(*scene));
}

engine::Routine LobbyManageruUI::HandleBadStartingListException() {
    LogLobbyException("Sorry my player is not on StartingList.");
    PreventIssue_BlockedLobbyByUnclosedRoom();
    co_await engine::WaitSeconds(3.0f);
    if (countReadStartingList <= maxReadStartingList) ++countReadStartingList;
    else GoBackToMenu();
}

void LobbyManageruUI::PreventIssue_BlockedLobbyByUnclosedRoom() {
    HVDebug::LogWarning("PreventIssue_BlockedLobbyByUnclosedRoom");
    GameNetwork::CloseRoomForNewPlayers();
}

// The scene name is taken by value: the caller's string is gone before the first wait ends, and a
// reference would dangle.
engine::Routine LobbyManageruUI::LoadGameSceneAdditiveAsync(std::string scene) {
    co_await engine::WaitSeconds(0.3f);
    AppManager::PrepareLoadGameSceneAdditiveAsync();
    engine::Log::Info("Lobby: loading " + scene);
    // What the others send while the map loads waits for the match scene's managers.
    TankInstantiation::PauseDispatch();
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
    if (!load) co_return;
    co_await engine::Wait(load);
}

// Works when the count has changed, not on every frame; the starting value of -1 makes the first
// look count as a change. From two players on, outside a brigade war, each change also opens the
// room again.
void LobbyManageruUI::ShowWaitingForPlayersLabel() {
    const int count = GameNetwork::RoomPlayerCount();
    if (count == lastPlayerCount) return;
    lastPlayerCount = count;
    if (count >= 2 && !TeamPlay::IsBrigadeWar()) {
        HVDebug::Log("Open room for new players: " + GameNetwork::GetJoinedRoomName());
        GameNetwork::OpenRoomForNewPlayers();
    }
    StatusLabels().ShowWaiting(tankistsQueueText, count);
}

void LobbyManageruUI::ShowConnectingLabel() { StatusLabels().ShowOnly(connectingLabel.Get()); }

void LobbyManageruUI::ShowJoiningGameLabel() { StatusLabels().ShowOnly(joiningGameLabel.Get()); }

void LobbyManageruUI::HideAllStatusLabels() { StatusLabels().HideAll(); }

LobbyStatusLabels LobbyManageruUI::StatusLabels() const {
    return {connectingLabel.Get(), waitingForPlayersLabel.Get(), tankistsQueueLabel.Get(), joiningGameLabel.Get()};
}

void LobbyManageruUI::OnClickBackButton() {
    HVDebug::Log("OnClickBackButton");
    GoBackToMenu();
}

// Outside a room the menu is loaded right here. Inside one, OnDisconnected loads it, so
// isDisconnectValid must be set before the disconnect is asked for.
void LobbyManageruUI::GoBackToMenu() {
    HVDebug::Log("GoBackToMenu");
    leaving_ = true;
    if (!GameNetwork::IsConnected() || !GameNetwork::IsInRoom()) AppManager::LoadMenuScene();
    isDisconnectValid = true;
    GameNetwork::DisconnectFromServer();
}

void LobbyManageruUI::TimeIsOver() {
    HVDebug::Log("LeftLobbyTimeIsOver");
    GoBackToMenu();
}

float LobbyManageruUI::GetTimeElapsed() const { return Now() - lobbyStartTime; }

void LobbyManageruUI::SetMapName(const std::string& name) {
    if (platform::Preferences::GetInt("istester", 0) != 1) return;
    if (engine::Text* label = MapName.Get()) label->SetText(name);
}

// Forgetting the room name sends OnConnectedToMaster to a random room. The new connection itself
// waits in the frame step until the old one has closed.
void LobbyManageruUI::ConnectToBadPingServer() {
    HVDebug::Log("ConnectToBadPingServer");
    lastPlayerCount = -1;
    GameNetwork::DisconnectFromServer();
    isBadPing = true;
    hasToConnect = true;
    connectedRoomName = "";
    HideAllStatusLabels();
}

// The remembered room name is left alone, so the retry tries the same room first. Timeouts retry
// after 1 second, other causes after 2; the window shown here is hidden again in OnJoinedRoom.
void LobbyManageruUI::OnConnectionLost(platform::DisconnectCause cause) {
    using C = platform::DisconnectCause;
    HVDebug::LogWarning(std::string("Lobby: connection lost: ") + platform::ToString(cause));
    if (cause != C::Other) WindowManager::ShowWindowOnDiconnect();
    StartRoutine(ConnectToSec(cause == C::ServerTimeout || cause == C::ClientTimeout ? 1.0f : 2.0f));
}

void LobbyManageruUI::OnConnectFailed(platform::DisconnectCause cause) {
    using C = platform::DisconnectCause;
    HVDebug::LogWarning(std::string("Lobby: connecting failed: ") + platform::ToString(cause));
    if (cause != C::Other) WindowManager::ShowWindowOnDiconnect();
    AppManager::LoadMenuScene();
    StartRoutine(ConnectToSec(cause == C::ServerTimeout || cause == C::ClientTimeout ? 0.5f : 2.0f));
}

void LobbyManageruUI::OnDisconnected() {
    HVDebug::Log("Lobby: disconnected");
    // A disconnect made for a hand-over or a bad-ping change leaves the flag unset and so keeps
    // the lobby open.
    if (isDisconnectValid) AppManager::LoadMenuScene();
}

void LobbyManageruUI::LogLobbyException(const std::string& text) { HVDebug::LogError("Lobby: " + text); }

} // namespace zv
