#pragma once

namespace zv::content {

// "SceneLoading", between a match and the main menu.
void RegisterLoadingScene();

} // namespace zv::content
