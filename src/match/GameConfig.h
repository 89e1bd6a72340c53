#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "netmatch/StartingList.h"

namespace zv {

// One match player's record: a plain value, copied, never shared. ID 0 means nobody.
struct GCPlayer {
    int ID = 0;
    bool IsTeamA = false;
    bool IsPlatinum = false;
    int OrderInTeam = 0;
    int TankId = 0;
    std::string NickName;
};

// The static record of the match about to be loaded or running. Each match's lobby overwrites it;
// nothing clears it between matches.
class GameConfig {
public:
    static GCPlayer& Player();
    // The bots this client spawns; none until a lobby first empties the list.
    static std::vector<GCPlayer>& AiPlayers();
    static void ResetAiPlayers();

    // A match's length in game seconds, from the settings (900 unless shortened).
    static int GameDurationInSeconds();

    static const engine::Color32 myteamColor;
    static const engine::Color32 enemyColor;
    // Colour texts (hex RGBA) of the chat-board lines about own-side and enemy-side vehicles.
    static constexpr const char* myteamColorString = "FFFF00FF";
    static constexpr const char* enemyColorString = "FF8000FF";
    static engine::Color GetColorByTankPlayerType(bool isEnemy);

    // The map scene chosen for the match; none before the first.
    static std::optional<std::string> GameSceneName();
    static void GameSceneName(const std::optional<std::string>& name);
    // The index of the scene in the map list (first match), -1 when absent; and that plus one.
    static int MapId();
    static int GameSceneNameId();
    static bool IsGameSceneLoading();
    static void IsGameSceneLoading(bool value);
    static int TankHP();
    static void TankHP(int value);
    static bool IsTutorial();
    static void IsTutorial(bool value);
    // The room of the match, for a rejoin after a lost connection; none before the first.
    static std::optional<std::string> JoinedRoomName();
    static void JoinedRoomName(const std::optional<std::string>& name);
    // The match's starting list; empty until a lobby fills it.
    static StartingList& startingList();

    static bool IsPlayerValid(const GCPlayer& player) { return player.ID != 0; }
    static void PrepareGameSceneForLoading(const std::string& gameSceneName);
    static void PrepareTutorialSceneForLoading();
};

} // namespace zv
