#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class RobotParameters;
class VehicleController;

// A trigger volume on a robot. While the player's own robot is inside or next to an enemy's
// aiming box, the box is kept out of every ray test, so the own gun sight and barrel do not take
// the box around a vehicle that is already at the muzzle for the vehicle itself. It also counts the
// objects that touch the robot for its movement parameters.
class DetectionManager : public engine::Component, public engine::TriggerReceiver {
public:
    engine::Ref<RobotParameters> robotParametrs;
    engine::Ref<VehicleController> vehicleController;
    // Enemy aiming boxes now hidden from rays, in the order they came in.
    std::vector<engine::Ref<engine::SceneObject>> AssistedControllers;
    // Metres beyond which a tracked box without a box collider is released.
    float Deactivate_distance = 10;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool IsOwnRobot();
    bool CountsContact(const engine::SceneObject& object);
    static bool IsAimingBox(const engine::SceneObject& object);
};

} // namespace zv
