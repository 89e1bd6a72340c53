/*
 * Moves a ground vehicle by writing its transform directly, with speeds kept in km/h. UpdateWheels
 * is the driving path: it settles the inputs, fades the throttle on a climb, updates _speed, steps
 * and turns the body, and last leans it toward the ground normal. MoveLeft and MoveRight are the
 * strafing path, which first turns the body a quarter and then drives along it. The two paths
 * share _speed, actualStrafe and IsStrafe: a strafe leaves its angle there, and the next drive
 * input in UpdateWheels clears it.
 */
#include "vehicles/TrackStrafeController.h"

#include "core/GameObjectUtils.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Terrain.h"
#include "engine/presentation/Camera.h"
#include "match/GameManager.h"
#include "profile/PropertiesManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
constexpr float KmhToUnitsPerSecond = 1000.0f / 3600.0f;

} // namespace

void TrackStrafeController::MoveLeft() {
    if (!tankController || !tankController->isMine) return;
    // Lets UpdateWheels hold the strafe pose while no drive input comes.
    IsStrafe = true;
    // RightStrafe turns counterclockwise and carries the vehicle to its left, so the crossed names
    // match.
    RightStrafe();
}

void TrackStrafeController::MoveRight() {
    if (!tankController || !tankController->isMine) return;
    IsStrafe = true;
    LeftStrafe();
}

void TrackStrafeController::StepForward(float speedKmh, float deltaTime) {
    engine::Transform& t = GetTransform();
    // 36 km/h is 10 units per second, so a 0.02 s frame moves 0.2 units. GetDynamicHeight is read
    // before SetPosition, so the height correction belongs to the spot the step starts from.
    t.SetPosition(t.Position() + t.Forward().Normalized() * (deltaTime * speedKmh * KmhToUnitsPerSecond) +
                  GetDynamicHeight());
}

void TrackStrafeController::UpdateWheels(float accel, float steer) {
    const float dt = engine::Time::DeltaTime();
    const bool digital = IsDigital();
    if (gameManager && gameManager->IsGameOver()) {
        accel = 0;
        steer = 0;
    }
    if (digital) {
        if (steer == 0 && automaticSteer != 0) steer = automaticSteer;
    } else if (accel < 0) {
        steer = -steer;
    }
    float t = (LeftStrafing || RightStrafing) ? 0.0f : accel;
    if (digital) {
        // ClimbFactor acts only on exactly 1 or -1, so a digital 0.3 is raised to 1 here and still
        // fades on a slope.
        if (t > 0) t = 1;
        else if (t < 0) t = -1;
    }
    if (steer != 0 || t != 0) {
        // Drive input ends the strafe; with the angle back at 0 the next one turns a full quarter
        // again.
        IsStrafe = false;
        actualStrafe = 0;
    } else if (IsStrafe) {
        // A finished strafe holds its pose until the next drive input.
        return;
    }

    UpdateEngineParticles(t, steer);
    if (t > 0) EnableDusttrailEffect();

    engine::Transform& body = GetTransform();
    t = ClimbFactor(t);
    const engine::Vector3 n = UpdateWheelsPositionRotation(steer, t);
    // Runs before StepForward, so the step already uses this frame's speed.
    UpdateSpeed(t, steer, digital, dt);

    if (digital) {
        StepForward(_speed, dt);
        body.Rotate(engine::Vector3(0, steer * VehicleRotationSpeed * dt, 0));
    } else {
        // Read before the heading changes, because ApplyTurretHold needs the yaw the body turned
        // in this frame.
        const float yawBefore = body.EulerAngles().y;
        StepForward(_speed, dt);
        // With both inputs at zero LookRotation would get a zero vector, which names no heading.
        if (steer != 0 || t != 0) ApplyCameraRelativeHeading(steer, t, dt);
        ApplyTurretHold(yawBefore);
    }

    UpdateNormal(n.Normalized());
}

