#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv {

class TankSettings;
class VehicleController;

// The vehicle's network component. The state stream, the remote calls and the smoothing of
// remote copies come with the match networking; here are the set-up hand-over, the received
// driving values and the teleport event.
class TankNetwork : public engine::Component {
public:
    // Seconds without a state message after which the received track values are zeroed.
    static constexpr float StateTimeoutSeconds = 2;

    // Sets the vehicle up through its controller.
    void Setup(bool isMine);
    // A vehicle state message: the model's inputs, the speed squared and the track values.
    void OnVehicleState(float accelG, float steerG, float currentSpeedSquare, float leftTrackRpm, float rightTrackRpm);
    // Unless the match is offline, tells the other players where the vehicle went.
    void SendEventTeleport(engine::Vector3 teleport_position);

    // Drives a remote copy's model from the received values; the own vehicle and bots drive
    // themselves.
    void Update() override;

    bool hasReceivedState = false;
    float receivedLeftTrackRpm = 0;
    float receivedRightTrackRpm = 0;
    float lastStateTime = 0;

private:
    VehicleController* Vehicle();
    engine::Ref<VehicleController> vehicle_;
};

} // namespace zv
