#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "garage/TouchGestTarget.h"

namespace zv {

class GarageManager;

// The garage view's swipe classifier: a mainly horizontal swipe longer than a tenth of the
// screen height browses to the previous or the next vehicle.
class TouchGestManager : public engine::Component {
public:
    float sensitivity = 3;
    float distanceDelta = 0.3f;
    float horizontalDelta = 0.15f;
    float verticalDelta = 0.18f;
    float minZoomDistance = 6;
    float maxZoomDistance = 12;
    int touchID = -1;
    int touchID1 = -1;
    engine::Vector2 startTouch;
    engine::Vector2 startTouch1;
    engine::Vector2 endTouch;
    engine::Vector2 endTouch1;
    int screenX = 0;
    int screenY = 0;
    bool roll = false;
    bool zoom = false;
    float countTime = 0;
    std::array<engine::Vector2, 5> vectorForRoll{};
    std::array<engine::Vector2, 5> vectorForRoll1{};
    float horizontalAgleToPoint = 0;
    float verticalAgleToPoint = 0;
    float distancValueToPoint = 0;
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
    void RotateVectorForRoll(float x, float y);
    void RotateVectorForRoll1(float x, float y);
    void ClearVectorForRoll() { vectorForRoll.fill({}); }
    void ClearVectorForRoll1() { vectorForRoll1.fill({}); }
};

} // namespace zv
