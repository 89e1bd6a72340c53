#pragma once

#include "engine/Component.h"

namespace zv {

// Two-finger pinch that zooms the main camera: the orthographic size or the view angle grows as
// the fingers close. Nothing in the match calls it yet; the camera's own zoom is the HUD's.
class FingerGestures : public engine::Component {
public:
    float perspectiveZoomSpeed = 0.5f;
    float orthoZoomSpeed = 0.5f;

    void Update() override {}
    // Acts only while exactly two fingers touch the screen.
    void PinchToZoom();
};

} // namespace zv
