#pragma once

namespace zv::engine {
class SceneObject;
}

namespace zv::content {

// The menu's options panel "OptionsPanel": its switches, the stepper with its label, the three
// flags and two announcer images with their voice samples, the version text and the editor button.
void BuildOptionsPanel();
// The in-match options window's content under the template's root: settings, credits and the
// account views with their labels, fields and buttons.
void BuildOptionsWindow(engine::SceneObject& root);

} // namespace zv::content
