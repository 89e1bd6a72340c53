#pragma once

#include "engine/Component.h"

namespace zv {

// The digital movement joystick of the control panel: its two axes are the movement input's
// throttle and steering on a touch device.
class DigitalJoyuUI : public engine::Component {
public:
    void Setup() { ++setupCount; }
    float axisVertical() const { return _axisVertical; }
    void axisVertical(float value) { _axisVertical = value; }
    float axisHorizontal() const { return _axisHorizontal; }
    void axisHorizontal(float value) { _axisHorizontal = value; }
    void SetSteerToZero() { _axisHorizontal = 0; }
    void SetAccelToZero() { _axisVertical = 0; }
    int setupCount = 0;

private:
    float _axisVertical = 0;
    float _axisHorizontal = 0;
};

} // namespace zv
