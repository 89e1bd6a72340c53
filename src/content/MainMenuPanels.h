#pragma once

namespace zv {
class MenuManager;
}

namespace zv::content {

// The menu's slide-in panels of the controller's table with their animators, the booster buttons and
// upgrade emitters they light, the slide-out menu panel, the full-screen garage and statistics views
// the back key closes, and the frame-rate meter and label.
void BuildMainMenuPanels(MenuManager& menu);
// The two short menu sounds.
void RegisterMainMenuPanelAssets();

} // namespace zv::content