float TrackStrafeController::ClimbFactor(float t) const {
    if (t != 1.0f && t != -1.0f) return t;
    const engine::Transform& body = GetTransform();
    const engine::Vector3 heading = t > 0 ? body.Forward() : -body.Forward();
    // The angle to straight down is 90 on the level, so the rest is the climb of the leading end.
    // With climbing at 45 a 30 degree rise gives a fade of 0.67 and a throttle of 0.33, or -0.33
    // in reverse. Downhill the fade is negative and the clamp keeps full throttle.
    const float rise = engine::Vector3::Angle(heading, engine::Vector3::down()) - 90.0f;
    // A template without a climbing angle stops the throttle on any rise.
    const float fade = climbing > 0 ? rise / climbing : (rise > 0 ? 1.0f : 0.0f);
    if (t > 0) return engine::Mathf::Clamp(1.0f - fade, 0.0f, 1.0f);
    return engine::Mathf::Clamp(fade - 1.0f, -1.0f, 0.0f);
}

float TrackStrafeController::AnalogTurnFraction(float rotationSpeed, float dt) const {
    // A template without the divisor turns at once.
    return AnalogRotateMultiplier > 0 ? dt * rotationSpeed / AnalogRotateMultiplier : 1.0f;
}

void TrackStrafeController::UpdateSpeed(float t, float steer, bool digital, float dt) {
    if (digital) {
        // The faded throttle scales the gain in speed, not the limit; once a climb has cut it to 0
        // the slowing branch below takes over.
        if (t != 0) _speed = engine::Mathf::Clamp(_speed + t * AccelerationSpeed * dt, -maxReverseSpeed, maxSpeed);
        else _speed = engine::Mathf::MoveTowards(_speed, 0, DeccelerationSpeed * dt);
        return;
    }
    // Under the analog type the vehicle turns toward the stick instead of reversing.
    const float c = engine::Mathf::Abs(t) + engine::Mathf::Abs(steer);
    // The two deflections count for at most 1 together, so 0.7 and 0.7 accelerate like a full
    // push. The lower limit of 0 also drops a negative _speed left by a strafe as soon as input
    // returns.
    if (c != 0)
        _speed =
            engine::Mathf::Clamp(_speed + AccelerationSpeed * dt * engine::Mathf::Clamp(c, 0.0f, 1.0f), 0.0f, maxSpeed);
    else _speed = engine::Mathf::MoveTowards(_speed, 0, DeccelerationSpeed * dt * 0.5f);
}

engine::Quaternion TrackStrafeController::CameraYaw() {
    if (engine::Camera* camera = GameObjectUtils::GetMainCamera()) {
        const engine::Quaternion r = camera->GetTransform().Rotation();
        // Only the yaw part; deliberately not renormalised.
        return engine::Quaternion(0, r.y, 0, r.w);
    }
    // Without a main camera the stick is read in world axes.
    return engine::Quaternion::identity();
}

void TrackStrafeController::ApplyCameraRelativeHeading(float steer, float throttle, float dt) {
    // Full right on the stick means 90 degrees right of the camera's view. Both factors turn about
    // the vertical axis only, so target has no pitch or roll, and UpdateNormal leans the body back
    // toward the ground afterwards.
    const engine::Quaternion target = engine::Quaternion::LookRotation(engine::Vector3(steer, 0, throttle)) * CameraYaw();
    engine::Transform& body = GetTransform();
    body.SetRotation(
        engine::Quaternion::Slerp(body.Rotation(), target, AnalogTurnFraction(VehicleRotationSpeed, dt)));
}

void TrackStrafeController::ApplyTurretHold(float yawBefore) {
    if (!AccelInUserControl() && !IsUserControl()) return;
    if (!tankController) return;
    if (tankController->WeaponRotationAngleMin != 0 || tankController->WeaponRotationAngleMax != 0) return;
    if (!jointTurret) {
        GameManager* gm = gameManager ? gameManager.Get() : nullptr;
        VehicleController* mine = gm ? gm->GetMyTankController() : nullptr;
        if (mine) jointTurret = mine->GetJointTurret();
    }
    if (!jointTurret) return;
    // The turret keeps its world heading while the body turns under it.
    const float yawAfter = GetTransform().EulerAngles().y;
    engine::Vector3 e = jointTurret->LocalEulerAngles();
    // A body yaw going from 10 to 15 takes 5 off the local yaw. Passing from 359 to 1 adds 358,
    // which is the same angle as taking off 2.
    jointTurret->SetLocalEulerAngles(engine::Vector3(e.x, e.y - (yawAfter - yawBefore), e.z));
}

