#pragma once

#include <memory>

#include "engine/Component.h"

namespace zv::engine {
class Sprite;
}

namespace zv {

// An on/off switch drawn by one image whose sprite changes with the state.
class SwitchuUI : public engine::Component {
public:
    bool IsOn = false;
    std::shared_ptr<engine::Sprite> on;
    std::shared_ptr<engine::Sprite> off;

    void Start() override { SetState(IsOn); }
    // A state without its sprite keeps the image's sprite.
    void SetState(bool isOn);
    void OnClickOnSwitch() { SetState(!IsOn); }
};

} // namespace zv
