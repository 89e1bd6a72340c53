#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/RealtimeClient.h"

namespace zv {

class StartingList;
class TeamList;
struct GCPlayer;
namespace engine {
class SceneObject;
}

// Skill levels that keep players of different strength in different rooms.
enum class MatchMakingLevel { Rookie = 0, Skilled = 1, Veteran = 2, Novice = 9 };

// The gateway to the real-time room service: the one place that talks to the process's one
// `platform::RealtimeClient`. It connects with the game's network version, creates and joins rooms
// with the game's room properties, names the client with its packed player name and reads and
// writes the room's properties. It keeps almost no state: the client holds the connection, the
// room and its properties. Scene components that want the service's callbacks register here.
class GameNetwork {
public:
    static constexpr int MaxGamePlayers = 12;
    static inline const std::string PlayerNameDelimiter = ".%$%.";
    static inline const std::string RoomParam_MatchMakingId = "mm";
    static inline const std::string RoomParam_MapId = "mp";
    static inline const std::string RoomParam_IsClosed = "ic";
    static inline const std::string RoomParam_MapStartPositionsGroup = "pg";
    static inline const std::string RoomParam_StartingList = "sl";
    static inline const std::string RoomParam_IsAiPlayer = "ip";
    static inline const std::string RoomParam_AiPlayerPref = "p";
    static inline const std::string RoomParam_CreatedTime = "ct";
    static constexpr int maxPlayerForLoginTeamPlay = 8;
    static constexpr bool autoCleanUpPlayerObjects = false;
    static constexpr int MatchMakingId_ModernEraThreshold = 200;
    static constexpr int TierSkilled = 3;
    static constexpr int TierVeteran = 5;
    static constexpr int TierVeteranZelvantor = 6;
    // The vehicle id that stands for no vehicle (and for a name that does not parse).
    static constexpr int NoTankId = 99999;
    // Bot slots "p0" to "p10".
    static constexpr int AiPlayerSlots = 11;

    // "beta" in beta-test builds, else the release's network version.
    static std::string GameNetVersion();
    // The keys every room made here lists in the lobby, in this order.
    static const std::vector<std::string>& LobbyListedKeys();

    // The process's one real-time client, made on first use with the login's identity.
    static platform::RealtimeClient& Client();
    // The client when it has been made, else none.
    static platform::RealtimeClient* ClientIfMade();
    // Scene components that asked for the service's callbacks; they remove themselves when they go.
    static void AddListener(platform::RealtimeListener* listener);
    static void RemoveListener(platform::RealtimeListener* listener);

    // The custom authentication values and the player name a login sets; the process's real-time
    // client takes them when it is made (ApplyIdentityTo). Never logged: "crc1" is a cipher.
    static void SetCustomAuthValues(const platform::RealtimeAuthValues& values);
    static const platform::RealtimeAuthValues& CustomAuthValues();
    static void PlayerName(const std::string& name);
    static const std::string& PlayerName();
    static void ApplyIdentityTo(platform::RealtimeClient& client);

    // Connection.
    static void Connect();
    static void ConnectToServer();
    static void ConnectToServer(platform::RealtimeRegion region);
    static void ConnectToBadPingServer();
    static void ConnectToServerAndJoinLobby(platform::RealtimeRegion region, const std::string& version);
    static void ConnectToServerAndJoinLobby();
    static void DisconnectFromServer();
    static bool IsConnected();
    static bool IsConnecting();
    static bool IsDisconnecting();
    static bool IsInRoom();
    // True while a match runs without the room service: at process start, cleared by every connect.
    static bool IsOfflineGame();
    static void IsOfflineGame(bool value);
    static bool IsMaster();
    // Server seconds, the same for every member.
    static double GetTime();
    // Milliseconds to the service when connected, else 0.
    static int GetNetPing();
    static int PingMs() { return GetNetPing(); }
    static std::string NetPlayerName();
    // The member number of this client's name in the room; 0 when there is none.
    static int NetPlayerId();
    static int TankId();
    static void GameJustStartLoading() {}
    static void GameJustLoaded() {}
    // A plain single-scene load that replaces the current scene.
    static void LoadLevel(const std::string& sceneName);

    // Player name and clean-up.
    static void PreviousGameCleanUp();
    static void SetupLobby(const std::string& nick, int vehicleId, bool isPremium);
    static void SetupLobby(const std::string& nick, int vehicleId, int teamId, bool isPremium);
    static void SetNetPlayerName(const std::string& nick, int vehicleId, bool isPremium);
    static void SetNetPlayerName(const std::string& nick, int vehicleId, int teamId, bool isPremium);
    static void PrepareGameToStart();

