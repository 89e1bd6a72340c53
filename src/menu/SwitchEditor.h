#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// The HUD layout editor's switch in the options: on while the saved layout differs from the
// default one.
class SwitchEditor : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Sprite> EditorOnSprite;
    std::shared_ptr<engine::Sprite> EditorOffSprite;
    bool EditorOn = false;

    void Awake() override { Setup(); }

    // Off when the joystick and all three fire buttons sit at their defaults, otherwise on.
    void Setup();
    void SetEditorOn();
    void SetEditorOff();
    void SetAsEdited() { SetEditorOn(); }
    void SetAsDefault() { SetEditorOff(); }
    // Opens the layout editor; with the gun controller connected, its button mapping instead (in
    // the main menu through the system message that offers it).
    void OnClickSwitchEditor();
};

} // namespace zv
