#pragma once

namespace zv {

// The chat panel's tabs.
enum class ActualChatPanel { Public = 0, Private = 1, Platoon = 2, Clan = 3, Notification = 4, BrigadeBattle = 5 };

} // namespace zv
