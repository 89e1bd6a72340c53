#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/CtbBase.h"
#include "match/GameStats.h"

namespace zv {

class VehicleController;

// The capture-the-flag rules of a map. The portals and flags come with the match rules; here is
// what a destroyed vehicle tells them.
class CtfManager : public engine::Component {
public:
    static constexpr const char* CtfColliderName = "CtfCollider";
    // The registered manager, or none when the map has none.
    static CtfManager* Instance();

    // The vehicle leaves both portals.
    void TankIsDestroyed(VehicleController* tankController);
    std::vector<engine::Ref<VehicleController>> destroyedReported;

    // The two bases of a capture-the-base map; none elsewhere.
    engine::Ref<CtbBase> CTBColliderPortalGreen;
    engine::Ref<CtbBase> CTBColliderPortalRed;
    // The result this mode decided; NA until then.
    GameResultEnum CtfGameResult = GameResultEnum::NA;
    // The own side won by a delivery or by taking the enemy base.
    bool PortalCaptured = false;

    void Awake() override;
    void OnDestroy() override;

    // What the vehicles' network components hand over; the rules that use it come with the mode.
    bool IsReady() const { return isReady; }
    bool isReady = false;
    std::vector<std::string> baseInfos;
    void GetBaseInfo(const std::string& message) { baseInfos.push_back(message); }
    struct TankCtfEvents {
        int ctfEvents = 0;
        engine::Ref<VehicleController> tank;
    };
    std::vector<TankCtfEvents> appliedEvents;
    void ApplyTankCtfEvents(int ctfEvents, VehicleController* tank) { appliedEvents.push_back({ctfEvents, tank}); }
};

// The flag pick-up collider of a vehicle, live only on the own vehicle.
class CtfTank : public engine::Component {
public:
    void Setup(VehicleController* tankCtrlr);
    engine::Ref<VehicleController> tankController;
};

} // namespace zv
