/*
 * Flies a hovering vehicle by writing its transform: UpdateWheels holds the height over the
 * ground, changes _speed, moves and turns the body, and writes actualStrafe as its roll. IsDigital
 * picks between two schemes: a throttle with reverse and direct yaw, or a stick whose direction
 * the body turns toward while it flies forward. The strafe methods change only actualStrafe. In
 * the digital scheme they run before the roll is written, in the other after it, so there the new
 * bank shows one call later.
 */
#include "vehicles/FlightParameters.h"

#include "core/GameLayerUtils.h"
#include "core/GameObjectUtils.h"
#include "core/MathUtils.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "engine/presentation/Camera.h"
#include "match/GameManager.h"
#include "profile/PropertiesManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
constexpr float KmhToUnitsPerSecond = 1000.0f / 3600.0f;
// The ray starts this far above the body, so it still finds ground that the body has sunk slightly
// into; the rise is taken off the measured distance again.
constexpr float GroundProbeRise = 2;
constexpr float GroundProbeLength = 100;


engine::Quaternion CameraYaw(engine::Camera* camera) {
    if (!camera) return engine::Quaternion::identity();
    const engine::Quaternion r = camera->GetTransform().Rotation();
    // Only the yaw part; deliberately not renormalised.
    return engine::Quaternion(0, r.y, 0, r.w);
}
} // namespace

void FlightParameters::Start() { _speed = 0; }

void FlightParameters::SetUp(VehicleController* tankCtrl, int maxSpeedKmh, int maxReverseSpeedKmh, bool ai) {
    RobotParameters::SetUp(tankCtrl, maxSpeedKmh, maxReverseSpeedKmh, ai);
    if (auto* rb = GetComponent<engine::Rigidbody>(); rb && COM) rb->SetCenterOfMass(COM->LocalPosition());
    if (tankCtrl && tankCtrl->lod0_tank) {
        tankCtrl->lod0_tank->SetActive(false);
        tankCtrl->lod0_tank->SetActive(true);
    }
}

void FlightParameters::Update() {
    if (!isSetupReady || isAI) return;
    DriveFromInput();
}

