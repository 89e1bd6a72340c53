/*
 * Drives a vehicle on wheel colliders that it builds at run time. Start has SetUpWheels create one
 * per wheel joint, and FixedUpdate and UpdateWheels do nothing unless that succeeded. FixedUpdate
 * picks the inputs; UpdateWheels moves the visible wheels and tracks from the colliders' rpm,
 * derives motor speed and power, and then sets torque, brake and steering. Ground contact noted
 * while placing the lower wheels decides the torque given later in the same step.
 */
#include "vehicles/PlayerWheelsController.h"

#include <cmath>
#include <memory>

#include "core/MathUtils.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "match/GameManager.h"
#include "match_hud/JoyManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
constexpr float TwoPi = 6.2831855f;
constexpr float MotorRpmCap = 6500;
// The share of the drive a wheel in the air still gets.
constexpr float AirTorqueShare = 0.1f;
constexpr float SteerSnap = 0.1f;
} // namespace

// Converts m/s to km/h, so 10 becomes 36. The whole velocity counts, falling and sliding included.
float PlayerWheelsController::CurrentSpeed() const {
    return body_ ? body_->Velocity().Magnitude() * 3.6f : 0.0f;
}

void PlayerWheelsController::Awake() { body_ = GetComponent<engine::Rigidbody>(); }

void PlayerWheelsController::Start() {
    if (!body_) body_ = GetComponent<engine::Rigidbody>();
    setUpDone_ = SetUpWheels();
}

// Works in three passes: list the wheels from the axles, create a collider at each joint, then
// tune suspension, radius and mass. The body is kinematic meanwhile, so it cannot drop or be
// pushed while its wheels are incomplete. Returns true only when every listed wheel has a joint.
bool PlayerWheelsController::SetUpWheels() {
    if (body_) body_->SetIsKinematic(true);
    // Metres per second for each rpm: a radius of 0.5 gives about 0.0524, so 60 rpm is about 3.14
    // m/s.
    rpmtodist = wheelRadius * TwoPi / 60.0f;
    wheels.clear();
    wheels.reserve(VehicleAxles.size() * 2);
    for (CarAxle& axle : VehicleAxles) {
        float steer = 0;
        if (axle.IsRotateY || axle.IsReverseRotateY) {
            // The reversed sense carries over to the axles after this one.
            if (axle.IsReverseRotateY) {
                // The flip changes the member itself: starting from 30, a plain, a reversed, a
                // plain and a reversed turning axle get 30, -30, -30 and 30.
                maxSteerAngle = -maxSteerAngle;
                // One reversed axle is enough to switch UpdateWheels from steering by torque
                // differences to steering by wheel angle, for the whole vehicle.
                IsRotateAxles = true;
            }
            steer = maxSteerAngle;
        }
        for (SideEnum side : {SideEnum::left, SideEnum::right}) {
            WheelData wheel;
            const bool left = side == SideEnum::left;
            wheel.transform = left ? axle.leftWheelJoint : axle.rightWheelJoint;
            wheel.bone = left ? axle.leftBone : axle.rightBone;
            wheel.maxSteer = steer;
            wheel.wheeltype = axle.IsMotor;
            wheel.side = side;
            wheel.IsUpper = axle.IsUpper;
            wheels.push_back(wheel);
        }
    }
    for (WheelData& wheel : wheels) {
        if (!wheel.transform) {
            // A template fault: the vehicle stays kinematic with the colliders made so far.
            engine::Log::Error("wheel not connected to script!");
            return false;
        }
        engine::SceneObject& go = engine::SceneObject::Create("WheelCollider");
        go.GetTransform().SetParent(&GetTransform(), false);
        // The world position is set after parenting, so the local position read into startPos
        // below is the joint's place in the vehicle's own space.
        go.GetTransform().SetPosition(wheel.transform->Position());
        go.SetLayer(GetGameObject().Layer());
        engine::WheelCollider* col = &go.AddComponent<engine::WheelCollider>();
        col->SetMotorTorque(0);
        engine::WheelFrictionCurve fwd = col->ForwardFriction();
        fwd.stiffness = fwdStiffness;
        col->SetForwardFriction(fwd);
        engine::WheelFrictionCurve side = col->SidewaysFriction();
        side.stiffness = swyStiffness;
        col->SetSidewaysFriction(side);
        wheel.go = &go;
        wheel.col = col;
        wheel.startPos = go.GetTransform().LocalPosition();
    }
    for (WheelData& wheel : wheels) {
        engine::WheelCollider* col = wheel.col.Get();
        col->SetSuspensionDistance(suspensionDistance);
        engine::JointSpring spring = col->SuspensionSpring();
        spring.spring = springs;
        spring.damper = dampers;
        col->SetSuspensionSpring(spring);
        col->SetRadius(wheelRadius);
        col->SetMass(wheelWeight);
    }
    if (body_) {
        // COM's position is relative to its parent, so it fits the body's space when COM sits
        // directly under the vehicle. Without COM the body keeps the centre it has.
        if (COM) body_->SetCenterOfMass(COM->LocalPosition());
        body_->SetIsKinematic(false);
    }
    return true;
}

