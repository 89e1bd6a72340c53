#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace zv {

// A touch area: the camera touch pad and the tap detector of tap-to-fire. Finger tracking comes
// with the virtual joysticks; here are the placement call and the no-tap rectangle the HUD sets.
class JoyController : public engine::Component {
public:
    void Setup() { ++setupCount; }
    // Each tap is reported once.
    bool IsTap() {
        const bool tap = isTapTouchOnly;
        isTapTouchOnly = false;
        return tap;
    }
    engine::Vector2 notTapLeftTopConer;
    engine::Vector2 notTapRightBottomConer;
    bool isTapTouchOnly = false;
    int setupCount = 0;
};

// The touch-placed analog joystick; it reads fingers only while activated.
class JoyOnTouch : public engine::Component {
public:
    void Activate() { isActivated = true; }
    void DeActivate() { isActivated = false; }
    bool isActivated = false;
};

} // namespace zv
