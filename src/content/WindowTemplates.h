#pragma once

namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// The window manager's templates under "DynaUI/Windows/".
void RegisterWindowTemplates();

// The menu's coins-added pop-up "PanelItemsPurchased", closed until it is shown.
void BuildCoinsPopUp();

// The scene's pointer events, unless the scene has them already: the windows' buttons take taps.
void EnsureEventSystem();

} // namespace zv::content
