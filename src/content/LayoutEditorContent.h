#pragma once

#include "engine/Math.h"

namespace zv::engine {
class SceneObject;
}

namespace zv {
class SwitchEditor;
}

namespace zv::content {

// The gun controller's start-up scene "PluginStartup".
void RegisterPluginStartupScene();

// The HUD layout editor "ArrangeControls" with its four controls, their indicators and its
// switch, and the gun controller's mapping screen "BlasterSetControls"; in a match under the HUD
// (the editor with InGame set), in the main menu on a canvas of their own.
void BuildLayoutEditor(engine::SceneObject* hud);

// A layout-editor switch button under `parent`, already showing whether the saved layout is the
// default one.
SwitchEditor& AddEditorSwitch(engine::SceneObject& parent, engine::Vector3 at);

} // namespace zv::content