void PlayerWheelsController::FixedUpdate() {
    if (!isSetupReady || !setUpDone_) return;
    if (isAI) {
        // The bot's driver gives the inputs.
        KeepBotBodyDynamic();
        return;
    }
    if (IsStopped()) {
        UpdateWheels(0, 0);
        return;
    }
    VehicleController* vehicle = tankController.Get();
    if (!vehicle || !vehicle->isMine || !joyManager) return;
    if (vehicle->IsDestroyed()) {
        if (dusttrail) dusttrail->emission.enabled = false;
        return;
    }
    _steerG = joyManager->Steer();
    _accelG = joyManager->Accel();
    UpdateWheels(_accelG, _steerG);
}

// Rolls the visible wheel by its collider's rpm, sets it on the ground and records floorcontact,
// which UpdateWheels reads when it hands out torque.
void PlayerWheelsController::PlaceLowerWheel(WheelData& wheel, float rpm, float dt) {
    engine::Transform* visible = wheel.transform.Get();
    engine::WheelCollider* col = wheel.col.Get();
    // 100 rpm is 600 degrees a second, or 12 in a step of 0.02 s. The remainder keeps the angle
    // from growing and losing precision.
    wheel.rotation = std::fmod(wheel.rotation + dt * rpm * 360.0f / 60.0f, 360.0f);
    visible->SetLocalEulerAngles({wheel.rotation, col->SteerAngle(), 0});
    engine::Vector3 p = visible->LocalPosition();
    engine::WheelHit hit;
    if (col->GetGroundHit(hit)) {
        wheel.floorcontact = true;
        // The height of the wheel's centre over the contact point, along the vehicle's up, less
        // the radius is the gap to close: 0.55 with a radius of 0.5 lowers the wheel by 0.05, and
        // 0.45 raises it by as much.
        p.y -= engine::Vector3::Dot(visible->Position() - hit.point, GetTransform().Up()) - col->Radius();
    } else {
        wheel.floorcontact = false;
        // In the air the wheel hangs a full suspension length below its starting height.
        p.y = wheel.startPos.y - suspensionDistance;
    }
    visible->SetLocalPosition(p);
    if (wheel.bone) wheel.bone->SetLocalPosition(p);
}

void PlayerWheelsController::ScrollTrack(engine::SceneObject* track, engine::Vector2& offset, float rpm, float dt) {
    if (!track) return;
    // At 30 rpm and a trackTextureSpeed of 2 the offset moves by 1 a second. The remainder keeps
    // it between -1 and 1.
    offset.y = std::fmod(offset.y + rpm * dt * trackTextureSpeed / 60.0f, 1.0f);
    // The offset builds on its last value, so a non-finite one would never recover by itself.
    if (!std::isfinite(offset.y)) offset.y = 0;
    engine::Renderer* renderer = track->GetComponent<engine::Renderer>();
    std::shared_ptr<engine::Material> material = renderer ? renderer->Material() : nullptr;
    if (!material) return;
    if (material->HasProperty("_MainTex")) material->SetTextureOffset("_MainTex", offset);
    if (material->HasProperty("_BumpMap")) material->SetTextureOffset("_BumpMap", offset);
}

