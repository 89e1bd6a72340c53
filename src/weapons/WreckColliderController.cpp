/*
 * Cuts the physics cost of wrecks in one of two ways, chosen by TypeDisableColliders. Start
 * gathers the colliders of the whole hierarchy into lists that share one index: collider, last
 * pose and time of last check. In CheckMove mode Update switches off those that have stopped
 * moving, until none is left enabled. In IgnoreCollisionByColliders mode a touch makes the listed
 * colliders ignore whatever touched them.
 */
#include "weapons/WreckColliderController.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "match/GameManager.h"

namespace zv {

namespace {
template <class C>
void Collect(engine::SceneObject& obj, std::vector<engine::Collider*>& out) {
    for (C* c : obj.GetComponents<C>()) out.push_back(c);
}
} // namespace

// Walks the node and then its children, depth first. Only box, capsule and sphere colliders are
// listed; other shapes are never switched off or ignored here. The four lists must grow together,
// since Update reads them by one index.
void WreckColliderController::AddColliders(engine::Transform& node) {
    std::vector<engine::Collider*> found;
    Collect<engine::BoxCollider>(node.GetGameObject(), found);
    Collect<engine::CapsuleCollider>(node.GetGameObject(), found);
    Collect<engine::SphereCollider>(node.GetGameObject(), found);
    const float now = engine::Time::TimeSinceStart();
    for (engine::Collider* c : found) {
        colliders.emplace_back(c);
        colliders_positions.push_back(c->GetTransform().Position());
        colliders_rotations.push_back(c->GetTransform().Rotation());
        last_check_colliders.push_back(now);
    }
    for (engine::Transform* child : node.Children()) AddColliders(*child);
}

void WreckColliderController::Start() { AddColliders(GetTransform()); }

void WreckColliderController::Update() {
    if (TypeDisableColliders != IgnorWreckType::CheckMove || !CollidersEnabled || colliders.empty()) return;
    // A finished match leaves its wrecks as they are.
    if (GameManager* gm = GameManager::Instance(); gm && gm->IsGameOver()) return;
    const float now = engine::Time::TimeSinceStart();
    bool anyEnabled = false;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        engine::Collider* c = colliders[i].Get();
        if (!c || !c->Enabled()) continue;
        // With a DelayForCheck of 2, a collider recorded at 10 s is first judged at 12 s, by its
        // drift since 10 s.
        if (now - last_check_colliders[i] >= DelayForCheck) {
            const engine::Transform& t = c->GetTransform();
            const bool resting = engine::Vector3::Distance(t.Position(), colliders_positions[i]) <= MinDistanceForCheck &&
                                 engine::Quaternion::Angle(t.Rotation(), colliders_rotations[i]) <= MinRotationForCheck;
            if (resting) {
                c->SetEnabled(false);
                if (auto* body = c->GetGameObject().GetComponentInParent<engine::Rigidbody>()) {
                    // Without its collider a body under gravity would fall through the ground, so
                    // it is frozen too.
                    body->SetIsKinematic(true);
                    body->SetUseGravity(false);
                }
                continue;
            }
            colliders_positions[i] = t.Position();
            colliders_rotations[i] = t.Rotation();
            last_check_colliders[i] = now;
        }
        // Colliders still waiting for their check count as well, which keeps Update running for
        // them.
        anyEnabled = true;
    }
    if (!anyEnabled) CollidersEnabled = false;
}

void WreckColliderController::OnCollisionEnter(const engine::Collision& collision) {
    if (TypeDisableColliders != IgnorWreckType::IgnoreCollisionByColliders || !collision.collider) return;
    const std::string toucher = collision.gameObject ? collision.gameObject->Name() : collision.collider->Name();
    for (auto& listed : colliders) {
        if (!listed) continue;
        engine::Physics::IgnoreCollision(*listed, *collision.collider);
        engine::Log::Info(toucher);
    }
}

} // namespace zv