void FlightParameters::UpdateWheels(float accel, float steer) {
    // A destroyed flyer's wreck falls under gravity: its bot, and the network for a remote copy, still
    // feed the stopped model (0, 0) every step, and the height hold would keep lifting the wreck back
    // to its flying height while its fall gathered speed, until it left the hold's reach.
    if (IsStopped()) return;
    const float dt = engine::Time::DeltaTime();
    const bool digital = IsDigital();
    // Only the input is cleared: the flyer slows down and keeps its height after the match.
    if (gameManager && gameManager->IsGameOver()) {
        accel = 0;
        steer = 0;
    }
    // In the stick scheme pulling back mirrors the steer: accel -1 with steer 0.5 gives s = -0.5.
    float s = steer;
    if (accel < 0 && !digital) s = -s;

    if (digital) {
        if (accel > 0) {
            accel = 1;
        } else if (accel < 0) {
            accel = -1;
            EnableDusttrailEffect();
        }
    }
    if (s == 0 && accel == 0) {
        if (_speed != 0) EnableDusttrailEffect();
        else DisableDusttrailEffect();
    } else {
        EnableDusttrailEffect();
    }

    if (digital) {
        // The bank side follows the direction of travel, so reversing with the same steer leans
        // the other way.
        if (s > 0) {
            if (_speed > 0) LeftStrafe();
            else RightStrafe();
        } else if (s < 0) {
            if (_speed > 0) RightStrafe();
            else LeftStrafe();
        } else {
            ReturnStrafe();
        }
    }
    UpdateEngineParticles(accel, s);

    // Height hold: at most maxHeightDelta a frame, with the throttle cut while far off.
    engine::Transform& body = GetTransform();
    const engine::Vector3 position = body.Position();
    float height;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(position + engine::Vector3(0, GroundProbeRise, 0), engine::Vector3::down(), hit,
                                 GroundProbeLength, GameLayerUtils::GetRaycastLayerMaskWithWreck())) {
        height = hit.distance - GroundProbeRise;
    } else {
        engine::Terrain* terrain = engine::Terrain::ActiveTerrain();
        height = position.y - (terrain ? terrain->SampleHeight(position) : 0.0f);
    }
    float e = HeightFromGround - height;
    if (e > maxHeightDelta) {
        // The throttle must be scaled before e is cut. Wanted height 5, real height 3 and
        // maxHeightDelta 0.5 give e = 2, so accel 1 becomes 0.25 and the lift 0.5.
        accel = accel * maxHeightDelta / e;
        e = maxHeightDelta;
    } else if (e < -maxHeightDelta) {
        accel = accel * (-maxHeightDelta / e);
        e = -maxHeightDelta;
    }
    const engine::Vector3 lift(0, e, 0);

    // No pitch; the bank is the roll.
    body.SetEulerAngles(engine::Vector3(0, body.EulerAngles().y, actualStrafe));

    if (digital) {
        if (accel != 0) _speed = engine::Mathf::Clamp(_speed + accel * AccelerationSpeed * dt, -maxReverseSpeed, maxSpeed);
        else _speed = engine::Mathf::MoveTowards(_speed, 0, DeccelerationSpeed * dt * 0.5f);
    } else {
        // Deflection to any side speeds up, even backwards, because the body turns round instead
        // of reversing; accel 0.6 and steer 0.7 add to 1.3 and count as 1.
        const float c = engine::Mathf::Abs(accel) + engine::Mathf::Abs(steer);
        if (c != 0)
            _speed = engine::Mathf::Clamp(_speed + AccelerationSpeed * dt * engine::Mathf::Clamp(c, 0.0f, 1.0f), 0.0f,
                                          maxSpeed);
        else _speed = engine::Mathf::MoveTowards(_speed, 0, DeccelerationSpeed * dt * 0.5f);
    }

    if (LeftStrafing || RightStrafing) {
        // Holds still but keeps its height.
        body.SetPosition(body.Position() + lift);
        // Skips the forward step, the turn and the turret hold. The two flags are separate from
        // LeftStrafe and RightStrafe, which only bank.
        return;
    }
    // The pitch was cleared above, so Forward is level and the step cannot change the height. At
    // 72 km/h and 0.02 s it is 0.4 units.
    const engine::Vector3 forwardStep = body.Forward().Normalized() * (dt * _speed * KmhToUnitsPerSecond);
    if (digital) {
        body.SetPosition(body.Position() + forwardStep + lift);
        const float rotationSpeed = AccelInUserControl() ? VehicleAutoRotationSpeed : VehicleRotationSpeed;
        body.Rotate(engine::Vector3(0, s * rotationSpeed * dt, 0));
        return;
    }

    const float yawBefore = body.EulerAngles().y;
    body.SetPosition(body.Position() + forwardStep + lift);
    // Stays the present rotation when the stick is centred, so the bank test below sees no turn
    // and levels the body.
    engine::Quaternion target = body.Rotation();
    const engine::Vector3 stick(s, 0, accel);
    engine::Camera* camera = GameObjectUtils::GetMainCamera();
    if (stick != engine::Vector3::zero()) {
        float rotationSpeed;
        if (AccelInUserControl()) {
            if (IsUserControl()) {
                // The stick's heading is added to the camera's: pushed right (90 degrees) under a
                // camera at yaw 90, the body heads for 180.
                target = engine::Quaternion::LookRotation(stick) * CameraYaw(camera);
            } else if (camera) {
                // Here the view alone sets the heading and the amount of steer plays no part; a
                // pitch taken from the view is cleared by the next call.
                const engine::Transform& view = camera->GetTransform();
                target = engine::Quaternion::LookRotation(accel < 0 ? -view.Forward() : view.Forward(), view.Up());
            }
            rotationSpeed = VehicleAutoRotationSpeed;
        } else {
            target = engine::Quaternion::LookRotation(stick) * CameraYaw(camera);
            rotationSpeed = VehicleRotationSpeed;
        }
        body.SetRotation(engine::Quaternion::Slerp(body.Rotation(), target, dt * rotationSpeed / AnalogRotateMultiplier));
    }

    // Compares yaw in blocks of 10 degrees: 47 and 58 fall in blocks 4 and 5 and count as arrived,
    // 47 and 62 are two apart and still bank.
    const int a = engine::Mathf::TruncateToInt(body.EulerAngles().y / 10.0f);
    const int b = engine::Mathf::TruncateToInt(target.EulerAngles().y / 10.0f);
    if (_speed == 0 || MathUtils::Abs(a - b) <= 1) {
        ReturnStrafe();
    } else {
        const int direction = GetRotateDirection(body.Rotation(), target);
        if (direction == 1) LeftStrafe();
        else if (direction == -1) RightStrafe();
        else ReturnStrafe();
    }
    HoldTurret(yawBefore);
}