    // Joining and creating rooms.
    static platform::ValueTable MatchMakingRoomProperties();
    static void JoinRandomRoom();
    static void AiJoinRandomRoom();
    static void JoinRandomRoomForTeamPlay(int matchMaking);
    static void JoinPrivateRoom(const std::string& roomName);
    static void CreateRoom(int maxPlayers);
    static void CreateRoom(const std::string& roomName, bool isVisible, int maxPlayers);
    static void JoinOrCreateRoomForBrigadeWar(const std::string& roomName, bool isVisible, int maxPlayers,
                                              int matchMaking, int mapIndex);
    static void CreateChatRoom(const std::string& roomName, bool isVisible, int maxPlayers, int matchMaking);

    // The player's vehicle made for every member of the room, with its record (his nick as the
    // chat shows it, his ids, team and order, his vehicle's settings with his boosters applied).
    // This client's copy when it is already made; none when the service refused.
    static engine::SceneObject* InstantiateTank(const GCPlayer& player, engine::Vector3 position,
                                                engine::Quaternion rotation);

    // Map choice.
    static int ResolveMapId();
    static int RandomMapId();
    static int ResolveMapIdButLastMap();
    static int ResolveMapStartPositionsGroup();

    // Properties of the current room. Values come from peers: a missing or mistyped one reads as
    // absent, never as an error.
    static void CloseRoomForNewPlayers();
    static void OpenRoomForNewPlayers();
    static void CloseRoomForNewAiPlayers();
    static std::optional<std::string> GetRoomProperty(const std::string& key);
    // The map scene the room's "mp" names; none when it is missing or not an index of the map list.
    static std::optional<std::string> GetRoomGameScene();
    static int GetRoomMapStartPositionsGroup();
    static int GetRoomMatchMaking();
    static bool IsRoomModernEra();
    static bool IsEqualMatchMaking(const platform::RealtimeRoomListing& room, int matchMaking);
    static void SetRoomStartingList(const StartingList& startingList);
    static bool IsReadyRoomStartingList();
    static StartingList GetRoomStartingList();
    static std::string GetJoinedRoomName();
    static int RoomPlayerCount();

    // Bot slots.
    static std::vector<std::string> LobbyAiPlayers();
    static int LobbyAiPlayerCount();
    static std::optional<std::string> GetFreeRoomAiPlayerParam();
    static void SetRoomAiPlayer(const std::string& key, const std::string& aiPlayer);

    // Packed player names: strength key, nick, vehicle id, side id and premium flag joined by the
    // delimiter. Names come from any member: a part that does not parse gives the fallback value.
    static std::string BuildNetPlayerName(const std::string& nick, int vehicleId, int teamId, bool isPremium);
    static std::string BuildNetPlayerName(const std::string& nick, int vehicleId, bool isPremium);
    static std::string BuildAiPlayerName(const std::string& nick, int vehicleId);
    static std::string DepackNickNameFromNetPlayerName(const std::string& name);
    static int DepackTankIdFromNetPlayerName(const std::string& name);
    static int DepackTeamIdFromNetPlayerName(const std::string& name);
    static int DepackStrenghtFromNetPlayerName(const std::string& name);
    static bool DepackIsPlatinumFromNetPlayerName(const std::string& name);
    static int ResolveMatchMakingId(int vehicleId);
    static int ResolveMatchMakingLevelModerna(int vehicleId);
    static int ResolveMatchMakingLevelWW2(int vehicleId);
    // The level of a WW2 vehicle from its tier and upgrade progress (0 to 1).
    static int ResolveMatchMakingLevelWW2(int tier, float upgrades);

    // Team making: the room's names ordered into sides, side A on even positions.
    static std::vector<std::string> GetPlayerListForTeamMaking();
    static std::vector<std::string> SortPlayersForTeamMaking(std::vector<std::string> names);
    static TeamList GetTeamList(const std::vector<std::string>& names);
    static int GetTeamAMaxPlayersInBrigadeWar(const std::vector<std::string>& names);
    static int GetTeamBMaxPlayersInBrigadeWar(const std::vector<std::string>& names);
    // The members' names in service order, as team making takes them (room order, at most 12,
    // sides of a brigade war at most 6 each), then the bots.
    static std::vector<std::string> CollectPlayersForTeamMaking(const std::vector<std::string>& memberNames,
                                                                const std::vector<std::string>& botNames);
};

} // namespace zv
