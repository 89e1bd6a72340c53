#pragma once

namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// The resource path of an inbox row.
inline constexpr const char* InboxRowPath = "DynaUI/Chat/NotificationRow";

// The menu's inbox on its "Manager": the row container and template, the full-text area, the tab
// and chat-button marks, the badge with its number, the button that shows while anything is
// unread, and the Delete, Private, Platoon, Accept and Decline buttons.
void AddInbox(engine::SceneObject& manager);

// The results screen's counting-only inbox: the badge, its number and the chat-button mark.
void AddCountingInbox(engine::SceneObject& parent);

} // namespace zv::content
