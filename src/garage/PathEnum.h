#pragma once

namespace zv {

// The kind of menu camera path that is active; menu panels read it to restore their vehicle view.
enum class PathEnum { MainMenu = 0, ShowRoom = 1, TankSelectorInfo = 2, none = 3 };

} // namespace zv
