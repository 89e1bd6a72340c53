/*
 * Shows the red or the green object, or swaps them at a fixed interval; SetState picks the mode
 * and Update flips both objects while it is blinking.
 */
#include "menu/BlinkingButton.h"

#include "engine/Time.h"

namespace zv {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}
void Flip(const engine::Ref<engine::SceneObject>& object) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(!o->ActiveSelf());
}
} // namespace

void BlinkingButton::SetState(BlinkingButtonStateEnum state) {
    stateButton = state;
    switch (state) {
    case BlinkingButtonStateEnum::red:
        SetActive(redButton, true);
        SetActive(greenButton, false);
        break;
    case BlinkingButtonStateEnum::green:
        SetActive(redButton, false);
        SetActive(greenButton, true);
        break;
    // Neither object changes here; the first flip comes one timeBlinking later: with 0.5 set at
    // time 10, on the first frame at 10.5 or after.
    case BlinkingButtonStateEnum::blinking: startBlinking = engine::Time::TimeSinceStart(); break;
    }
}

void BlinkingButton::Update() {
    if (stateButton != BlinkingButtonStateEnum::blinking) return;
    const float now = engine::Time::TimeSinceStart();
    if (now < startBlinking + timeBlinking) return;
    Flip(redButton);
    Flip(greenButton);
    // Counting from now, not from the planned moment, means a long frame causes one flip and no
    // catching up.
    startBlinking = now;
}

} // namespace zv
