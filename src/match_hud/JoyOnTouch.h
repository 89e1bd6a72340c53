#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"
#include "match_hud/Joy.h"

namespace zv {

// A joystick that appears where a finger lands inside its zone (the lower part of the screen, on
// the driving joystick's side) and hides when that finger lifts. Its output is a vector of length
// at most 1.
class JoyOnTouch : public Joy {
public:
    static constexpr float BaseSreenHeight = 780;
    static constexpr float JoySize = 100;
    static constexpr float JoyRingSize = 200;
    static constexpr int StaticJoyType = 1;

    float JoyRadius = 80;
    float touchZoneToY = 0;
    float touchZoneToX = 0;
    // Template: the ring that follows the finger.
    engine::Ref<engine::Image> joyRing;
    // The base, from the component's own object.
    engine::Ref<engine::Image> gui;
    engine::Vector2 guiCenter;

    void Activate();
    void DeActivate();
    bool IsActiveJoy() const;
    bool IsTouchInTouchZone(engine::Vector2 point) const;
    void ActivateJoy(engine::Vector2 point);
    void UpdatePosition(engine::Vector2 point);
    void ResizeAccordingToScreen();
    void Restart() override;

    void Awake() override;
    void Update() override;
};

} // namespace zv
