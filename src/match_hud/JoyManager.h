#pragma once

namespace zv {

// The single movement input facade, made on first use. Inputs are -1..1; the game menu, the
// options window and the on-screen joystick that silence or feed it come with the match HUD.
class JoyManager {
public:
    static JoyManager& Instance();
    // Steering, positive to the right: the keyboard's horizontal axis.
    float Steer() const;
    // Throttle, positive forward: the keyboard's vertical axis.
    float Accel() const;
    // The controls are given to and taken from the own vehicle; the joysticks' own switching
    // comes with the movement input.
    void ActivateJoy() { isActive = true; }
    void DeActivateJoy() { isActive = false; }
    bool IsActive() const { return isActive; }

private:
    bool isActive = false;
};

} // namespace zv
