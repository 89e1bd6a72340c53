#pragma once

namespace zv::content {

// The moderator tool's own scene "SceneModerator"; no menu leads there.
void RegisterModeratorScene();

} // namespace zv::content
