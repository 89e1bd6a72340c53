#pragma once

#include <string>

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
    static void GameJustStartLoading() {}
    static void GameJustLoaded() {}
};

} // namespace zv
