#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/CtfFlag.h"

namespace zv {

class CtfManager;
class GameManager;
class VehicleController;

// The trigger volume at one side's base in which its flag stands. Every client counts every vehicle
// it sees here; only the client whose own vehicle is concerned acts on the count's end.
class CtfPortal : public engine::Component, public engine::TriggerReceiver {
public:
    // Scene-set: the red portal, the other side's.
    bool isEnemyPortal = false;
    engine::Ref<GameManager> gameManager;
    engine::Ref<CtfManager> ctfManager;
    // Vehicles inside, in order of entry.
    std::vector<engine::Ref<VehicleController>> enemyList;
    std::vector<engine::Ref<VehicleController>> friendList;

    // What this portal does when a count of its flags ends.
    void CountFlagIsStop(DeductType type);
    void ExitTankInPortal(VehicleController* tank);
    void TankIsDestroyed(VehicleController* tank) { ExitTankInPortal(tank); }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    VehicleController* ResolveTank(engine::Collider& other);
    void EnterTankInPortal(VehicleController* tank);
    void EnterEnemyPortal(VehicleController* tank);
    void EnterOwnPortal(VehicleController* tank);
};

} // namespace zv
