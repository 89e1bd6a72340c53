#include "weapons/DetectionManager.h"

#include <algorithm>
#include <string>

#include "core/TextForms.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "vehicles/RobotParameters.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
// The capture-the-base zone is no obstacle that touches the robot.
constexpr const char* CtbZoneColliderName = "CTBcollider";
} // namespace

void DetectionManager::Start() {
    robotParametrs = GetGameObject().GetComponentInParent<RobotParameters>();
    vehicleController = GetGameObject().GetComponentInParent<VehicleController>();
    // The list starts empty; a box that came in before this Start is already in it and hidden.
    if (!robotParametrs) engine::Log::Error("not find script RobotParametrs");
}

bool DetectionManager::IsOwnRobot() {
    if (!vehicleController) vehicleController = GetGameObject().GetComponentInParent<VehicleController>();
    return vehicleController && vehicleController->isMine && !vehicleController->IsAI();
}

// A copy of another client's robot follows its owner's stream: woken, the physics would push it
// away from where the stream puts it. The physics step of a robot's first frame comes before its
// Start, so what it appears in is looked up here, or that contact would never be counted.
bool DetectionManager::CountsContact(const engine::SceneObject& object) {
    if (!vehicleController) vehicleController = GetGameObject().GetComponentInParent<VehicleController>();
    if (!robotParametrs) robotParametrs = GetGameObject().GetComponentInParent<RobotParameters>();
    const bool driven = !vehicleController || vehicleController->IsLocal();
    return robotParametrs && driven && object.Name() != CtbZoneColliderName;
}

bool DetectionManager::IsAimingBox(const engine::SceneObject& object) {
    return object.Name() == VehicleController::StaticAimingName() || object.Name() == VehicleController::LeadingAimingName();
}

void DetectionManager::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.GetGameObject();
    if (IsOwnRobot() && IsAimingBox(object)) {
        object.SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
        const bool tracked = std::any_of(AssistedControllers.begin(), AssistedControllers.end(),
                                         [&](const auto& box) { return box.Get() == &object; });
        if (!tracked) AssistedControllers.emplace_back(&object);
    }
    if (CountsContact(object)) robotParametrs->IncrementActiveColliders(object.Name());
}

void DetectionManager::OnTriggerExit(engine::Collider& other) {
    engine::SceneObject& object = other.GetGameObject();
    if (IsOwnRobot() && IsAimingBox(object)) {
        object.SetLayer(engine::LayerMask::NameToLayer("Default"));
        std::erase_if(AssistedControllers, [&](const auto& box) { return !box || box.Get() == &object; });
    }
    if (CountsContact(object)) robotParametrs->DecrementActiveColliders(object.Name());
}

void DetectionManager::Update() {
    // A box whose vehicle left the match has nothing left to give back.
    std::erase_if(AssistedControllers, [](const auto& box) { return !box; });
    if (AssistedControllers.empty() || !vehicleController) return;
    const engine::Vector3 robot = vehicleController->GetTransform().Position();
    for (auto it = AssistedControllers.begin(); it != AssistedControllers.end(); ++it) {
        engine::SceneObject& box = **it;
        const float distance = engine::Vector3::Distance(robot, box.GetTransform().Position());
        engine::Log::Info("aiming box " + box.Name() + " at " + TextForms::Float(distance));
        float release = Deactivate_distance;
        if (auto* collider = box.GetComponent<engine::BoxCollider>()) {
            const engine::Vector3 size = collider->Size();
            release = engine::Mathf::Max(size.x, engine::Mathf::Max(size.y, size.z));
        }
        if (distance >= release) {
            box.SetLayer(engine::LayerMask::NameToLayer("Default"));
            AssistedControllers.erase(it);
            return;
        }
    }
}

} // namespace zv
