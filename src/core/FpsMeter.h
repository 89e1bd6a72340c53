#pragma once

#include "engine/Component.h"

namespace zv {

// Measures the frame rate in one-second windows of real time and keeps the mean of the windows
// over its life. A window's value is the mean of the per-frame rates, not frames over time.
class FpsMeter : public engine::Component {
public:
    float fps = 15;
    float fpsAccum = 0;
    float fpsFrames = 0;
    float fpsTimeleft = 1;
    float fpsLastSample = 0;
    float totalFpsFrames = 0;
    float totalFps = 0;

    // The component created last, or nullptr after an error line.
    static FpsMeter* Instance();

    // The last finished window, truncated toward zero.
    int Fps() const;
    // Mean of the finished windows of the meter; 0 before the first window ends or without a meter.
    static float AvgFps();
    float avgFps() const;

    void Awake() override;
    void Update() override;
};

} // namespace zv
