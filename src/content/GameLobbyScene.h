#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv::content {

// "SceneGameLobby".
void RegisterGameLobbyScene();

// Pieces both lobbies are built of: a text label, and a copy of a registered row template of the
// loading panel placed on the panel.
engine::Text& LobbyLabel(engine::SceneObject& parent, const std::string& name, const std::string& text,
                         engine::Vector2 anchor);
void BuildLobbyRow(engine::SceneObject& root);
engine::SceneObject* LobbyRowTemplate(engine::SceneObject& panel, const char* path, float x);

} // namespace zv::content
