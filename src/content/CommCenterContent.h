#pragma once

namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// The resource path of a user list's row.
inline constexpr const char* UserListRowPath = "DynaUI/Chat/UserListRow";

// The menu's "CommCenter": the chat panel with its six list areas, tab buttons and panes, the
// private conversations with their indicator and the request controller. Registers the row
// template on first use.
engine::SceneObject& BuildCommCenter();

} // namespace zv::content
