#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "netmatch/TankMessage.h"
#include "netmatch/TankNetDto.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv::engine {
class Transform;
}

namespace zv {

class TrackController;
class VehicleController;

// Ties a vehicle to its network view: sets the vehicle up from its instantiation record once the
// match manager is ready, writes the owner's state into the view's stream and smooths the remote
// copies towards what arrives, and sends and receives the match remote calls. Offline it switches
// itself off.
class TankNetwork : public engine::Component {
public:
    // Positions closer than this (world units) and rotations closer than this (degrees) count as
    // the same, so a copy at rest is not nudged every frame.
    static constexpr float samePosDeviation = 0.01f;
    static constexpr float sameAnglesDeviation = 0.3f;
    // Seconds without a state message after which a remote vehicle no longer responds.
    static constexpr float validRespondTimeout = 15;
    // Seconds without a state message after which the received track values are zeroed.
    static constexpr float StateTimeoutSeconds = 2;
    // Per second: how fast a copy's pose closes on the received one.
    static constexpr float PoseSmoothing = 5;
    // Per second: how fast a driven copy's track values close on the received ones.
    static constexpr float DriveReplaySmoothing = 25;
    // A rejoining client asks for its old view again this often until the server grants it.
    static constexpr float OwnershipRequestIntervalSeconds = 1;

    engine::Ref<VehicleController> tankController;
    engine::Ref<TrackController> trackController;
    engine::Vector3 correctPlayerPos = engine::Vector3::zero();
    engine::Quaternion correctPlayerRot = engine::Quaternion::identity();
    engine::Quaternion correctPlayerTurretLocalRot = engine::Quaternion::identity();
    engine::Quaternion correctPlayerGunLocalRot = engine::Quaternion::identity();
    // Track speeds; for a walking robot the animation speed and the animation state.
    float leftTrackRpm = 0;
    float rightTrackRpm = 0;
    bool isReadyToGetNetMsgs = false;
    TankMessage lastTankMsg;
    engine::Transform* transform = nullptr;
    float lastReadMessageTime = 0;
    engine::Ref<engine::Transform> lastShooter;
    bool isSetupPending = false;

    // The view id, the same on every member; 0 before the view is bound.
    int NetId() const;
    bool IsMine() const;
    // A state message arrived less than validRespondTimeout seconds ago.
    bool IsResponding() const;
    // The view of the vehicle this client controls; none before its set-up.
    static platform::NetworkView* MyNetView();
    const std::shared_ptr<platform::NetworkView>& View() const { return view_; }

    // The service made this vehicle's network object here: binds the view's stream hooks and
    // waits for the match manager to run the set-up.
    void OnNetworkInstantiate(std::shared_ptr<platform::NetworkView> view);
    // The set-up step; false while the record cannot be used (the vehicle stays unset).
    bool OnNetInstantiateReady();
    void Setup(bool isMine);
    // The instantiation record the set-up took; none before it.
    const std::optional<TankNetDto>& Record() const { return record_; }

    // State stream: the owner's write and the other members' read.
    void OnSerialize(std::vector<std::uint8_t>& out);
    void OnDeserialize(const std::vector<std::uint8_t>& item);

    // Match remote calls to every other member; nothing is sent offline or without a view.
    void SendEventEnemyTankIsHit(int enemyNetId, int force);
    void SendEventCtf(int ctfEvent);
    void SendEventShellIsFired(engine::Vector3 toTarget);
    void SendEventShellIsFiredFromGunBarrel(engine::Vector3 toTarget, int barrelIndex, bool with_new_action);
    void SendEventRocketShellIsFiredFromGunBarrel(engine::Vector3 toTarget, int indexRoute, VehicleController* targetVhc,
                                                  int indexLaucher, bool with_new_action);
    void SendEventShellReloading(int barrelIndex);
    // The movement model has already moved the vehicle; the start is the teleporter's position.
    void SendEventTeleport(engine::Vector3 teleport_position);

    // A remote call that came through this vehicle's view. It acts only when the server's stamp
    // names the view's current owner and the arguments have the call's types.
    void OnRemoteCall(const platform::RemoteCall& call);
    // An owner keeps its view: the only way a view changes hands is the server's rejoin rule.
    void OnOwnershipRequest(const platform::RealtimeMember& requester);
    void OnOwnershipTransferred(int previousOwner);
    void OnLeftRoom();

    void DestroySceneObject();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    VehicleController* Vehicle();
    bool Online() const;
    void Send(const std::string& name, std::vector<platform::RealtimeValue> args);
    void Smooth();
    void UpdateModelVisuals(float dt);
    // One line per sender and reason, so a flood of forged calls does not flood the log.
    void Refuse(const platform::RemoteCall& call, const std::string& reason);
    void ReceiveEnemyIsHit(const platform::RemoteCall& call);
    void ReceiveTeleport(const platform::RemoteCall& call);
    void RequestOwnershipWhileRejoining();
    bool WaitsForOwnOldConnection();

    std::shared_ptr<platform::NetworkView> view_;
    std::optional<TankNetDto> record_;
    // The record was refused: it is not looked at again.
    bool recordRefused_ = false;
    bool wantsOwnership_ = false;
    bool ownNickChecked_ = false;
    bool hasOwnNick_ = false;
    float nextOwnershipRequestTime_ = 0;
    std::set<std::string> refusedSenders_;
};

} // namespace zv
