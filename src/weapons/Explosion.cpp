/*
 * Pushes the bodies in range at once and spins them from a routine some physics steps later. The
 * body list carries them from the blast to the spin, so each blast refills it and the spin empties
 * it.
 */
#include "weapons/Explosion.h"

#include "core/GameObjectUtils.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace zv {

void Explosion::Setup(float time) {
    GameObjectUtils::Activate(&GetGameObject());
    StartRoutine(DeactivateFromSec(time));
    Setup();
}

void Explosion::Setup() {
    // Set before a pooled effect's first Start, which then skips its own blast.
    blasted_ = true;
    const engine::Vector3 center = GetTransform().Position();
    bodyListToAddTorque.clear();
    for (engine::Collider* collider : engine::Physics::OverlapSphereOnBodies(center, explosionRadius)) {
        engine::Rigidbody* body = collider ? collider->AttachedRigidbody() : nullptr;
        if (!body) continue;
        body->AddExplosionForce(explosionPower, center, explosionRadius, explosionUpwardsModifier);
        bodyListToAddTorque.emplace_back(body);
    }
    // A spin still waiting from an earlier use would take the new list too soon and empty it.
    StopRoutine(spin_);
    spin_ = StartRoutine(SpinAfterJointsBreak());
}

void Explosion::Start() {
    if (!blasted_) Setup();
}

engine::Routine Explosion::SpinAfterJointsBreak() {
    for (int left = waitFewFramesTillJointIsBroken; left >= 1; --left) co_await engine::WaitFixedStep();
    // With a torque of 1000, x and z fall between 100 and 1000 and y between 10 and 100.
    const float low = explosionTorque / 10;
    for (auto& body : bodyListToAddTorque) {
        // A body can be gone by the end of the wait.
        if (!body) continue;
        const float x = engine::Random::Range(low, explosionTorque);
        const float y = engine::Random::Range(low, explosionTorque) / 10;
        const float z = engine::Random::Range(low, explosionTorque);
        body->AddRelativeTorque({x, y, z}, engine::ForceMode::Acceleration);
    }
    bodyListToAddTorque.clear();
}

engine::Routine Explosion::DeactivateFromSec(float second) {
    co_await engine::WaitSeconds(second);
    GameObjectUtils::DeActivate(&GetGameObject());
}

} // namespace zv