void FlightParameters::HoldTurret(float yawBefore) {
    if (!AccelInUserControl() && !IsUserControl()) return;
    if (!tankController) return;
    // Only a weapon whose two angle limits are both 0 is held; one with other limits turns with
    // the body.
    if (tankController->WeaponRotationAngleMin != 0 || tankController->WeaponRotationAngleMax != 0) return;
    if (!jointTurret) {
        VehicleController* mine = gameManager ? gameManager->GetMyTankController() : nullptr;
        if (mine) jointTurret = mine->GetJointTurret();
    }
    if (!jointTurret) return;
    // The turret keeps its world heading while the body turns under it.
    const float yawAfter = GetTransform().EulerAngles().y;
    const engine::Vector3 e = jointTurret->LocalEulerAngles();
    // A body yaw going from 90 to 93 takes a local turret yaw of 10 to 7.
    jointTurret->SetLocalEulerAngles(engine::Vector3(e.x, e.y - (yawAfter - yawBefore), e.z));
}

float FlightParameters::BankLimit() const {
    // Without a speed limit the flyer has no bank to grow into, rather than a division by zero.
    if (maxSpeed == 0) return 0;
    // A maxStrafeAngle of 30 at half of maxSpeed allows 15; the absolute value keeps the limit
    // positive in reverse.
    return MathUtils::Abs(maxStrafeAngle * _speed / maxSpeed);
}

void FlightParameters::LeftStrafe() {
    actualStrafe = engine::Mathf::Max(-BankLimit(), actualStrafe - strafeSpeedAngle * engine::Time::DeltaTime());
}

void FlightParameters::RightStrafe() {
    actualStrafe = engine::Mathf::Min(BankLimit(), actualStrafe + strafeSpeedAngle * engine::Time::DeltaTime());
}

void FlightParameters::ReturnStrafe() {
    actualStrafe = engine::Mathf::MoveTowards(actualStrafe, 0, strafeSpeedAngle * engine::Time::DeltaTime());
}

// Returns 1 when the shorter way is toward growing yaw and -1 for the other: from 350 to 10, right
// is 20 and left 340, so 1. Equal whole degrees and an exact half turn give 0, which UpdateWheels
// answers by levelling the bank.
int FlightParameters::GetRotateDirection(engine::Quaternion from, engine::Quaternion to) {
    const int f = engine::Mathf::TruncateToInt(from.EulerAngles().y);
    const int t = engine::Mathf::TruncateToInt(to.EulerAngles().y);
    int right = 0;
    int left = 0;
    if (f < t) {
        right = t - f;
        left = f + 360 - t;
    } else if (f > t) {
        right = 360 - f + t;
        left = f - t;
    } else {
        return 0;
    }
    if (right < left) return 1;
    if (left < right) return -1;
    return 0;
}

void FlightParameters::OnCollisionEnter(const engine::Collision& collision) { HandleContacts(collision, true); }

void FlightParameters::OnCollisionStay(const engine::Collision& collision) { HandleContacts(collision, false); }

void FlightParameters::HandleContacts(const engine::Collision& collision, bool started) {
    StopOnContacts(collision, tankController ? tankController.Get() : GetComponent<VehicleController>(),
                   GetComponent<engine::Rigidbody>(), started ? 100000.0f : 0.0f);
}

} // namespace zv
