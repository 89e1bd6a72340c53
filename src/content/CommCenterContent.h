#pragma once

#include "engine/Ref.h"

namespace zv::engine {
class SceneObject;
}

namespace zv {
class ChatPanelController;
}

namespace zv::content {

// The resource path of a user list's row.
inline constexpr const char* UserListRowPath = "DynaUI/Chat/UserListRow";

// The menu's "CommCenter": the chat panel with its six list areas, tab buttons and panes, the
// private conversations with their indicator and the request controller. Registers the row
// template on first use.
engine::SceneObject& BuildCommCenter();

// The comm center's pane that a menu part shows its controls on (the inbox on its tab, the
// leader's Play button on the platoon tab), or `without` when the scene has no comm center.
engine::SceneObject& CommCenterPane(engine::Ref<engine::SceneObject> ChatPanelController::*pane,
                                    engine::SceneObject& without);

} // namespace zv::content
