#pragma once

#include <string>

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

// The static configuration of the running match.
class GameConfig {
public:
    static GCPlayer& Player();
    // The match's starting list; empty until the lobby publishes one.
    static StartingList& startingList();

    static constexpr int GameDurationInSeconds = 900;

    // Colour texts (hex RGBA) of the chat-board lines about own-side and enemy-side vehicles.
    static constexpr const char* myteamColorString = "FFFF00FF";
    static constexpr const char* enemyColorString = "FF8000FF";

    // The map scene chosen for the match.
    static std::string GameSceneName();
    static void GameSceneName(const std::string& name);
};

} // namespace zv
