#pragma once

#include <string>

namespace zv {

// The static configuration of the running match.
class GameConfig {
public:
    // The player record the match configuration carries.
    struct PlayerRecord {
        int ID = 0;
        bool IsTeamA = false;
        bool IsPlatinum = false;
        int OrderInTeam = 0;
        int TankId = 0;
        std::string NickName;
    };
    static PlayerRecord& Player();

    // The map scene chosen for the match.
    static std::string GameSceneName();
    static void GameSceneName(const std::string& name);
};

} // namespace zv
