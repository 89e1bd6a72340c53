#pragma once

#include <optional>
#include <string>

#include "core/Timer.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "netmatch/LobbyStatusLabels.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv {

class LoadingPaneluUI;
class StartingList;
class TipsAndTricsController;

// The player-versus-player lobby on "SceneGameLobby": connects, finds or creates a room of the
// player's matchmaking id, waits for players, decides the start, lets one client publish the
// starting list, and loads the map scene beside itself on every client. A platoon or brigade war
// enters it already in its room.
class LobbyManageruUI : public engine::Component, public platform::RealtimeListener {
public:
    static constexpr float StayInLobbyMaxTime = 60.0f;
    static constexpr float StartGameWithMinPlayersInTime = 55.0f;
    static constexpr int MinPlayersForGame = 2;
    static constexpr int MinPlayersForBrigade = 1;
    static constexpr float HowLongWaitForSlowMaster = 3.0f;
    static constexpr float delayToPreventOverwritePlayerList = 2.0f;
    static constexpr int maxReadStartingList = 3;
    // The publisher stays this much longer, so its own list has time to load.
    static constexpr float PublisherExtraTime = 10.0f;

    // The lobby of the running scenes, none outside it.
    static LobbyManageruUI* Instance();
    // The match scene ends the lobby that loaded it beside itself.
    static void Destroy();

    bool IsBadPing() const { return isBadPing; }
    // Forgets the player count, leaves the room service, marks the lobby as bad-ping and asks for a
    // new connection with no room.
    void ConnectToBadPingServer();
    void OnClickBackButton();
    float GetTimeElapsed() const;
    // Only testers see the map.
    void SetMapName(const std::string& name);

    int maxRoomPlayers = 12;
    bool isWaitingForPlayers = false;
    bool hasToConnect = false;
    bool isReconnecting = false;
    float lobbyStartTime = 0;
    float timeDelayIfYouStartGame = 0;
    std::string connectedRoomName;
    int countReadStartingList = 0;
    bool CanCheck = true;
    Timer fullRoomTimer;
    std::optional<std::string> tankistsQueueText;
    int lastPlayerCount = -1;
    bool isDisconnectValid = false;

    // Scene data; each may be missing.
    engine::Ref<LoadingPaneluUI> loadingPanel;
    engine::Ref<engine::SceneObject> lobbyPanel;
    engine::Ref<engine::Text> timeLabel;
    engine::Ref<engine::Text> connectingLabel;
    engine::Ref<engine::Text> waitingForPlayersLabel;
    engine::Ref<engine::Text> tankistsQueueLabel;
    engine::Ref<engine::Text> joiningGameLabel;
    engine::Ref<engine::Text> MapName;
    engine::Ref<TipsAndTricsController> tip_trics_ctrl;
    engine::Ref<engine::AudioSource> music;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The room service's reports.
    void OnConnectedToMaster() override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnConnectionLost(platform::DisconnectCause cause) override;
    void OnConnectFailed(platform::DisconnectCause cause) override;
    void OnDisconnected() override;

    // The start rule, for the room as it stands now.
    bool IsGameReadyToStart();
    bool IsRoomFull() const;
    bool IsRoomFullTooLong();

private:
    void Setup();
    void Connect();
    bool HandOverTheConnection();
    void LeaveARoomNotAskedFor();
    engine::Routine ConnectToSec(float seconds);
    void TryToJoinRoom();
    bool LeaveLobbyOnEraNotMatched();
    bool IsPlayerAndRoomEraEqual() const;
    void CheckMyPlayers();
    int GetMyTeamPlayerCount() const;
    void StartTheGameForAllPlayers(const StartingList& startingList);
    void StartLoading();
    engine::Routine PrepareGameAndStartLoadingDelayed();
    void PrepareGameAndStartLoading(const StartingList& list);
    engine::Routine HandleBadStartingListException();
    void PreventIssue_BlockedLobbyByUnclosedRoom();
    engine::Routine LoadGameSceneAdditiveAsync(std::string scene);
    void ShowWaitingForPlayersLabel();
    void ShowConnectingLabel();
    void ShowJoiningGameLabel();
    void HideAllStatusLabels();
    LobbyStatusLabels StatusLabels() const;
    void GoBackToMenu();
    void TimeIsOver();
    static void LogLobbyException(const std::string& text);

    bool isBadPing = false;
    // The menu's chat and the lobby share the one connection. Until the lobby has connected or
    // asked for a room itself, every room report on it answers a request of the chat's.
    bool ownsConnection_ = false;
    // Set once the lobby has asked to go back to the menu, so the frame step asks only once.
    bool leaving_ = false;
};

} // namespace zv
