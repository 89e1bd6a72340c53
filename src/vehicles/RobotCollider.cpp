/*
 * Switches a rigidbody between simulated and kinematic as colliders enter and leave a trigger, and
 * logs each event with the other object's name and shape.
 */
#include "vehicles/RobotCollider.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace zv {

std::string RobotCollider::ColliderText(const engine::Collider& collider) {
    const char* kind = "Collider";
    // The first matching cast decides, and a collider of none of these kinds keeps the general
    // word. An object named Rock with a box gives "Rock (BoxCollider)".
    if (dynamic_cast<const engine::BoxCollider*>(&collider)) kind = "BoxCollider";
    else if (dynamic_cast<const engine::SphereCollider*>(&collider)) kind = "SphereCollider";
    else if (dynamic_cast<const engine::CapsuleCollider*>(&collider)) kind = "CapsuleCollider";
    else if (dynamic_cast<const engine::MeshCollider*>(&collider)) kind = "MeshCollider";
    else if (dynamic_cast<const engine::TerrainCollider*>(&collider)) kind = "TerrainCollider";
    return collider.GetGameObject().Name() + " (" + kind + ")";
}

void RobotCollider::OnTriggerEnter(engine::Collider& other) {
    engine::Log::Info("Enter colider: " + ColliderText(other));
    SetBodyKinematic(false);
}

void RobotCollider::OnTriggerExit(engine::Collider& other) {
    engine::Log::Info("Exit colider: " + ColliderText(other));
    SetBodyKinematic(true);
}

void RobotCollider::SetBodyKinematic(bool value) {
    // The trigger may sit on a child of the robot: the body it belongs to is the robot's.
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    // A body on this same object takes precedence; the collider's attached body is asked for only
    // when there is none. If neither exists, the event is logged and nothing else happens.
    if (!body)
        if (auto* trigger = GetComponent<engine::Collider>()) body = trigger->AttachedRigidbody();
    if (body) body->SetIsKinematic(value);
}

} // namespace zv
