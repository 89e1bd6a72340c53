#pragma once

namespace zv::content {

// The public chat's filters, ban keeper and relations on the menu's "Manager", its buffer on
// "CommCenter"; both objects exist already.
void AddPublicChatComponents();

} // namespace zv::content
