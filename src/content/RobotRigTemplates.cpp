/*
 * Registers builders for two robot chassis, one that walks and one that drives. The walker is a
 * kinematic body moved by its controller and animated by a small gait machine, while the rider is
 * a rigid body on six wheel colliders. Each builder puts the physics parts on the root and its
 * children, then sets up the ride or walk controller with its tuning values.
 */
#include "content/RobotRigTemplates.h"

#include <memory>
#include <string>

#include "content/SceneBuilding.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/presentation/Animator.h"
#include "vehicles/RobotCollider.h"
#include "vehicles/RobotRideController.h"
#include "vehicles/RobotWalkController.h"

namespace zv::content {

using namespace zv::engine;

namespace {

// Idle is the hub of the gait: each walking state is entered from it and returns to it. There is
// no direct way from forward to backward, so a reversal passes through idle.
std::shared_ptr<AnimatorController> RigGait() {
    auto gait = std::make_shared<AnimatorController>();
    gait->AddParameter(RobotWalkController::ANIMATOR_WALKING_PROPERTY, AnimatorControllerParameterType::Int);
    gait->AddState(0, "idle", 1.0f, true);
    gait->AddState(0, RobotWalkController::WalkForwardState, 1.2f, true);
    gait->AddState(0, RobotWalkController::WalkBackwardState, 1.2f, true);
    // Each transition compares the walking parameter for equality; the cast is there because the
    // condition stores its threshold as a float.
    auto when = [&](const char* from, const char* to, int walking) {
        gait->AddTransition(0, from, to, 0.2f)
            .conditions.push_back({AnimatorConditionMode::Equals, RobotWalkController::ANIMATOR_WALKING_PROPERTY,
                                   static_cast<float>(walking)});
    };
    when("idle", RobotWalkController::WalkForwardState, RobotWalkController::WALK_FORWARD);
    when("idle", RobotWalkController::WalkBackwardState, RobotWalkController::WALK_BACKWARD);
    when(RobotWalkController::WalkForwardState, "idle", RobotWalkController::WALK_IDLE);
    when(RobotWalkController::WalkBackwardState, "idle", RobotWalkController::WALK_IDLE);
    return gait;
}

// The walker stands on its root; its body rides above the ground ray's start, and a trigger round
// the body wakes it when something walks into it.
void BuildWalkRig(SceneObject& root) {
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(8000);
    // A kinematic body is not moved by forces or gravity, so the walker's motion has to come from
    // code.
    body.SetIsKinematic(true);
    Box(Child(root, "body"), {1.4f, 1.2f, 1.8f}, {0, 1.6f, 0});
    SceneObject& wake = Child(root, "wake_trigger", {0, 1.6f, 0});
    // Rays that leave this layer out pass through the wake sphere, which with radius 1.2 at height
    // 1.6 spans heights 0.4 to 2.8.
    wake.SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    auto& trigger = wake.AddComponent<SphereCollider>();
    trigger.SetRadius(1.2f);
    trigger.SetIsTrigger(true);
    wake.AddComponent<RobotCollider>();
    root.AddComponent<Animator>().Controller(RigGait());
    auto& walk = root.AddComponent<RobotWalkController>();
    walk.acceleration = 2;
    walk.degrees_s = 45;
    walk.MaxSpeed = 3;
    walk.RotateToTerrain_perc = 50;
}

// Three axles of two wheels under a low body; the front pair steers.
void BuildRideRig(SceneObject& root) {
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(1200);
    Box(Child(root, "body"), {1.8f, 0.6f, 3.6f}, {0, 0.9f, 0});
    auto& ride = root.AddComponent<RobotRideController>();
    ride.acceleration = 40;
    ride.COM = &Child(root, "COM", {0, 0.4f, 0}).GetTransform();
    // Axles are listed from front to back, and index 0 is the front one.
    const float axleZ[3] = {1.3f, 0.0f, -1.3f};
    for (int axle = 0; axle < 3; ++axle) {
        for (float x : {-1.0f, 1.0f}) {
            const std::string side = x < 0 ? "_L" : "_R";
            const Vector3 at{x, 0.5f, axleZ[axle]};
            // Wheel transforms and colliders are appended in the same pass, so one index names the
            // same wheel in both lists: axle times 2, plus 1 for the right side. The right wheel
            // of axle 1 is index 3. Keep this order if axles are added.
            ride.wheels.emplace_back(&Child(root, "wheel" + std::to_string(axle) + side, at).GetTransform());
            auto& col = Child(root, "WheelCollider" + std::to_string(axle) + side, at).AddComponent<WheelCollider>();
            col.SetRadius(0.5f);
            col.SetSuspensionDistance(0.3f);
            ride.wheelColliders.emplace_back(&col);
        }
    }
}

} // namespace

void RegisterRobotRigTemplates() {
    Resources::Register(RobotWalkRigPath, &BuildWalkRig);
    Resources::Register(RobotRideRigPath, &BuildRideRig);
}

} // namespace zv::content
