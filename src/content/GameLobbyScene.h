#pragma once

namespace zv::content {

// "SceneGameLobby", and the map scenes a lobby loads beside itself.
void RegisterGameLobbyScene();
void RegisterMapScenes();

} // namespace zv::content
