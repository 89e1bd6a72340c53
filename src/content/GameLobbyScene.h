#pragma once

namespace zv::content {

// "SceneGameLobby".
void RegisterGameLobbyScene();

} // namespace zv::content
