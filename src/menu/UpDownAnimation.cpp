/*
 * Moves the object by animationSpeed * 0.02 a frame and turns after a bound is passed, so it can
 * overshoot by up to one step. The defaults give 0.03 a frame, about 25 frames each way.
 */
#include "menu/UpDownAnimation.h"

#include "engine/Transform.h"

namespace zv {

void UpDownAnimation::Start() {
    posStart = GetTransform().Position();
    posEnd = posStart + engine::Vector3(0, animationDistance, 0);
}

void UpDownAnimation::Update() {
    engine::Transform& t = GetTransform();
    posNow = t.Position();
    const float step = animationSpeed * 0.02f;
    if (bUp) {
        posNow.y += step;
        t.SetPosition(posNow);
        if (posNow.y > posEnd.y) bUp = false;
    } else {
        posNow.y -= step;
        t.SetPosition(posNow);
        if (posNow.y < posStart.y) bUp = true;
    }
}

} // namespace zv
