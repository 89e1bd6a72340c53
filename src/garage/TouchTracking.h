#pragma once

#include <array>

#include "engine/Application.h"
#include "engine/Math.h"
#include "garage/ScreenFactors.h"

namespace zv {

// What the garage's two gesture readers (the showroom orbit and the garage swipes) keep of the
// fingers on the screen: the two tracked touches, their start and end, the last five positions of
// each and the per-pixel factors of the screen.
struct TouchTracking {
    // Tuning values kept for the scene; the gestures read only the zoom span.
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
    // The last five positions, newest first.
    std::array<engine::Vector2, 5> vectorForRoll{};
    std::array<engine::Vector2, 5> vectorForRoll1{};
    float horizontalAgleToPoint = 0;
    float verticalAgleToPoint = 0;
    float distancValueToPoint = 0;

    // The screen's size and per-pixel factors, and empty histories.
    void MeasureScreen() {
        screenX = engine::Screen::Width();
        screenY = engine::Screen::Height();
        const ScreenFactors f = ScreenFactors::OfScreen(minZoomDistance, maxZoomDistance);
        horizontalAgleToPoint = f.horizontal;
        verticalAgleToPoint = f.vertical;
        distancValueToPoint = f.distance;
        ClearVectorForRoll();
        ClearVectorForRoll1();
    }
    void RotateVectorForRoll(float x, float y) { PushTouchHistory(vectorForRoll, x, y); }
    void RotateVectorForRoll1(float x, float y) { PushTouchHistory(vectorForRoll1, x, y); }
    void ClearVectorForRoll() { vectorForRoll.fill({}); }
    void ClearVectorForRoll1() { vectorForRoll1.fill({}); }
};

} // namespace zv
