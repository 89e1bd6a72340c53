#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

enum class BlinkingButtonStateEnum { red = 0, green = 1, blinking = 2 };

// A button shown red, green, or blinking between the two.
class BlinkingButton : public engine::Component {
public:
    // Scene data; timeBlinking is the half period of blinking, in seconds.
    engine::Ref<engine::SceneObject> redButton;
    engine::Ref<engine::SceneObject> greenButton;
    float timeBlinking = 0.5f;
    BlinkingButtonStateEnum stateButton = BlinkingButtonStateEnum::red;
    float startBlinking = 0;

    // Red and green show their own button; blinking starts from the button now visible.
    void SetState(BlinkingButtonStateEnum state);
    void Update() override;
};

} // namespace zv