void TrackStrafeController::LeftStrafe() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform& body = GetTransform();
    engine::Vector3 n;
    // actualStrafe is signed and shared with RightStrafe. Inside the quarter turn the body rotates
    // on the spot; at 100 degrees per second a 0.02 s frame adds 2, so 89 becomes 91 and the next
    // call begins to drive.
    if (-90.0f < actualStrafe && actualStrafe < 90.0f) {
        _speed = 0;
        body.Rotate(engine::Vector3(0, strafeSpeedAngle * dt, 0));
        actualStrafe += strafeSpeedAngle * dt;
        n = UpdateWheelsPositionRotation(-1, 0);
    } else if (actualStrafe >= 90.0f) {
        StepForward(strafeSpeed, dt);
        _speed = strafeSpeed;
        n = UpdateWheelsPositionRotation(0, 0);
    } else {
        // The body is still turned the other way by an opposite strafe, so it reaches this side by
        // driving backwards instead of turning through 180 degrees.
        StepForward(-strafeSpeed, dt);
        _speed = -strafeSpeed;
        n = UpdateWheelsPositionRotation(0, 0);
    }
    UpdateNormal(n);
}

void TrackStrafeController::RightStrafe() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform& body = GetTransform();
    engine::Vector3 n;
    if (-90.0f < actualStrafe && actualStrafe < 90.0f) {
        _speed = 0;
        body.Rotate(engine::Vector3(0, -strafeSpeedAngle * dt, 0));
        actualStrafe -= strafeSpeedAngle * dt;
        n = UpdateWheelsPositionRotation(1, 0);
    } else if (actualStrafe >= 90.0f) {
        StepForward(-strafeSpeed, dt);
        _speed = -strafeSpeed;
        n = UpdateWheelsPositionRotation(0, 0);
    } else {
        // At -90 the nose points to the original left, so forward is the way to go.
        StepForward(strafeSpeed, dt);
        _speed = strafeSpeed;
        n = UpdateWheelsPositionRotation(0, 0);
    }
    UpdateNormal(n);
}

engine::Vector3 TrackStrafeController::UpdateWheelsPositionRotation(float /*steer*/, float /*accel*/) {
    return engine::Vector3::up();
}

// Without ground probes of its own the plain model keeps its height on level ground; over a
// terrain it rests on the terrain's surface, or it would drive into a rise and end inside the
// ground where nothing sees or hits it (and hover over a dip).
engine::Vector3 TrackStrafeController::GetDynamicHeight() {
    // GetTerrainHeight answers 0 without a terrain, which would pull the body to height 0, hence
    // the separate test.
    if (!engine::Terrain::ActiveTerrain()) return engine::Vector3::zero();
    const engine::Vector3 p = GetTransform().Position();
    // A difference, because StepForward adds it to the position: ground at 12 under a body at 10
    // gives +2.
    return engine::Vector3(0, GetTerrainHeight(p) - p.y, 0);
}

void TrackStrafeController::UpdateNormal(engine::Vector3 averageNormal) {
    engine::Transform& body = GetTransform();
    const engine::Vector3 up = body.Up();
    const float a = engine::Vector3::Angle(averageNormal, up);
    const engine::Quaternion target = engine::Quaternion::FromToRotation(up, averageNormal.Normalized()) * body.Rotation();
    // A template without the divisor aligns at once.
    const float maxTurn = verticalCompensationTime > 0 ? a * engine::Time::DeltaTime() / verticalCompensationTime : a;
    // maxTurn shrinks with the angle left, so the body eases in: 20 degrees off with the divisor
    // at 50 gives 0.4 degrees per second, or 0.008 in a 0.02 s frame.
    body.SetRotation(engine::Quaternion::RotateTowards(body.Rotation(), target, maxTurn));
}

float TrackStrafeController::GetTerrainHeight(engine::Vector3 position) const {
    engine::Terrain* terrain = engine::Terrain::ActiveTerrain();
    return terrain ? terrain->SampleHeight(position) : 0.0f;
}

} // namespace zv
