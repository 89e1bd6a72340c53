#pragma once

#include <string>
#include <variant>
#include <vector>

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
    // Per second: how fast a driven copy's track values close on the received ones.
    static constexpr float DriveReplaySmoothing = 25;

    // Sets the vehicle up through its controller.
    void Setup(bool isMine);
    // A vehicle state message: the model's inputs, the speed squared and the track values.
    void OnVehicleState(float accelG, float steerG, float currentSpeedSquare, float leftTrackRpm, float rightTrackRpm);
    // Unless the match is offline, tells the other players where the vehicle went.
    void SendEventTeleport(engine::Vector3 teleport_position);

    // The vehicle's network id, the first argument of its remote calls.
    int NetId() const { return netId; }
    int netId = 0;
    // The weapon calls to every other room member; nothing is sent offline.
    void SendEventShellIsFiredFromGunBarrel(engine::Vector3 toTarget, int barrelIndex, bool with_new_action);
    void SendEventRocketShellIsFiredFromGunBarrel(engine::Vector3 toTarget, int indexRoute, VehicleController* targetVhc,
                                                  int indexLaucher, bool with_new_action);
    void SendEventShellIsFired(engine::Vector3 toTarget);
    void SendEventShellReloading(int barrelIndex);
    // A remote call as it will go to the room: its name and its arguments, the network id first.
    // The room service takes them over with the match networking; until then they are kept here.
    using Argument = std::variant<int, bool, engine::Vector3>;
    struct SentCall {
        std::string name;
        std::vector<Argument> arguments;
    };
    std::vector<SentCall> sentCalls;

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
