#pragma once

namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// The gun controller's start-up scene "PluginStartup".
void RegisterPluginStartupScene();

// The HUD layout editor "ArrangeControls" with its four controls, their indicators and its
// switch, and the gun controller's mapping screen "BlasterSetControls"; in a match under the HUD
// (the editor with InGame set), in the main menu on a canvas of their own.
void BuildLayoutEditor(engine::SceneObject* hud);

} // namespace zv::content
