#include "match_hud/BarsuUI.h"

#include <cmath>

#include "engine/Time.h"

namespace zv {

namespace {
// 1 / steps, or 0 for a template without steps, so that nothing divides by zero.
float StepOf(int steps) { return steps > 0 ? 1.0f / static_cast<float>(steps) : 0.0f; }
} // namespace

void BarsuUI::Awake() { stepBar = StepOf(steps); }

void BarsuUI::Start() {
    // moveTime / (moveTime * 10): a tenth of a second between growth steps, whatever the move time;
    // a template without a move time gets no timed fill at all.
    deltaTime = moveTime > 0 ? moveTime / (moveTime * static_cast<float>(numberOfPartsInSec)) : 0.0f;
}

void BarsuUI::SetValue(float v) {
    stepBar = StepOf(steps);
    engine::Image* image = slider.Get();
    if (!image) return;
    if (stepBar == 0) {
        image->FillAmount(v);
        return;
    }
    // Single precision on purpose, then round-half-even (the default rounding mode): 0.625 of four
    // steps is 2.5 and shows two steps.
    const float parts = v / stepBar;
    image->FillAmount(std::nearbyint(parts) * stepBar);
}

void BarsuUI::Update() {
    if (!updateValue) return;
    if (!(moveTime > 0) || !(deltaTime > 0)) {
        updateValue = false;
        deltaMove = 0;
        return;
    }
    const float now = engine::Time::TimeSinceStart();
    if (deltaMove == 0) {
        startTime = now;
        actualTime = now;
    }
    if (now < startTime + moveTime) {
        if (now > actualTime + deltaTime) {
            actualTime += deltaTime;
            if (engine::Image* image = slider.Get()) image->FillAmount(image->FillAmount() + deltaMove);
        }
    } else {
        deltaMove = 0;
        updateValue = false;
    }
}

} // namespace zv
