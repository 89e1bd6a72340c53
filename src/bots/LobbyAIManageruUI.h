#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "netmatch/LobbyStatusLabels.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv {

class LoadingPaneluUI;
class StartingList;

// The bot lobby on "SceneLobbyAI", where a bot host waits between matches: it joins a public room
// no other host has taken, marks it, fills its free bot slots one by one, starts the match or
// follows the start a human published, and loads the map.
class LobbyAIManageruUI : public engine::Component, public platform::RealtimeListener {
public:
    static constexpr float StartGameWithMinPlayersInTime = 45.0f;
    static constexpr int MinPlayersForGame = 2;
    static constexpr float HowLongWaitForSlowMaster = 3.0f;
    static constexpr float delayToPreventOverwritePlayerList = 2.0f;
    static constexpr float JoinRetryDelay = 3.0f;
    static constexpr int MaxJoinTries = 3;
    // An unattended host retries a failed connection after 1 s, doubling up to 30 s.
    static constexpr float FirstReconnectDelay = 1.0f;
    static constexpr float MaxReconnectDelay = 30.0f;
    static constexpr float SlotClearWaitSeconds = 2.0f;

    static LobbyAIManageruUI* Instance();
    static void Destroy();
    // Seconds the next visit waits before it connects; 0 after a good join.
    static float ReconnectDelay();

    std::vector<int> aiTankIds;
    std::vector<std::string> aiPlayers;
    std::vector<std::string> aiNicks;
    int maxAIPlayers = 11;
    Timer fullRoomTimer;
    bool isWaitingForPlayers = false;
    bool hasToConnect = true;
    float lobbyStartTime = 0;
    bool isDisconnectValid = false;
    int joinTries = 0;

    engine::Ref<LoadingPaneluUI> loadingPanel;
    engine::Ref<engine::SceneObject> lobbyPanel;
    engine::Ref<engine::Text> timeLabel, connectingLabel, waitingForPlayersLabel, tankistsQueueLabel, joiningGameLabel,
        tankLabel, nickLabel, gameStatsLabel, nextAIs;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnConnectedToMaster() override;
    void OnJoinedRoom() override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnConnectFailed(platform::DisconnectCause cause) override;
    void OnConnectionLost(platform::DisconnectCause cause) override;
    void OnDisconnected() override;

    bool IsGameReadyToStart();
    bool IsRoomFull() const;
    bool IsRoomFullTooLong();
    // A vehicle for a new bot: the host's own with the one-vehicle choice, else a random one of its
    // matchmaking group among those that can spawn.
    int RandomTankId(int tankId);
    std::string CreateUniqueNick();
    void AddLobbyAiPlayer();
    void ResetAiPlayers();
    bool IsPlayerAndRoomEraEqual() const;
    void ReloadLobby();
    void GoBackToMenu();
    void OnClickBackButton();
    float GetTimeElapsed() const;
    bool IsLeaving() const { return leaving_; }

private:
    void Setup();
    void Connect();
    void TryToJoinRoom();
    engine::Routine TryNextJoinRoomDelayed(float delay);
    engine::Routine ConnectAfter(float delay);
    engine::Routine AiPlayerFactory();
    void StartTheGameForAllPlayers(const StartingList& list);
    void PrepareGameAndStartLoading(const StartingList& list);
    engine::Routine HandleBadStartingListException();
    void PreventIssue_BlockedLobbyByUnclosedRoom();
    bool LeaveLobbyOnEraNotMatched();
    void ReconnectLater(const std::string& reason);
    // Empties the slots this host filled, unless the match has been handed its starting list; the
    // keys it emptied.
    std::vector<std::string> ClearOwnBotSlots();
    void Leave(bool toMenu);
    engine::Routine LeaveWhenSlotsCleared(std::vector<std::string> keys, bool toMenu);
    void FinishLeaving(bool toMenu);
    void ShowWaitingForPlayersLabel();
    void ShowConnectingLabel();
    void ShowJoiningGameLabel();
    void HideAllStatusLabels();
    LobbyStatusLabels StatusLabels() const;
    static void LogLobbyException(const std::string& msg);

    bool isPremium_ = false;
    bool leaving_ = false;
    bool startedMatch_ = false;
    std::optional<std::string> tankistsQueueText;
};

} // namespace zv
