#pragma once

#include <string>
#include <vector>

#include "platform/realtime/RealtimeClient.h"

namespace zv {

// The gateway to the real-time room service.
class GameNetwork {
public:
    // A plain single-scene load that replaces the current scene.
    static void LoadLevel(const std::string& sceneName);
    // True while a match runs without the room service: at process start, cleared by every connect.
    static bool IsOfflineGame();
    static void IsOfflineGame(bool value);
    // Whether the connection to the room service is up; the connection keeps it.
    static bool IsConnected();
    static void IsConnected(bool value);
    // The custom authentication values and the player name a login sets; the process's real-time
    // client takes them when it is made (ApplyIdentityTo). Never logged: "crc1" is a cipher.
    static void SetCustomAuthValues(const platform::RealtimeAuthValues& values);
    static const platform::RealtimeAuthValues& CustomAuthValues();
    static void PlayerName(const std::string& name);
    static const std::string& PlayerName();
    static void ApplyIdentityTo(platform::RealtimeClient& client);
    // The process's one real-time client, made on first use with the login's identity; the
    // gateway's connection flow comes with the match networking.
    static platform::RealtimeClient& Client();
    // The client when it has been made, else none.
    static platform::RealtimeClient* ClientIfMade();
    // Whether the process's client is in a room of the room service, and its ping time there.
    static bool IsInRoom();
    static int PingMs();

    // Packed player names: strength key, nick, vehicle id, side id and premium flag joined by the
    // delimiter. Names come from peers: a part that does not parse gives the documented fallback.
    static inline const std::string PlayerNameDelimiter = ".%$%.";
    // The vehicle id that stands for no vehicle (and for a name that does not parse).
    static constexpr int NoTankId = 99999;
    static std::string DepackNickNameFromNetPlayerName(const std::string& name);
    static int DepackTankIdFromNetPlayerName(const std::string& name);
    static int DepackTeamIdFromNetPlayerName(const std::string& name);
    static int DepackStrenghtFromNetPlayerName(const std::string& name);
    // The names ordered into sides: side A on even positions, side B on odd ones.
    static std::vector<std::string> SortPlayersForTeamMaking(std::vector<std::string> names);
    static void GameJustStartLoading() {}
    static void GameJustLoaded() {}
};

} // namespace zv
