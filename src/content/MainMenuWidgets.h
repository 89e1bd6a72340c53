#pragma once

#include "engine/SceneObject.h"

namespace zv {
class MenuManager;
}

namespace zv::content {

// Gives a scene's "GameGui" object the windows' parent: a child "WindowParent" that the window
// manager makes its modal windows under.
void AddGameWindowParent(engine::SceneObject& gameGui);

// The era selector canvas over the starting menu: its start-up picture, the two era buttons, the
// quit prompt with its buttons, and the button that brings the era choice back.
void BuildEraCanvas(MenuManager& menu);

// The menu's small widgets and services: "GameGui" with the windows' parent, the HUD layout
// editor, the gun controller's mapping screen and the clan manager.
void BuildMainMenuWidgets(MenuManager& menu);

} // namespace zv::content
