#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match_hud/SwitchEditor.h"

namespace zv {

// The HUD layout editor on the scene object "ArrangeControls"; each scene that has one has its
// own. Dragging the controls and saving the layout come with the editor's own screen.
class InGameObjectsEditor : public engine::Component {
public:
    static constexpr const char* ObjectName = "ArrangeControls";

    // The live cached instance; otherwise looked up on "ArrangeControls" (none without it).
    static InGameObjectsEditor* Instance();

    engine::Ref<SwitchEditor> EditorSwitch;
    bool ShowNow = false;
    bool InGame = false;

    void Show();
    void Hide();
};

} // namespace zv
