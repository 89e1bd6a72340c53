#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/GameConfig.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv::engine {
class SceneObject;
class Transform;
}

namespace zv {

class GameManager;

// The network side of a running match, beside the match manager on the scene object
// "GameManager": it spawns this client's vehicles, keeps the start time the clients agree on,
// follows the connection and sends the match calls that belong to no vehicle event.
class GameNetManager : public engine::Component, public platform::RealtimeListener {
public:
    // The client's disconnect timeout during a match.
    static constexpr int NetServerTimeOut = 5000;
    // Metres above the terrain at which a recalculated start point is put.
    static constexpr float startingOffset = 0.2f;
    // A proposal further ahead than the countdown plus this many seconds is not trusted.
    static constexpr double StartTimeSlackSeconds = 5;

    // The shared instance; else the component on "GameManager", cached; else none.
    static GameNetManager* Instance();
    static bool IsReady();

    // The match is rejoining its room after a lost connection.
    static bool IsReconnecting();
    static void IsReconnecting(bool value);
    // Members that left the room during this match.
    static int DisconnectedPlayers();
    static void DisconnectedPlayers(int value);
    // Outside bot-host mode always true; on a bot host, true while the joined vehicles outnumber
    // the bots plus the players that disconnected.
    static bool IsAnyHumanPlayerInGame();

    bool IsReconnectingAvailable = true;
    bool hasUserQuitTheGame = false;

    // --- The start time, in server seconds. ---
    bool IsGameStartCountDownActivated() const { return isGameStartCountDownActivated; }
    double GameStartTime() const { return gameStartTime; }
    // Writing it also marks a start time as agreed.
    void GameStartTime(double value);
    // Seconds from the server time to the agreed start, never below 0.
    float GetStartCountDown() const;
    bool ShouldBeGameStarted() const;
    // Negative before the start.
    float GetGameTimeElapsed() const;
    // Keeps the earliest start time heard, at most one countdown from now; a value that is not a
    // finite non-negative number is ignored.
    void SetGameStartTime(double startTime);
    void SetStartTimeElapsed();
    // Agrees the time here and proposes it to every other member.
    void CallRPC_SetGameStartTime(double startTime);
    void CallRPC_SendCTBInfo(const std::string& message);
    void CallRPC_SendChatCommand(int msgInt);

    // --- Connection. ---
    void ReconnectGame();
    void LeaveTheGame();

    // --- Spawn. ---
    // The start point of a side's place, the side's spare place, or none (the match then ends as
    // a fatal error).
    engine::Transform* ResolveStartPos(bool isTeamA, int orderInTeam);
    void CreateNetTank(const GCPlayer& player, engine::Transform* startPos);
    void RemoveInstantiatedObject(engine::SceneObject* object);
    // A check-and-set write: the room takes `props` only while it holds every value of `oldProps`.
    void SetCustomRoomProperties(const platform::ValueTable& props, const platform::ValueTable& oldProps);
    // Puts the start point startingOffset above the active terrain under it; without a terrain it
    // stays where it is.
    engine::Transform* RecalculateStartPosition(engine::Transform* startPoint);
    // Lifts the start point the same way, brings the player camera to it at terrain level and
    // starts a start-place survey there.
    void RecalculateStartPosition(const GCPlayer& player, engine::Transform* startPoint);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The service's callbacks while the match scene is loaded.
    void OnRoomPropertiesChanged(const platform::ValueTable& changed) override;
    void OnMemberLeft(const platform::RealtimeMember& member, bool timedOut) override;
    void OnDisconnected() override;
    void OnConnectedToMaster() override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnConnectionLost(platform::DisconnectCause cause) override;
    void OnConnectFailed(platform::DisconnectCause cause) override;

private:
    double gameStartTime = 0;
    bool isGameStartCountDownActivated = false;
    bool listening = false;
    engine::Ref<GameManager> gameManager;
};

} // namespace zv
