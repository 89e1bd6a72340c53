#pragma once

#include "engine/SceneObject.h"

namespace zv {
class MenuManager;
}

namespace zv::content {

// Gives a scene's "GameGui" object the windows' parent: a child "WindowParent" that the window
// manager makes its modal windows under.
void AddGameWindowParent(engine::SceneObject& gameGui);

// The menu's small widgets and services: "GameGui" with the windows' parent.
void BuildMainMenuWidgets(MenuManager& menu);

} // namespace zv::content