void PlayerWheelsController::UpdateWheels(float accel, float steer) {
    if (!setUpDone_) return;
    const float dt = engine::Time::FixedDeltaTime();
    GameManager* gm = gameManager ? gameManager.Get() : (GameManager::IsReady() ? GameManager::Instance() : nullptr);
    // Zeroed inputs also make noInput true below, so the end of the game brakes the vehicle.
    if (gm && gm->IsGameOver()) {
        accel = 0;
        steer = 0;
    }
    const bool noInput = accel == 0 && steer == 0;

    float total = 0, leftSum = 0, rightSum = 0;
    int count = 0;
    for (WheelData& wheel : wheels) {
        engine::WheelCollider* col = wheel.col.Get();
        if (!col) continue;
        const float rpm = col->Rpm();
        if (wheel.wheeltype) {
            total += rpm;
            (wheel.side == SideEnum::left ? leftSum : rightSum) += rpm;
            ++count;
        }
        if (!wheel.IsUpper && wheel.transform) PlaceLowerWheel(wheel, rpm, dt);
    }
    const float n = static_cast<float>(VehicleAxles.size() * 2);
    const float leftRpm = n > 0 ? leftSum / n : 0.0f;
    const float rightRpm = n > 0 ? rightSum / n : 0.0f;
    // Needs its own pass, because the side sums are complete only after the first loop. Upper
    // wheels turn with their side's figure, not with their own collider's rpm.
    for (WheelData& wheel : wheels) {
        if (!wheel.IsUpper || !wheel.transform) continue;
        const float sideRpm = wheel.side == SideEnum::left ? leftRpm : rightRpm;
        wheel.rotation = std::fmod(wheel.rotation + dt * sideRpm * 360.0f / 60.0f, 360.0f);
        wheel.transform->SetLocalEulerAngles({wheel.rotation, 0, 0});
    }
    ScrollTrack(leftTrack.Get(), leftTrackTextureOffset, leftRpm, dt);
    ScrollTrack(rightTrack.Get(), rightTrackTextureOffset, rightRpm, dt);

    // With one driven wheel the total already is the average, and with none it is 0.
    const float avg = count >= 2 ? total / static_cast<float>(count) : total;
    totaldist += dt * avg * rpmtodist;
    // Follows the wheels' rpm, whatever its sign, at a limited rate: from 1000, with
    // maxRPMIncrease at 2000 and a step of 0.02 s, it reaches at most 1040.
    motorRPM = engine::Mathf::Clamp(std::fabs(avg), motorRPM - dt * maxRPMDecrease, motorRPM + dt * maxRPMIncrease);
    if (motorRPM > MotorRpmCap) motorRPM = MotorRpmCap;
    const float power = CalcPower(motorRPM);

    const bool atMax = CurrentSpeed() >= MaxSpeed();
    // Without driven wheels there is nothing to share the drive among.
    const float drive = count > 0 ? accel * power / static_cast<float>(count) : 0.0f;
    const float throttle = atMax ? 0.0f : std::fabs(accel);
    // The input counts twice, once signed and once by size, so half input gives a quarter of the
    // torque. With accel -0.5, power 400 and 4 driven wheels, drive is -50 and the torque -25. At
    // top speed it is 0.
    const float wheelTorque = drive * throttle;
    const float airTorque = wheelTorque * AirTorqueShare;
    const float skidTorque = count > 0 ? torque / static_cast<float>(count) : 0.0f;

    for (WheelData& wheel : wheels) {
        engine::WheelCollider* col = wheel.col.Get();
        if (!col) continue;
        if (wheel.wheeltype) {
            if (!IsRotateAxles) {
                // Steering adds torque on one side and takes it from the other: with steer 1,
                // wheelTorque 25 and skidTorque 30, the left wheels get 55 and the right ones -5.
                // Driving backward swaps the sides.
                steerCoef = wheel.side == SideEnum::left ? steer : -steer;
                if (drive < 0) steerCoef = -steerCoef;
                // At the limit only the part that slows the travel remains.
                if (atMax && ((drive > 0 && steerCoef > 0) || (drive < 0 && steerCoef < 0))) steerCoef = 0;
                // _speed still holds the value from the end of the last step; turning from a
                // complete standstill gets twice the torque.
                if (_speed == 0) steerCoef *= 2;
                col->SetMotorTorque(wheel.floorcontact ? wheelTorque + skidTorque * steerCoef : airTorque);
            } else {
                col->SetMotorTorque(wheel.floorcontact ? wheelTorque : airTorque);
            }
        }
        // The brake is all or nothing and reaches undriven wheels too: full without input,
        // released by the slightest input.
        col->SetBrakeTorque(noInput ? brakeTorque : 0.0f);
        if (IsRotateAxles) {
            const float angle = col->SteerAngle();
            if (steer != 0) {
                // Only the sign of steer counts here, so a small input also heads for the full
                // angle. A negative maxSteer turns a reversed axle the opposite way.
                const float target = steer > 0 ? wheel.maxSteer : -wheel.maxSteer;
                col->SetSteerAngle(MathUtils::Lerp(angle, target, dt * CarSteerSpeed, SteerSnap));
            } else if (throttle != 0) {
                // The wheels straighten only under throttle: with no accel, or at top speed, where
                // throttle is 0, they keep their angle.
                col->SetSteerAngle(MathUtils::Lerp(angle, 0, dt * wheelReturn, SteerSnap));
            }
        }
    }
    // Applied after the power was computed, so idleRPM only sets the lowest value from which the
    // next step's rate limits start.
    motorRPM = std::fmax(motorRPM, idleRPM);
    _speed = CurrentSpeed();
}

// The wheel list stays filled, so a later UpdateWheels still visits the disabled colliders.
void PlayerWheelsController::DisableWheelColliders() {
    for (WheelData& wheel : wheels)
        if (wheel.col) wheel.col->SetEnabled(false);
}

} // namespace zv
