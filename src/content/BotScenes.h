#pragma once

namespace zv::content {

// "SceneMenuAI" and "SceneLobbyAI", the bot host's menu and lobby.
void RegisterBotScenes();

} // namespace zv::content
