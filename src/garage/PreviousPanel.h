#pragma once

namespace zv {

// Where the showroom viewer was opened from, so that its back action returns there.
enum class PreviousPanel { MainMenu = 0, TankSelector = 1 };

} // namespace zv
