/*
 * Prepares a heavily damped kinematic body for a robot movement model and lets a contact counter
 * decide when that body becomes dynamic. The local player's controls are turned into throttle and
 * steer and handed to UpdateWheels, which the model supplies. Engine and dust particles are set
 * from lists that the template fills. SetUp stores the vehicle controller that the dust effect
 * needs, so until then enabling dust does nothing.
 */
#include "vehicles/RobotParameters.h"

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/ParticleSystem.h"
#include "match/GameManager.h"
#include "match_hud/JoyManager.h"
#include "profile/PropertiesManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
void SetEmission(const std::vector<engine::Ref<engine::ParticleSystem>>& systems, bool on) {
    for (const auto& ps : systems)
        if (ps) ps->emission.enabled = on;
}
void SetStartSpeed(const std::vector<engine::Ref<engine::ParticleSystem>>& systems, float value) {
    for (const auto& ps : systems)
        if (ps) ps->main.startSpeed = value;
}
} // namespace

void RobotParameters::Awake() { FollowUp = PropertiesManager::JoyType() == JoyTypeEnum::Analog; }

void RobotParameters::SetUp(VehicleController* tankCtrl, int maxSpeedKmh, int maxReverseSpeedKmh, bool ai) {
    TrackController::SetUp(tankCtrl, maxSpeedKmh, maxReverseSpeedKmh, ai);
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        if (COM) rb->SetCenterOfMass(COM->LocalPosition());
        // Drag has no effect while the body is kinematic. It counts once a contact has made the
        // body dynamic, when it quickly damps any speed the body picks up.
        rb->SetDrag(100);
        rb->SetAngularDrag(100);
        rb->SetIsKinematic(true);
    }
    MyVehicleController = tankCtrl;
}

// The size of the angle is not used: 5 and 90 both store -1, a full left turn, and only 1000
// stores 0.
void RobotParameters::RotateLeft(float angle) { automaticSteer = angle == 1000.0f ? 0.0f : -1.0f; }

void RobotParameters::RotateRight(float angle) { automaticSteer = angle == 1000.0f ? 0.0f : 1.0f; }

void RobotParameters::SetKinematic(bool value) {
    if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(value);
}

void RobotParameters::IncrementActiveColliders(const std::string& /*name*/) {
    // Counted even when IsDynamicHighMin keeps the body kinematic, so that the matching decrement
    // still balances.
    ++numberActiveColliders;
    if (!IsDynamicHighMin) SetKinematic(false);
}

void RobotParameters::DecrementActiveColliders(const std::string& /*name*/) {
    --numberActiveColliders;
    // An exit can arrive after ResetActiveColliders has cleared the count. Without the clamp it
    // would leave -1, and the next contact would only bring the count back to 0.
    if (numberActiveColliders < 1) {
        numberActiveColliders = 0;
        SetKinematic(true);
    }
}

void RobotParameters::ResetActiveColliders() {
    numberActiveColliders = 0;
    SetKinematic(true);
}

void RobotParameters::EnableDusttrailEffect() {
    // Only the owner's vehicle switches dust on, while switching it off below has no such
    // condition.
    if (MyVehicleController && MyVehicleController->isMine) SetEmission(DusttrailEffect, true);
}

void RobotParameters::DisableDusttrailEffect() { SetEmission(DusttrailEffect, false); }

void RobotParameters::DisableEffectIfRobotDestroyed() {
    SetEmission(DusttrailEffect, false);
    SetEmission(MiddleEngineEffect, false);
    SetEmission(LeftEngineEffect, false);
    SetEmission(RightEngineEffect, false);
}

void RobotParameters::UpdateEngineParticles(float throttle, float steer) {
    // Forward throttle overrides steering. At zero or negative throttle, steer 1 makes the left
    // engines busy, steer -1 the right ones and steer 0 neither, and the middle ones idle.
    if (throttle > 0) {
        SetStartSpeed(LeftEngineEffect, BusyEngineParticleSpeed);
        SetStartSpeed(RightEngineEffect, BusyEngineParticleSpeed);
        SetStartSpeed(MiddleEngineEffect, BusyEngineParticleSpeed);
        return;
    }
    SetStartSpeed(LeftEngineEffect, steer > 0 ? BusyEngineParticleSpeed : IdleEngineParticleSpeed);
    SetStartSpeed(RightEngineEffect, steer < 0 ? BusyEngineParticleSpeed : IdleEngineParticleSpeed);
    SetStartSpeed(MiddleEngineEffect, IdleEngineParticleSpeed);
}

void RobotParameters::DriveFromInput() {
    if (IsStopped() || !joyManager || !tankController || !tankController->isMine) return;
    if (!gameManager || !gameManager->IsGameStarted()) return;
    // Comes after the ownership and match checks, so this path clears effects only for the owner.
    // Repeating it on later calls just sets the same state again.
    if (tankController->IsDestroyed()) {
        DisableEffectIfRobotDestroyed();
        return;
    }
    _steerG = joyManager->Steer();
    _accelG = joyManager->Accel();
    // Both flags ask only whether an axis is off centre, so the sign change below cannot affect
    // them. Accel -1 with steer 0.5 reaches UpdateWheels as -1 and -0.5.
    IsUserControl(_steerG != 0);
    AccelInUserControl(_accelG != 0);
    // The stored value, which the state message also carries.
    if (_accelG < 0) _steerG = -_steerG;
    UpdateWheels(_accelG, _steerG);
}

void RobotParameters::ClearLeftoverVelocity(engine::Rigidbody* body) {
    // A dynamic body is left alone, because its velocity then comes from the simulation.
    if (!body || !body->IsKinematic() || body->Velocity() == engine::Vector3::zero()) return;
    body->StopKinematicMotion();
}

void RobotParameters::StopOnContacts(const engine::Collision& collision, const VehicleController* vehicle,
                                     engine::Rigidbody* body, float pushImpulse) {
    if (!vehicle) return;
    const std::string hitName = vehicle->CollidersName();
    const std::string clashName = vehicle->TankClashColliderName();
    for (const engine::ContactPoint& contact : collision.contacts) {
        if (!contact.thisCollider || !contact.otherCollider) continue;
        const std::string& own = contact.thisCollider->GetGameObject().Name();
        // Contacts on other parts of the vehicle neither stop nor push it.
        if (own != hitName && own != clashName) continue;
        if (contact.otherCollider->GetGameObject().Tag() == "Terrain") continue;
        // The push is added per contact, so several touching points add up. A kinematic body gets
        // no push but still loses its speed below.
        if (pushImpulse != 0 && body && !body->IsKinematic())
            body->AddForce(contact.normal * pushImpulse, engine::ForceMode::Impulse);
        _speed = 0;
    }
}

} // namespace zv
