#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "garage/TouchGestTarget.h"
#include "garage/TouchTracking.h"

namespace zv {

class GarageManager;

// The garage view's swipe classifier: a mainly horizontal swipe longer than a tenth of the
// screen height browses to the previous or the next vehicle.
class TouchGestManager : public engine::Component, public TouchTracking {
public:
    engine::Ref<GarageManager> garageManager;
    TouchGestTarget touchGestTarget = TouchGestTarget::none;
    int minLenghtTouch = 0;
    int countVertical = 0;
    int countHorizontal = 0;
    float deltaX = 0;
    float deltaY = 0;

    void Start() override;
    // Walks the frame's touches without acting on them.
    void Update() override;

    void SetTouchGestTarget(TouchGestTarget target);
    TouchGestTarget GetTouchGestTarget() const { return touchGestTarget; }
    void Count(int vertical, int horizontal);
    void EvaluateGest();
    void EvaluateHorizontalGest();
    void EvaluateVerticalGest() {}
};

} // namespace zv
