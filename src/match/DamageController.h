#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class GameManager;
class VehicleController;

// A hazard zone (lava and the like): a trigger volume that puts the vehicles entering it on the
// match manager's list of burning vehicles and takes them off when they leave.
class DamageController : public engine::Component, public engine::TriggerReceiver {
public:
    static constexpr const char* FlyColliderName = "FlyClashCollider";
    static constexpr const char* ColliderName = "ClashCollider";

    // Set per zone in the scene; these are the defaults.
    int MinDamage = 5;
    int MaxDamage = 10;
    float MiddleCoef = 5.0f;
    float VeteranCoef = 10.0f;
    float DamageDelayInSecond = 1.0f;

    engine::Ref<GameManager> gameManager;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void EnterToMagma(VehicleController* vehicle);
    void ExitFromMagma(VehicleController* vehicle);

private:
    // The registered vehicle whose body collider this is; none for any other collider (a wheel,
    // a shell, a strafing vehicle's own collider).
    VehicleController* ResolveVehicle(engine::Collider& other);
};

} // namespace zv
