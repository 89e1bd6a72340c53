#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "match/CtbBase.h"
#include "match/CtfFlag.h"
#include "match/CtfPortal.h"
#include "match/GameStats.h"

namespace zv::engine {
class AudioClip;
class Transform;
}

namespace zv {

class TankNetwork;
class VehicleController;

// One bit per event, named from the sending client's side; each remote call carries one.
enum class CtfEvent {
    CaptureEnemyFlagByMyTank = 1,
    CaptureOurFlagByMyTank = 2,
    ReturnOurFlagToPortalByMyTank = 4,
    MoveEnemyFlagFromEnemyToMyTank = 8,
    MoveOurFlagFromEnemyToMyTank = 16,
    MoveOurFlagFromFriendToMyTank = 32,
    MoveEnemyFlagFromFriendToMyTank = 128,
    EnemyFlagDeliveredToOurPortalByMyTank = 512,
};

// The capture modes of a map. Every name is seen from the local player: blue is the own side, red
// the other. The scene is built for side A; a side-B client swaps the flags and portals at set-up,
// so every client finds its own flag and portal on the blue objects. Nobody has authority: each
// client decides only for its own vehicle and tells the others with one event.
class CtfManager : public engine::Component {
public:
    static constexpr const char* CtfColliderName = "CtfCollider";
    // The registered manager, else the one on the scene object "CtfManager", else none.
    static CtfManager* Instance();
    static bool IsReady();

    // The two bases of a capture-the-base map; none elsewhere.
    engine::Ref<CtbBase> CTBColliderPortalGreen;
    engine::Ref<CtbBase> CTBColliderPortalRed;
    engine::Ref<engine::Transform> captureFlagBlue;
    engine::Ref<engine::Transform> captureFlagRed;
    engine::Ref<engine::Transform> teamPortalBLUE;
    engine::Ref<engine::Transform> teamPortalRED;
    // Scene references kept for the scene data; the sounds come from the announcer.
    std::shared_ptr<engine::AudioClip> audioEnemyFlagStolen, audioEnemyFlagCaptured, audioFriendlyFlagStolen,
        audioFlagReturned, audioMoveFlagFromTankToTank;
    float timeDelayCaptured = 4;
    float timeDelayDelivered = 4;
    // The result this mode decided; NA until then.
    GameResultEnum CtfGameResult = GameResultEnum::NA;
    engine::Ref<engine::Transform> tankCapturedFlagBlue;
    engine::Ref<engine::Transform> tankCapturedFlagRed;
    engine::Vector3 flagPositionOnTank;
    engine::Ref<engine::Transform> flagBlueOrigParent;
    engine::Ref<engine::Transform> flagRedOrigParent;
    engine::Vector3 flagBlueOrigPosition;
    engine::Vector3 flagRedOrigPosition;
    engine::Ref<TankNetwork> myTankNetwork;
    engine::Ref<VehicleController> myTankCtrl;
    engine::Ref<CtfFlag> BlueFlag;
    engine::Ref<CtfFlag> RedFlag;
    // The own side won by a teammate's delivery or by taking the enemy base.
    bool PortalCaptured = false;
    engine::Ref<CtfPortal> BluePortal;
    engine::Ref<CtfPortal> RedPortal;

    void Awake() override;
    void OnDestroy() override;

    // For the own vehicle once it is made, and at the start of an offline match.
    void Setup(TankNetwork* tankNetwork, VehicleController* tankCtrl, bool isTeamA);
    // Another client's events for its own vehicle.
    void ApplyTankCtfEvents(int ctfEvents, VehicleController* tank);
    // The vehicle leaves both portals.
    void TankIsDestroyed(VehicleController* tank);
    void AddNetworkEvent(int ctfEvent);
    void StopPortalAction();

    // A base message from another client, routed to the base it names. `sender` is the vehicle
    // whose view carried it: a client may only announce its own vehicle.
    void GetBaseInfo(const std::string& message, const VehicleController* sender);
    void EnemyPortalCaptured();

