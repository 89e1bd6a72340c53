#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv {

class VehicleController;
class GameManager;
class JoyManager;

// Base of every movement model. It keeps the inputs, speed, strafing and control-mode flags and the
// speed limits the vehicle's stats give; the movement operations are empty here and each model gives
// them a body. Speeds are km/h.
class TrackController : public engine::Component {
public:
    // Last steering input, -1..1, positive turns clockwise seen from above.
    float steerG() const { return _steerG; }
    void steerG(float value) { _steerG = value; }
    // Last throttle input, -1..1, positive is forward.
    float accelG() const { return _accelG; }
    void accelG(float value) { _accelG = value; }

    float leftTrackRpm = 0;
    float rightTrackRpm = 0;

    // Along the body's forward direction; negative when moving backwards.
    float speed() const { return _speed; }
    void speed(float value) { _speed = value; }

    bool IsStrafe = false;
    bool LeftStrafing = false;
    bool RightStrafing = false;

    bool IsUserControl() const { return _isUserControl; }
    void IsUserControl(bool value) { _isUserControl = value; }
    bool AccelInUserControl() const { return _accelInUserControl; }
    void AccelInUserControl(bool value) { _accelInUserControl = value; }

    bool FollowUp = false;
    bool RobotRotate = false;

    engine::Ref<VehicleController> tankController;
    bool isAI = false;
    engine::Ref<GameManager> gameManager;
    JoyManager* joyManager = nullptr;
    float maxSqrReverseDriveSpeed = 0;
    float maxReverseSpeed = 0;
    float maxSpeed = 0;
    // A steering value the robot models may use in place of a zero steering input.
    float automaticSteer = 0;
    bool isSetupReady = false;

    float Brake() const { return _brake; }
    void Brake(float value) { _brake = value; }
    bool IsStopped() const { return _isStopped; }
    // The digital drive (steering turns the body) unless the player chose the analog one, which
    // heads relative to the player's camera: a bot always drives digitally.
    bool IsDigital() const;
    void IsStopped(bool value) { _isStopped = value; }
    float MaxSpeed() const { return maxSpeed; }

    virtual void MoveLeft() {}
    virtual void MoveRight() {}
    virtual void SetUp(VehicleController* tankController, int maxSpeed, int maxReverseSpeed, bool isAI);
    virtual void UpdateWheels(float /*accel*/, float /*steer*/) {}
    virtual void UpdateWheelsVisualOnly(float /*deltaTime*/, float /*leftTrackRpm*/, float /*rightTrackRpm*/) {}
    virtual void RotateLeft(float /*angle*/) {}
    virtual void RotateRight(float /*angle*/) {}
    virtual void StopStrafing();
    // Whether steering alone turns the vehicle where it stands. A model that steers with its wheels
    // turns only while it rolls.
    virtual bool TurnsOnTheSpot() const { return true; }

    void SetLeftStrafing() {
        LeftStrafing = true;
        RightStrafing = false;
    }
    void SetRightStrafing() {
        LeftStrafing = false;
        RightStrafing = true;
    }
    // A destroyed vehicle stops for good.
    void StopAsap() {
        Brake(2);
        IsStopped(true);
    }
    // Places the vehicle and tells the other players where it went.
    void MoveToPosition(engine::Vector3 position, engine::Vector3 teleport_position);

protected:
    // The models that ride on wheel colliders need a body under physics. The vehicle's ready set-up
    // freezes every body and only the own vehicle has a component that thaws it, so a live bot
    // this device drives thaws its own; a stopped (destroyed) one is left as its wreck set it.
    void KeepBotBodyDynamic();

    float _steerG = 0;
    float _accelG = 0;
    float _speed = 0;
    bool _isUserControl = false;
    bool _accelInUserControl = false;
    float _brake = 1;
    bool _isStopped = false;
};

} // namespace zv
