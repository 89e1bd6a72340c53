#pragma once

#include <cstdint>

#include "engine/Ref.h"

namespace zv {

class DigitalJoyuUI;
class JoyOnTouch;

// The one source of the own vehicle's driving input, made on first use and kept for the process.
// The input kind is chosen at set-up: the gun controller when one is connected, else the digital
// joystick panel on a touch device, else the keyboard's named axes. It binds to the current match's
// HUD only in Setup, since it outlives every match.
class JoyManager {
public:
    enum class InputType : std::int32_t { AnalogJoy = 0, DigitalJoy = 1, Keys = 2, Blaster = 3 };

    // Creation runs Setup.
    static JoyManager& Instance();

    // Chooses the input kind and shows the matching on-screen control.
    void Setup();
    // Throttle, positive forward, always within -1..1 (the panel's proportional reading can go
    // beyond; a movement model never gets more than full throttle).
    float Accel() const;
    // Steering, positive to the right, always within -1..1.
    float Steer() const;
    // The controls are given to the player: the input kind is chosen again.
    void ActivateJoy();
    // The controls are taken: both joysticks hidden; the input kind stays.
    void DeActivateJoy();
    // Hides the controls when the own vehicle is destroyed, else sets them up again.
    void ApplyUserSettings();

    InputType usedType = InputType::DigitalJoy;
    engine::Ref<DigitalJoyuUI> digitalJoyPanel;
    engine::Ref<JoyOnTouch> analogJoyOnTouch;
    float minJoyPositionThreshold = 0;

private:
    float Read(bool accel) const;
};

} // namespace zv
