#pragma once

#include <string>

namespace zv {

// The loading scene between a match and the menu.
class SceneLoadingManager {
public:
    // The scene this scene loads when its work is done; the main menu at process start.
    static std::string SceneToLoad();
    static void SceneToLoad(const std::string& scene);
};

} // namespace zv
