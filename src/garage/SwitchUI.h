#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// An on/off switch drawn by two scene objects, one of them active at a time.
class SwitchUI : public engine::Component {
public:
    bool IsOn = false;
    engine::Ref<engine::SceneObject> on;
    engine::Ref<engine::SceneObject> off;

    void Start() override { SetState(IsOn); }
    void SetState(bool isOn);
    void OnClickOnSwitch() { SetState(!IsOn); }
};

} // namespace zv