    bool HasTankEnemyFlag(const engine::Transform* tank) const;
    bool HasTankOurFlag(const engine::Transform* tank) const;
    bool HasMineTankEnemyFlag() const;
    bool IsFlagOnEnemyPortal() const { return !tankCapturedFlagRed; }
    bool IsFlagOnMinePortal() const { return !tankCapturedFlagBlue; }
    bool IsFlagMap() const { return !CTBColliderPortalGreen && !CTBColliderPortalRed; }

    void MoveRedFlagToTank(VehicleController* tank);
    void MoveBlueFlagToTank(VehicleController* tank);
    void MoveRedFlagToPortal();
    void MoveBlueFlagToPortal();
    void MoveEnemyFlagToOurPortal(VehicleController* deliverer);
    void MoveOurFlagToEnemyPortal();
    void MoveFlagToTank(engine::Transform* flag, VehicleController* tank);

    void StartCapturedEnemyFlagByFriendTank();
    void StartCapturedMineFlagByEnemyTank();
    void StartDeliveredMyFlagByEnemyTank();
    void StartDeliveredEnemyFlagByFriendTank();
    void StopCapturedEnemyFlag();
    void StopCapturedFriendFlag();
    void StopDelivieredEnemyFlag();
    void StopDelivieredFriendFlag();
    void DeductFlagIsCompleted(bool isEnemyFlag, DeductType deductType);

    // Local actions of the own vehicle; each sends its event.
    void CaptureEnemyFlagByMyTank();
    void CaptureOurFlagByMyTank();
    void ReturnOurFlagToPortalByMyTank();
    void MoveEnemyFlagFromEnemyToMyTank();
    void MoveOurFlagFromEnemyToMyTank();
    void MoveOurFlagFromFriendToMyTank();
    void MoveEnemyFlagFromFriendToMyTank();
    void EnemyFlagDeliveredToOurPortalByMyTank();

    // Other clients' actions, mirrored.
    void CaptureEnemyFlagByFriendTank(VehicleController* tank);
    void CaptureOurFlagByFriendTank(VehicleController* tank);
    void ReturnOurFlagToPortalByFriendTank();
    void CaptureOurFlagByEnemyTank(VehicleController* tank);
    void CaptureEnemyFlagByEnemyTank(VehicleController* tank);
    void ReturnEnemyFlagToPortalByEnemyTank(VehicleController* tank);
    void MoveEnemyFlagFromEnemyToFriendTank(VehicleController* tank) { MoveRedFlagToTank(tank); }
    void MoveOurFlagFromEnemyToFriendTank(VehicleController* tank) { MoveBlueFlagToTank(tank); }
    void MoveOurFlagFromFriendToFriendTank(VehicleController* tank) { MoveBlueFlagToTank(tank); }
    void MoveEnemyFlagFromFriendToFriendTank(VehicleController* tank) { MoveRedFlagToTank(tank); }
    void MoveOurFlagFromFriendToEnemyTank(VehicleController* tank) { MoveBlueFlagToTank(tank); }
    void MoveEnemyFlagFromFriendToEnemyTank(VehicleController* tank) { MoveRedFlagToTank(tank); }
    void MoveEnemyFlagFromEnemyToEnemyTank(VehicleController* tank) { MoveRedFlagToTank(tank); }
    void MoveOurFlagFromEnemyToEnemyTank(VehicleController* tank) { MoveBlueFlagToTank(tank); }

private:
    bool DecideByDelivery(bool byTeammate, VehicleController* sender);
};

// The flag pick-up collider of a vehicle, live only on the own vehicle: touching a wreck that
// carries a flag takes the flag over.
class CtfTank : public engine::Component, public engine::TriggerReceiver {
public:
    static constexpr float IgnoreWindowSeconds = 1;
    engine::Ref<VehicleController> tankCtrlr;
    bool ignoreNextTankColliders = false;
    float ignoringCollidersStartTime = 0;
    bool _testCaptureBlueFlag = false;
    bool _testCaptureRedFlag = false;

    void Setup(VehicleController* tankController) { tankCtrlr = tankController; }
    bool IsTankFlagResolved();
    void TankFlagIsResolved();
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace zv
