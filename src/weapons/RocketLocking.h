#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class AudioSource;
class Image;
} // namespace zv::engine

namespace zv {

class VehicleController;

enum class LockState { unlock = 0, locking = 1, locked = 2 };

// The rocket lock-on of a rocket-armed vehicle: an enemy held in the gun sight for `timeToLock`
// seconds becomes the target the vehicle's rockets follow. Only a component set up for the own
// vehicle or a bot simulated here acts at all; remote copies keep still. The HUD has one lock mark
// and it is the player's: a bot's lock-on runs its states, times and sounds without it.
class RocketLocking : public engine::Component {
public:
    float timeToLock = 3;
    float lockBlinkingTime = 0.5f;
    engine::Ref<engine::AudioSource> lockingAudio;
    engine::Ref<engine::AudioSource> lockedAudio;
    engine::Ref<engine::Image> lockImage;
    int screenWidth = 0;
    int screenHeight = 0;
    float startLockingTime = 0;
    float changeBlinkingStartTime = 0;
    bool IsAiOrMain = false;

    // Bot commands write both directly.
    LockState lockState() const { return _lockState; }
    void lockState(LockState value) { _lockState = value; }
    VehicleController* locketVehicle() const;
    void locketVehicle(VehicleController* value);

    void Setup(bool isAiOrMain);
    void StartLocking(VehicleController* vhc);
    void StopLocking(VehicleController* vhc);
    void Lock();
    void Unlock();
    void Blinking();
    void MovePositionLockImage(engine::Vector3 newPosition);

    void Update() override;

private:
    void ShowMark(bool shown);
    LockState _lockState = LockState::unlock;
    engine::Ref<engine::Component> _locketVehicle;
};

} // namespace zv
