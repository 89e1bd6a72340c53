#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace zv {

// Bobs a pointer up and down between its start height and animationDistance above it.
class UpDownAnimation : public engine::Component {
public:
    float animationSpeed = 1.5f;
    float animationDistance = 0.75f;
    bool bUp = true;
    engine::Vector3 posStart;
    engine::Vector3 posEnd;
    engine::Vector3 posNow;

    void Start() override;
    // A fixed step per frame, as the pointers were tuned at their frame rate.
    void Update() override;
};

} // namespace zv
