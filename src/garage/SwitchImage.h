#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// An on/off switch: its state and the image that shows it.
class SwitchImage : public engine::Component {
public:
    void SetState(bool on);
    // Flips the state.
    void OnClickOnSwitch();
    bool IsOn() const { return isOn; }

    bool isOn = false;
    // Scene data, may be missing: shown while on, and while off.
    engine::Ref<engine::SceneObject> imageOn;
    engine::Ref<engine::SceneObject> imageOff;
};

} // namespace zv
