#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Image;
}

namespace zv {

// An on/off switch drawn by two images: the on image shows while on; the off image shows while
// off only when the switch is drawn with both.
class SwitchImage : public engine::Component {
public:
    bool WithImageSwitch = false;
    bool IsOn = false;
    engine::Ref<engine::Image> on;
    engine::Ref<engine::Image> off;

    // Shows the stored state.
    void Start() override { SetState(IsOn); }
    void SetState(bool isOn);
    void OnClickOnSwitch() { SetState(!IsOn); }
};

} // namespace zv
