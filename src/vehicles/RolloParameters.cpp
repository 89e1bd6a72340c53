/*
 * Moves a rolling robot one step at a time. UpdateWheels first settles throttle and steer, then
 * takes the ground normal, updates the speed, advances the body, turns it and hands over the
 * normal. Digital input yaws the body at a fixed rate, while analog input swings it towards a
 * heading that mostly depends on the camera. The height is worked out apart from this, in
 * GetDynamicHeight.
 */
#include "vehicles/RolloParameters.h"

#include "core/GameLayerUtils.h"
#include "core/GameObjectUtils.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/presentation/Camera.h"
#include "match/GameManager.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
// Measured from the raised start, so the ray reaches 98.5 below the body's position.
constexpr float ProbeLength = 100;
constexpr float CentreRise = 1.5f;
// A corner further above its ground than this is over an edge.
constexpr float MaxCornerDistance = 2.8f;
// The rolling body's own limit on a change of the ground normal, whatever the template holds.
constexpr float MaxNormalChangeDegrees = 10;

} // namespace

void RolloParameters::Update() {
    if (!isSetupReady || isAI) return;
    DriveFromInput();
}

void RolloParameters::OnCollisionEnter(const engine::Collision& collision) { HandleContacts(collision, false); }

void RolloParameters::UpdateWheels(float accel, float steer) {
    const float dt = engine::Time::DeltaTime();
    // Game over only clears the commands; the rest of the step still runs, so speed and ground
    // normal keep being updated.
    if (gameManager && gameManager->IsGameOver()) {
        accel = 0;
        steer = 0;
    }
    if (IsDigital() && steer == 0 && automaticSteer != 0) steer = automaticSteer;
    // Analog reverse mirrors the steer: throttle -0.5 with steer 0.4 goes on as -0.4.
    if (accel < 0 && !IsDigital()) steer = -steer;
    float a = accel;
    // Digital throttle is all or nothing, so 0.3 becomes 1; analog keeps its fraction.
    if (IsDigital()) {
        if (a > 0) a = 1;
        else if (a < 0) a = -1;
    }
    if (steer != 0 || a != 0) {
        IsStrafe = false;
        actualStrafe = 0;
    }
    UpdateEngineParticles(a, steer);
    if (a > 0) EnableDusttrailEffect();

    // The particles and dust above get the throttle as commanded; speed and turn below get the
    // climb-adjusted one.
    a = ClimbFactor(a);
    // Called before UpdateSpeed, so the wheel visuals show the speed left by the previous step.
    const engine::Vector3 n = UpdateWheelsPositionRotation(steer, a);
    const bool digital = IsDigital();
    UpdateSpeed(a, steer, digital, dt);

    engine::Transform& body = GetTransform();
    if (digital) {
        StepForward(_speed, dt);
        body.Rotate(engine::Vector3(0, steer * VehicleRotationSpeed * dt, 0));
    } else {
        // Has to be read before TurnAnalog changes the heading, as ApplyTurretHold needs the old
        // yaw.
        const float yawBefore = body.EulerAngles().y;
        StepForward(_speed, dt);
        TurnAnalog(steer, a, dt);
        ApplyTurretHold(yawBefore);
    }
    UpdateNormal(n.Normalized());
}

void RolloParameters::TurnAnalog(float steer, float a, float dt) {
    engine::Transform& body = GetTransform();
    const engine::Vector3 stick(steer, 0, a);
    if (AccelInUserControl()) {
        // A zero stick has no direction to look along, so the robot keeps its heading.
        if (stick == engine::Vector3::zero()) return;
        engine::Quaternion target;
        // The stick is read relative to the camera's yaw: steer 1 with throttle 1 aims 45 degrees
        // to its right.
        if (IsUserControl()) {
            target = engine::Quaternion::LookRotation(stick) * CameraYaw();
        } else {
            // Throttle alone rolls toward where the camera looks, or away from it.
            const engine::Camera* camera = GameObjectUtils::GetMainCamera();
            const engine::Vector3 forward = camera ? camera->GetTransform().Forward() : engine::Vector3::forward();
            const engine::Vector3 up = camera ? camera->GetTransform().Up() : engine::Vector3::up();
            target = engine::Quaternion::LookRotation(a < 0 ? -forward : forward, up);
        }
        body.SetRotation(
            engine::Quaternion::Slerp(body.Rotation(), target, AnalogTurnFraction(VehicleAutoRotationSpeed, dt)));
        return;
    }
    // No throttle: the stick's frame is the camera's, and an idle robot turns to the camera's heading.
    body.SetRotation(engine::Quaternion::Slerp(body.Rotation(), engine::Quaternion::LookRotation(stick) * CameraYaw(),
                                               AnalogTurnFraction(VehicleRotationSpeed, dt)));
}

engine::Vector3 RolloParameters::UpdateWheelsPositionRotation(float steer, float /*accel*/) {
    const engine::Transform& body = GetTransform();
    engine::Vector3 n = CornerNormal(body.Up(), MaxCornerDistance, GameLayerUtils::GetRaycastLayerMaskWithWreck());
    // Keeps the normal pointing upwards, whichever side the corners yielded.
    if (n.y < 0) n = -n;
    n = n.Normalized();
    maxDeltaAngleAverageNormal = MaxNormalChangeDegrees;
    n = LimitNormalChange(n);
    lastAverageNormal = n;
    // Despite their names, these two hold the speed and the steer, not revolutions.
    leftTrackRpm = _speed;
    rightTrackRpm = steer;
    UpdateWheelsVisualOnly(engine::Time::DeltaTime(), _speed, steer);
    return n;
}

engine::Vector3 RolloParameters::GetDynamicHeight() {
    const engine::Transform& body = GetTransform();
    const engine::Vector3 p = body.Position();
    engine::RaycastHit hit;
    float ground;
    // Starting 1.5 up the body's own axis lets the ray find ground slightly above the body's
    // position: a distance of 1.2 gives ground 0.3 above it, 2.0 gives 0.5 below.
    if (engine::Physics::Raycast(p + body.Up() * CentreRise, -body.Up(), hit, ProbeLength,
                                 GameLayerUtils::GetRaycastLayerMaskWithWreck()))
        ground = p.y - (hit.distance - CentreRise);
    else
        ground = FallbackGroundHeight(p);
    return engine::Vector3(0, VerticalStep(ground - p.y), 0);
}

} // namespace zv
