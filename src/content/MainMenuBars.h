#pragma once

namespace zv {
class MenuManager;
}

namespace zv::content {

// The menu's four side bars "TopPanel", "BottomPanel", "LeftPanel", "RightPanel" with their
// parts, and the buttons that come and go with the right bar.
void BuildMainMenuBars(MenuManager& menu);

} // namespace zv::content
