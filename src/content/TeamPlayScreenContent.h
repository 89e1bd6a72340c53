#pragma once

namespace zv::content {

// The scene of the older team-play screen, apart from the menu so that the menu's real-time
// connection stays the chat's.
inline constexpr const char* TeamPlayScreenScene = "SceneTeamPlayChatRoom";
void RegisterTeamPlayScreenScene();

} // namespace zv::content
