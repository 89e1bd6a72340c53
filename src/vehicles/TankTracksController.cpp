/*
 * Drives a vehicle through wheel colliders and keeps its visible wheels, bones and tracks in step
 * with them. Awake has to run first: it builds the per-side wheel lists that the other steps walk.
 * In a physics step each side averages its wheel rpm, poses its meshes, then sets torque, brake
 * and grip on its colliders and hands back its turning shares. Both sides' shares add up to one
 * yaw torque on the body, while a car turns its front colliders instead. The visual-only update
 * uses the same posing code with rpm given by the caller and applies no forces.
 */
#include "vehicles/TankTracksController.h"

#include <cmath>
#include <memory>

#include "core/MathUtils.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Renderer.h"
#include "vehicles/PlayerFirstWheelController.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
constexpr float TwoPi = 6.2831855f;
// Longer physics steps would overshoot the turn; the yaw torque shrinks with them.
constexpr float ReferenceStep = 0.02f;
constexpr float LongStepDivisor = 1.333f;
constexpr float EdgeJumpingFactor = 2.2f;
constexpr float OverMaxSpeedBrakeFactor = 1.5f;
constexpr float HighSpeedSteerFactor = 0.7f;
constexpr float SteerSnap = 0.1f;

// Gives a reference, so callers can change the component that an axis index picks. Any index other
// than 0 and 1 means z.
float& At(engine::Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float& At(engine::Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
// Expects 0 to 360 and makes the angle signed: 350 becomes -10.
float Fold180(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
} // namespace

// Metres per second times 3.6, so 10 m/s reads as 36. Without a body the speed is 0.
float TankTracksController::CurrentSpeed() const {
    return rigidbody ? rigidbody->Velocity().Magnitude() * 3.6f : 0.0f;
}

// The order matters: the template collider and the forward friction must be settled before
// BuildRoadWheel copies them, and the car's front wheels can be taken only from filled lists.
void TankTracksController::Awake() {
    IsStopped(false);
    transform = &GetTransform();
    tag = Tag();
    rigidbody = GetComponent<engine::Rigidbody>();
    firstWheels_ = GetComponent<PlayerFirstWheelController>();
    const float step = engine::Time::FixedDeltaTime();
    // A step of 0.03 s gives 0.02 / (0.03 * 1.333), about 0.5, so the yaw torque is halved. At
    // 0.02 s or less the factor is left alone.
    if (step > ReferenceStep) physicsSpeedFactor = ReferenceStep / (step * LongStepDivisor);
    colliderFromPrefab = wheelCollider ? wheelCollider->GetComponent<engine::WheelCollider>() : nullptr;
    // The same factor goes to drive and brake: TrackStep multiplies the drive input by
    // accelMultiplicator, and MotorForce multiplies the brake torque by Brake().
    if (trySolveEdgeJumping) {
        accelMultiplicator = EdgeJumpingFactor;
        Brake(EdgeJumpingFactor);
        // A fixed, very stiff forward grip keeps the wheels from climbing over edges.
        fwdFriction = engine::WheelFrictionCurve{2.5f, 10000, 3, 9000, 1};
    }
    // Both sides count together, because each wheel contributes one part in wheelsCount of the
    // turning force. With five wheels a side that is a tenth each.
    wheelsCount = static_cast<int>(leftTrackWheels.size() + rightTrackWheels.size());
    leftTrackWheelData.clear();
    rightTrackWheelData.clear();
    // Wheels and bones pair up by index. A wheel past the end of the bone list simply gets no
    // bone.
    for (size_t i = 0; i < leftTrackWheels.size(); ++i)
        BuildRoadWheel(leftTrackWheels[i].Get(), i < leftTrackBones.size() ? leftTrackBones[i].Get() : nullptr,
                       leftTrackWheelData);
    for (size_t i = 0; i < rightTrackWheels.size(); ++i)
        BuildRoadWheel(rightTrackWheels[i].Get(), i < rightTrackBones.size() ? rightTrackBones[i].Get() : nullptr,
                       rightTrackWheelData);
    auto uppers = [](const std::vector<engine::Ref<engine::Transform>>& from, std::vector<WheelData>& to) {
        to.clear();
        for (const auto& roller : from)
            if (roller) to.push_back({roller, roller->LocalPosition(), roller->LocalEulerAngles()});
    };
    uppers(leftTrackUpperWheels, leftTrackUpperWD);
    uppers(rightTrackUpperWheels, rightTrackUpperWD);
    engine::Vector3 p = GetTransform().Position();
    GetTransform().SetPosition({p.x, p.y, p.z + 0.01f});
    // The front wheels must come first in each side's list. These are copies of the entries, but
    // they refer to the same collider objects, so steering them also steers the colliders in the
    // lists.
    if (IsCar && !leftTrackWheelData.empty() && !rightTrackWheelData.empty()) {
        carLeftWheel = leftTrackWheelData.front();
        carRightWheel = rightTrackWheelData.front();
    }
    // The axis choices become component indices here. Changing an axis setting later does not by
    // itself move the index that the posing code uses.
    WheelsAxisSettings& axes = wheelsAndBonesAxisSettings;
    axes.WheelRotationAxisPointer = WheelsAxisSettings::SwitchAxis(axes.wheelsRotationAxis);
    axes.wheelsPositionAxisPointer = WheelsAxisSettings::SwitchAxis(axes.wheelsPositionAxis);
    axes.bonesPositionAxisPointer = WheelsAxisSettings::SwitchAxis(axes.bonesPositionAxis);
    trackTextireAnimationSettings.trackTextureAxisPointer =
        trackTextireAnimationSettings.trackTextureDirection == TexAxis::Y ? 1 : 0;
}

// The collider gets an object of its own under the vehicle, not under the wheel mesh, so spinning
// and shifting the mesh does not move the collider. An empty wheel reference adds no entry.
void TankTracksController::BuildRoadWheel(engine::Transform* wheel, engine::Transform* bone,
                                          std::vector<WheelDataExt>& side) {
    if (!wheel) return;
    const std::string prefix = wheelCollider ? wheelCollider->Name() : std::string("WheelCollider");
    engine::SceneObject& go = engine::SceneObject::Create(prefix + "." + wheel->GetGameObject().Name());
    if (wheelCollider) {
        go.SetLayer(wheelCollider->Layer());
        go.SetTag(wheelCollider->Tag());
    }
    go.GetTransform().SetParent(&GetTransform(), false);
    go.GetTransform().SetPosition(wheel->Position());
    // The quaternion's y read as degrees is at most one degree: the collider faces along the vehicle.
    go.GetTransform().SetLocalEulerAngles({0, wheel->LocalRotation().y, 0});
    engine::WheelCollider& col = go.AddComponent<engine::WheelCollider>();
    if (colliderFromPrefab) {
        const engine::WheelCollider& from = *colliderFromPrefab;
        col.SetMass(from.Mass());
        col.SetCenter(from.Center());
        col.SetRadius(from.Radius());
        col.SetSuspensionDistance(from.SuspensionDistance());
        col.SetSuspensionSpring(from.SuspensionSpring());
        col.SetSidewaysFriction(from.SidewaysFriction());
    }
    // Forward grip comes from this controller and not from the template, which is how the stiff
    // curve set in Awake reaches the colliders.
    col.SetForwardFriction(fwdFriction);
    WheelDataExt data;
    data.wheelTransform = wheel;
    // The pose at creation is the rest position that Place returns to when the wheel has no ground
    // contact.
    data.wheelStartPos = wheel->LocalPosition();
    data.wheelRotationAngles = wheel->LocalEulerAngles();
    data.boneTransform = bone;
    data.col = &col;
    data.colTransform = &go.GetTransform();
    if (bone) data.boneStartPos = bone->LocalPosition();
    side.push_back(data);
}

// Needs the body that Awake looks up. COM counts only with autoCOM off, and its position is read
// relative to its own parent.
void TankTracksController::SetUp(VehicleController* tankCtrl, int maxSpeedKmh, int maxReverseSpeedKmh, bool ai) {
    TrackController::SetUp(tankCtrl, maxSpeedKmh, maxReverseSpeedKmh, ai);
    if (!autoCOM && rigidbody && COM) rigidbody->SetCenterOfMass(COM->LocalPosition());
}

// One touching wheel is enough for the whole side. A side without wheels counts as off the ground,
// which also rules out the yaw torque.
bool TankTracksController::AnyGrounded(const std::vector<WheelDataExt>& wheels) {
    for (const WheelDataExt& w : wheels)
        if (w.col && w.col->IsGrounded()) return true;
    return false;
}

// Wheels in the air may spin freely and would distort the mean. With two grounded wheels at 60 rpm
// and a free one at 300 the result is 60, not 140.
float TankTracksController::CalculateSmoothRpm(const std::vector<WheelDataExt>& wheels) {
    float grounded = 0, all = 0;
    int groundedCount = 0, count = 0;
    for (const WheelDataExt& w : wheels) {
        if (!w.col) continue;
        const float rpm = w.col->Rpm();
        all += rpm;
        ++count;
        if (w.col->IsGrounded()) {
            grounded += rpm;
            ++groundedCount;
        }
    }
    if (groundedCount > 0) return grounded / static_cast<float>(groundedCount);
    return count > 0 ? all / static_cast<float>(count) : 0.0f;
}

// The curve expects a speed without sign; the direction comes from `accel`. With the default
// curve, 40 km/h and an input of 2.2 give 375 * 2.2 = 825.
float TankTracksController::ResolveMotorTorqueByAccel(float wheelSpeed, float accel) const {
    return accelerationConfiguration.acceleration.Evaluate(wheelSpeed) * accel;
}

float TankTracksController::ResolveMotorTorqueBySteer(float wheelSpeed, float steer) const {
    return accelerationConfiguration.acceleration.Evaluate(wheelSpeed) * steer;
}

// Circumference times turns per hour, in kilometres: radius 0.5 at 100 rpm is about 18.8 km/h. The
// sign of the rpm is kept.
float TankTracksController::RPMtoKMPH(float radius, float rpm) { return radius * TwoPi * rpm * 60.0f / 1000.0f; }

// Tries whole km/h upward and returns the last one before the torque runs out. The default curve
// reaches zero at 80, so the answer is 79; a curve still positive at 199 gives 200.
int TankTracksController::ResolveMaxSpeedByAccelerationCurve() const {
    for (int kmh = 1; kmh < 200; ++kmh)
        if (accelerationConfiguration.acceleration.Evaluate(static_cast<float>(kmh)) <= 0) return kmh - 1;
    return 200;
}

// MotorForce relies on the sign: negative means nose up. Raw Euler angles may run to 360, so a
// slight climb at 350 has to become -10 or it would pass for a steep slope.
float TankTracksController::Pitch() const {
    if (tankController) return tankController->LocClampedAngleX();
    const engine::Vector3 e = rigidbody ? rigidbody->Rotation().EulerAngles() : GetTransform().EulerAngles();
    return MathUtils::ClampAngleWithin180(e.x);
}

engine::Vector3 TankTracksController::Place(engine::Transform& object, engine::WheelCollider* col,
                                            engine::Vector3 start, bool isWheel) const {
    const WheelsAxisSettings& axes = wheelsAndBonesAxisSettings;
    const int wheelAxis = axes.wheelsPositionAxisPointer;
    const int boneAxis = axes.bonesPositionAxisPointer;
    engine::Vector3 p = object.LocalPosition();
    engine::WheelHit hit;
    // The dot product is the object's height above the contact point along the vehicle's up
    // direction. Taking it away puts the object on the ground, and the offset lifts it again. A
    // wheel 0.5 above the contact with an offset of 0.4 moves down by 0.1, and then stays there.
    if (col && col->GetGroundHit(hit)) {
        At(p, wheelAxis) -= engine::Vector3::Dot(object.Position() - hit.point, GetTransform().Up());
        if (isWheel) At(p, wheelAxis) += wheelsOffset;
        else At(p, boneAxis) += bonesOffset;
    } else if (isWheel) {
        // Measured from the rest position, not the current one, so a wheel in the air hangs at a
        // fixed height instead of sinking further with each call.
        At(p, wheelAxis) = At(start, wheelAxis) - noGroundedColOffset;
    } else {
        At(p, boneAxis) = At(start, boneAxis) - noGroundedColOffset;
    }
    if (isWheel && axes.inverseWheelsPosition) At(p, wheelAxis) = -At(p, wheelAxis);
    if (!isWheel && axes.inverseBonesPosition) At(p, boneAxis) = -At(p, boneAxis);
    return p;
}

void TankTracksController::SpinAndPlace(std::vector<WheelDataExt>& side, std::vector<WheelData>& upper,
                                        engine::SceneObject* track, engine::Vector2& offset, float rpm,
                                        float deltaTime, bool withCarAngle) {
    const WheelsAxisSettings& axes = wheelsAndBonesAxisSettings;
    const int rotationAxis = axes.WheelRotationAxisPointer;
    // Degrees for this time slice: 60 rpm over 0.02 s is 7.2.
    float spin = deltaTime * rpm * 360.0f / 60.0f;
    if (axes.inverseWheelsRotation) spin = -spin;
    // The spin is added to stored angles, so one NaN or infinity would spoil them for good.
    if (!std::isfinite(spin)) spin = 0;
    for (WheelDataExt& w : side) {
        engine::Transform* wheel = w.wheelTransform.Get();
        if (!wheel) continue;
        wheel->SetLocalPosition(Place(*wheel, w.col.Get(), w.wheelStartPos, true));
        if (w.boneTransform) w.boneTransform->SetLocalPosition(Place(*w.boneTransform, w.col.Get(), w.boneStartPos, false));
        // The angle accumulates in the stored copy. Euler angles read back from a transform can
        // come out as a different but equivalent triple, which would break the count on one axis.
        float& angle = At(w.wheelRotationAngles, rotationAxis);
        angle = std::fmod(angle + spin, 360.0f);
        // The steering yaw goes on a copy. Added to the stored angles, it would pile up with each
        // step.
        engine::Vector3 e = w.wheelRotationAngles;
        if (withCarAngle && IsCar && (w.col.Get() == carLeftWheel.col.Get() || w.col.Get() == carRightWheel.col.Get()))
            e.y += carWheelsRotY;
        wheel->SetLocalEulerAngles(e);
    }
    if (!IsCar && track) {
        const TrackTextureDirectionSettings& tex = trackTextireAnimationSettings;
        // trackTextureSpeed is texture repeats per wheel turn: 60 rpm over 0.02 s at 1.1111 shifts
        // the track by about 0.022.
        float advance = deltaTime * rpm * trackTextureSpeed / 60.0f;
        if (tex.inverseTextureDirection) advance = -advance;
        float& o = At(offset, tex.trackTextureAxisPointer);
        // Whole repeats look the same, so only the fraction is kept and the offset never grows
        // large enough to lose precision.
        o = std::fmod(o + advance, 1.0f);
        if (!std::isfinite(o)) o = 0;
        engine::Renderer* renderer = track->GetComponent<engine::Renderer>();
        std::shared_ptr<engine::Material> material = renderer ? renderer->Material() : nullptr;
        if (material) {
            // Both maps get the same offset, or the surface relief would slide over the colour. A
            // material lacking one of them is left alone for that map.
            if (material->HasProperty("_MainTex")) material->SetTextureOffset("_MainTex", offset);
            if (material->HasProperty("_BumpMap")) material->SetTextureOffset("_BumpMap", offset);
        }
    }
    // Upper rollers have no collider: they turn by the same angle as the road wheels and are never
    // moved.
    for (WheelData& roller : upper) {
        float& angle = At(roller.wheelRotationAngles, rotationAxis);
        angle = std::fmod(angle + spin, 360.0f);
        if (roller.wheelTransform) roller.wheelTransform->SetLocalEulerAngles(roller.wheelRotationAngles);
    }
}

// The rpm is sampled before MotorForce sets new torques, so the meshes show the motion the wheels
// already have. The value also stays in `sideRpm` for use outside this step.
TankTracksController::RFRD TankTracksController::TrackStep(std::vector<WheelDataExt>& side,
                                                           std::vector<WheelData>& upper, engine::SceneObject* track,
                                                           engine::Vector2& offset, float& sideRpm, float accel,
                                                           float steer) {
    const float rpm = CalculateSmoothRpm(side);
    sideRpm = rpm;
    SpinAndPlace(side, upper, track, offset, rpm, engine::Time::FixedDeltaTime(), true);
    RFRD sum;
    for (WheelDataExt& w : side) sum = sum + MotorForce(w, accel * accelMultiplicator, steer);
    return sum;
}

// Three cases follow: no input brakes, steering alone turns on the spot, and drive input moves the
// vehicle with or without a turn. Torque, brake and grip go straight to the collider; only the
// turning share is returned.
TankTracksController::RFRD TankTracksController::MotorForce(WheelDataExt& wheel, float accel, float steer) {
    engine::WheelCollider* col = wheel.col.Get();
    if (!col) return {};
    engine::WheelFrictionCurve sideways =
        colliderFromPrefab ? colliderFromPrefab->SidewaysFriction() : col->SidewaysFriction();
    const float rpm = col->Rpm();
    const float v = std::fabs(RPMtoKMPH(col->Radius(), rpm));
    // With a maximum of 60 km/h the drive is cut above 64. Zeroing `accel` leads into the branches
    // without drive, and the brake torque is raised by half as well.
    const bool overMax = v > maxSpeed + OverMaxSpeedToleranceKmh;
    if (overMax) accel = 0;
    if (v > LowerSteerOverSpeedKmh) steer *= HighSpeedSteerFactor;
    const float share = wheelsCount > 0 ? 1.0f / static_cast<float>(wheelsCount) : 0.0f;
    const bool grounded = col->IsGrounded();
    // With the default factors a tenth of the peak sideways grip and 8 percent of the sliding grip
    // remain, so the wheels can slip sideways while the hull turns.
    auto lessGrip = [&] {
        sideways.asymptoteValue *= sidewaysFrictionAsymptoteFactor;
        sideways.extremumValue *= sidewaysFrictionExtremumFactor;
    };
    RFRD pair;
    float motorTorque = 0;
    float brake = 0;
    if (accel == 0 && steer == 0) {
        brake = accelerationConfiguration.brake.Evaluate(v);
    } else if (accel == 0) {
        if (grounded) {
            // Shares carry no direction; UpdateWheels applies the sign of the steering. At
            // standstill the default curve gives 6.5, so each of ten wheels adds 0.65.
            pair = {rotationOnStayConfiguration.rotateSpeed.Evaluate(v) * share, rotationDamper.Evaluate(v) * share};
            lessGrip();
        } else {
            // Without ground contact there is no turning share. The wheel is driven by the
            // steering input instead, which has opposite signs on the two sides.
            motorTorque = ResolveMotorTorqueBySteer(v, steer);
        }
        brake = rotationOnStayConfiguration.brake.Evaluate(v);
    } else {
        if (steer != 0 && grounded) {
            pair = {rotationOnAccelerationConfiguration.rotateSpeed.Evaluate(v) * share,
                    rotationDamper.Evaluate(v) * share};
            lessGrip();
        }
        const float pitch = Pitch();
        const float absPitch = std::fabs(pitch);
        // Reversing with the nose down is a climb too. Downhill driving is not reduced.
        const bool uphill = (accel > 0 && pitch < 0) || (accel < 0 && pitch > 0);
        if (absPitch >= AngleToSlowDown && uphill) {
            // Drive fades evenly between the two limits: at 39 degrees (50 - 39) / (50 - 28)
            // leaves half of it, and above 50 nothing.
            if (absPitch > MaxAngleToRide) accel = 0;
            else accel *= engine::Mathf::Clamp01((MaxAngleToRide - absPitch) / (MaxAngleToRide - AngleToSlowDown));
        }
        motorTorque = ResolveMotorTorqueByAccel(v, accel);
        // `v` has lost its sign, so the raw rpm tells whether the input works against the rolling
        // direction. If it does, the brake helps the motor to reverse the wheel.
        if ((accel < 0 && rpm > 0) || (accel > 0 && rpm < 0)) brake = accelerationConfiguration.brake.Evaluate(v);
        else if (steer != 0) brake = rotationOnAccelerationConfiguration.brake.Evaluate(v);
    }
    col->SetMotorTorque(motorTorque);
    col->SetBrakeTorque(brake * Brake() * (overMax ? OverMaxSpeedBrakeFactor : 1.0f));
    col->SetSidewaysFriction(sideways);
    return pair;
}

void TankTracksController::UpdateWheels(float accel, float steer) {
    if (firstWheels_) steer = 0;  // its front wheels steer instead
    const RFRD left = TrackStep(leftTrackWheelData, leftTrackUpperWD, leftTrack.Get(), leftTrackTextureOffset,
                                leftTrackRpm, accel, steer);
    // The right side gets the opposite steering sign, so one `steer` value drives the tracks
    // against each other.
    const RFRD right = TrackStep(rightTrackWheelData, rightTrackUpperWD, rightTrack.Get(), rightTrackTextureOffset,
                                 rightTrackRpm, accel, -steer);
    const RFRD sum = left + right;
    if (IsCar) {
        RotateCarFrontWheels(accel, steer);
        return;
    }
    // Each track needs at least one wheel on the ground, so a vehicle in the air or on one track
    // gets no yaw torque.
    if (steer != 0 && isLeftTrackGrounded() && isRightTrackGrounded()) {
        // Yaw follows the steering sign, and the damper acts as an opposing torque about the
        // forward axis. The correction for long steps applies to the yaw part only.
        rotationVector = {0, steer * sum.rotationForce * physicsSpeedFactor, -steer * sum.rotationDamper};
        // As an acceleration, so a heavy and a light vehicle turn alike.
        if (rigidbody) rigidbody->AddRelativeTorque(rotationVector, engine::ForceMode::Acceleration);
    }
}

// The left collider's local yaw holds the steering state: it is read, advanced and then copied to
// both sides. At 100 degrees per second a 0.02 s step adds 2 degrees, so the limit of 20 is
// reached in ten steps.
void TankTracksController::RotateCarFrontWheels(float accel, float steer) {
    engine::Transform* left = carLeftWheel.colTransform.Get();
    engine::Transform* right = carRightWheel.colTransform.Get();
    if (!left || !right) return;
    const float dt = engine::Time::FixedDeltaTime();
    float angle;
    if (steer != 0) {
        engine::Vector3 e = left->LocalEulerAngles();
        e.y += dt * steer * CarSteerSpeed;
        left->SetLocalEulerAngles(e);
        angle = Fold180(left->LocalEulerAngles().y);
    } else {
        angle = Fold180(left->LocalEulerAngles().y);
        carWheelsRotY = angle;
        // Without drive input the wheels keep their angle; they ease back to straight only while
        // the car is being driven.
        if (accel == 0 || angle == 0) return;
        angle = MathUtils::Lerp(angle, 0, dt, SteerSnap);
    }
    carWheelsRotY = MathUtils::ClampAngle(angle, -CarSteerMaxAngle, CarSteerMaxAngle);
    // Both wheels take the angle worked out from the left one. The meshes pick up carWheelsRotY in
    // the next physics step, since SpinAndPlace has already run in this one.
    for (engine::Transform* t : {right, left}) {
        engine::Vector3 e = t->LocalEulerAngles();
        t->SetLocalEulerAngles({e.x, carWheelsRotY, e.z});
    }
}

// Wheel heights still come from the local colliders' ground contact; only the rpm is supplied from
// outside. The car's steering angle is left out of the wheel pose here.
void TankTracksController::UpdateWheelsVisualOnly(float deltaTime, float leftRpm, float rightRpm) {
    SpinAndPlace(leftTrackWheelData, leftTrackUpperWD, leftTrack.Get(), leftTrackTextureOffset, leftRpm, deltaTime,
                 false);
    SpinAndPlace(rightTrackWheelData, rightTrackUpperWD, rightTrack.Get(), rightTrackTextureOffset, rightRpm,
                 deltaTime, false);
}

} // namespace zv
