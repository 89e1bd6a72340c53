#pragma once

#include <string>

namespace zv {

// The static configuration of the running match.
class GameConfig {
public:
    // The map scene chosen for the match.
    static std::string GameSceneName();
    static void GameSceneName(const std::string& name);
};

} // namespace zv
