#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "vehicles/TrackController.h"

namespace zv::engine {
class ParticleSystem;
class Rigidbody;
class Transform;
struct Collision;
} // namespace zv::engine

namespace zv {

// The four ground reference points of a robot body; the template fills them.
struct RobotBase {
    engine::Ref<engine::Transform> firstLeft;
    engine::Ref<engine::Transform> firstRight;
    engine::Ref<engine::Transform> lastLeft;
    engine::Ref<engine::Transform> lastRight;
};

// Common base of the robot movement models: tuning values, engine and dust effects, and a kinematic
// body that the model moves itself (it turns dynamic only while something touches it).
class RobotParameters : public TrackController {
public:
    // Template data (the template may replace the defaults).
    float HeightFromGround = 3;
    float VehicleRotationSpeed = 0;       // degrees per second
    float VehicleAutoRotationSpeed = 25;  // degrees per second, while the throttle is held
    float IdleEngineParticleSpeed = 0;
    float BusyEngineParticleSpeed = 0;
    std::vector<engine::Ref<engine::ParticleSystem>> LeftEngineEffect;
    std::vector<engine::Ref<engine::ParticleSystem>> RightEngineEffect;
    std::vector<engine::Ref<engine::ParticleSystem>> MiddleEngineEffect;
    std::vector<engine::Ref<engine::ParticleSystem>> DusttrailEffect;
    float AccelerationSpeed = 0;   // km/h per second
    float DeccelerationSpeed = 0;  // km/h per second
    float strafeSpeedAngle = 30;   // degrees per second
    float maxStrafeAngle = 20;     // degrees
    float strafeSpeed = 45;        // km/h
    engine::Ref<engine::Transform> COM;

    int numberActiveColliders = 0;
    // Alternates for work that a model does every second step.
    bool IsOddFrame = false;
    engine::Vector3 lastAverageNormal;
    float maxDeltaAngleAverageNormal = 20;
    bool IsDynamicHighMin = false;
    float AnalogRotateMultiplier = 50;
    engine::Ref<VehicleController> MyVehicleController;

    // Analog control makes the body follow the turret. The driven and rolling models replace this
    // step and leave FollowUp as the template has it.
    void Awake() override;
    void SetUp(VehicleController* tankController, int maxSpeed, int maxReverseSpeed, bool isAI) override;
    // 1000 is the stop value the turret code sends.
    void RotateLeft(float angle) override;
    void RotateRight(float angle) override;
    virtual void IncrementActiveColliders(const std::string& name);
    virtual void DecrementActiveColliders(const std::string& name);
    void ResetActiveColliders();

    void EnableDusttrailEffect();
    void DisableDusttrailEffect();
    void DisableEffectIfRobotDestroyed();

protected:
    // The shared plume rule: full throttle lights every engine, otherwise the engine on the outer
    // side of a turn.
    void UpdateEngineParticles(float throttle, float steer);
    // The owner's input step of the models that poll the controls every frame: once the match runs,
    // the player's throttle and steer (the steer mirrored when reversing) drive UpdateWheels.
    void DriveFromInput();
    // A body the model moves itself keeps no velocity of its own.
    static void ClearLeftoverVelocity(engine::Rigidbody* body);
    // Anything but terrain touching the vehicle's hull or clash collider stops the model; a body that
    // something woke is pushed off along the contact by the impulse (none with 0).
    void StopOnContacts(const engine::Collision& collision, const VehicleController* vehicle, engine::Rigidbody* body,
                        float pushImpulse);

private:
    void SetKinematic(bool value);
};

} // namespace zv
