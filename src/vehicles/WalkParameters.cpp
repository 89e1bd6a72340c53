/*
 * Moves a walking robot by turning stick, key and strafe input into a gait, a speed and a body
 * pose. For the own vehicle, Update reads the input and passes it to UpdateWheels, which has
 * UpdateWheelsVisualOnly settle gait and speed, then steps, turns and tilts the body to the
 * ground. Gait and speed depend on each other: the animator holds the gait and its transitions
 * decide when the speed may change, while plain fields replace it if it is missing. Strafes
 * replace the normal walk while they last, and UpdateWheelsVisualOnlyNet sets gait and speed
 * directly from received values.
 */
#include "vehicles/WalkParameters.h"

#include <algorithm>
#include <cmath>

#include "core/AppManager.h"
#include "core/GameLayerUtils.h"
#include "core/GameObjectUtils.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "match/GameManager.h"
#include "match_hud/JoyManager.h"
#include "profile/PropertiesManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
constexpr float ProbeLength = 100;
// Rays start above the reference point, so a foot slightly sunk into the ground still finds the
// surface.
constexpr float NormalProbeRise = 1.5f;
constexpr float HeightProbeRise = 0.5f;
// Measured from the raised start of the ray, so with the rise of 1.5 a point counts as off the
// ground when more than 1 unit above it.
constexpr float OffGroundDistance = 2.5f;
constexpr float SameLevelBand = 1.0f;
constexpr float FallSpeed = 20;
// About 0.57 degrees for each call, regardless of frame time.
constexpr float NormalCreepRadians = 0.01f;

// Zero stays zero, so a strafe without speed passes no throttle to the gait.
float SignOf(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
} // namespace

WalkParameters::WalkParameters() {
    climbing = 45;
    verticalCompensationTime = 50;
}

// --- The gait as the animator keeps it ---

int WalkParameters::Walking() const { return animator ? animator->GetInteger(ANIMATOR_WALKING_PROPERTY) : ownWalking_; }

// Reading and writing the gait choose between animator and field in the same way, so the gait
// logic also runs without an animator.
void WalkParameters::SetWalking(int value) {
    if (animator) animator->SetInteger(ANIMATOR_WALKING_PROPERTY, value);
    else ownWalking_ = value;
}

// Without an animator there are no transitions, so each gait change takes effect at once.
bool WalkParameters::InTransition() const { return animator && animator->IsInTransition(0); }

float WalkParameters::AnimationSpeed() const { return animator ? animator->speed : ownAnimationSpeed_; }

// Playback speed has no sign; the direction lies in the gait. A speed of -4 with a compensation of
// 0.5 plays at 2.
void WalkParameters::SetAnimationSpeed(float robotSpeed) {
    const float s = engine::Mathf::Abs(robotSpeed) * FootSlideCompensation;
    if (animator) {
        if (animator->speed != s) animator->speed = s;
    } else {
        ownAnimationSpeed_ = s;
    }
}

// --- Engine callbacks ---

void WalkParameters::Start() {
    _speed = 0;
    rigidbody = GetComponent<engine::Rigidbody>();
    vehicleController = GetComponent<VehicleController>();
    if (!vehicleController) {
        engine::Log::Error("Missing VehicleController");
        return;
    }
    if (!animator) {
        // The walker still walks; only its animation is missing.
        engine::Log::Warning("Missing Animator on " + GetGameObject().Name());
        loggedMissingAnimator_ = true;
    }
}

// The early returns run from general to specific: bots and unfinished set-ups leave at once, a
// dead walker clears its input, and a stopped one still goes through UpdateWheels to slow down and
// follow the ground. Only then is the own player's input read.
void WalkParameters::Update() {
    if (!isSetupReady || isAI) return;
    if (tankController && tankController->CurrentHP() < 1) {
        _steerG = 0;
        _accelG = 0;
        return;
    }
    const float dt = engine::Time::DeltaTime();
    deltaTime = dt;
    if (IsStopped()) {
        UpdateWheels(0, 0);
        return;
    }
    if (!joyManager || !vehicleController || !vehicleController->isMine || !gameManager || !gameManager->IsGameStarted())
        return;

    // Releasing either key ends both strafes, even if the other key is still held.
    if (AppManager::UseKeyboardAndMouse()) {
        if (engine::Input::GetKeyDown(engine::KeyCode::Q)) SetLeftStrafing();
        if (engine::Input::GetKeyDown(engine::KeyCode::E)) SetRightStrafing();
        if (engine::Input::GetKeyUp(engine::KeyCode::Q) || engine::Input::GetKeyUp(engine::KeyCode::E))
            StopStrafing(OwnSlot{});
    }
    if (LeftStrafing) MoveLeft();
    if (RightStrafing) MoveRight();

    _steerG = joyManager->Steer();
    _accelG = joyManager->Accel();
    // Stick input takes precedence over a strafe. Resetting actualStrafe makes the next strafe
    // begin its turn from the start.
    if (_steerG != 0 || _accelG != 0) {
        IsStrafe = false;
        actualStrafe = 0;
        IsUserControl(_steerG != 0);
        AccelInUserControl(_accelG != 0);
        UpdateWheels(_accelG, _steerG);
        return;
    }
    IsUserControl(false);
    AccelInUserControl(false);
    if (IsStrafe) {
        // While a strafe is held, MoveLeft or MoveRight has already been called above, so the
        // normal walk must not run as well.
        if (LeftStrafing || RightStrafing) return;
        // The strafe pose after the control was released: the speed decays and the gait settles.
        _speed = engine::Mathf::MoveTowards(_speed, 0, DeccelerationSpeed * dt);
        // These two fields carry playback speed and gait, the same two quantities that
        // UpdateWheelsVisualOnlyNet takes. They are filled before the gait update and so show the
        // state before this frame's change.
        leftTrackRpm = AnimationSpeed();
        rightTrackRpm = static_cast<float>(Walking());
        UpdateWheelsVisualOnly(dt, _speed, 0);
        return;
    }
    UpdateWheels(0, 0);
}

void WalkParameters::FixedUpdate() { ClearLeftoverVelocity(rigidbody.Get()); }

void WalkParameters::OnCollisionEnter(const engine::Collision& collision) { HandleContacts(collision, true); }

void WalkParameters::OnCollisionStay(const engine::Collision& collision) { HandleContacts(collision, false); }

void WalkParameters::HandleContacts(const engine::Collision& collision, bool started) {
    // Anything but terrain stops the walker while it keeps pressing against it.
    StopOnContacts(collision, vehicleController.Get(), rigidbody.Get(), started ? 1000.0f : 0.0f);
}

// --- Walking ---

float WalkParameters::ClimbFactor(float fullThrottle) const {
    const engine::Transform& body = GetTransform();
    if (fullThrottle > 0) {
        // Level ground gives 90 degrees and full drive. With climbing at 45, a nose raised by 22.5
        // degrees gives 112.5 and a factor of 0.5, and 45 degrees or more gives 0. Downhill is
        // capped at 1.
        const float angle = engine::Vector3::Angle(body.Forward(), engine::Vector3::down());
        return engine::Mathf::Clamp(1.0f - (angle - 90.0f) / climbing, 0.0f, 1.0f);
    }
    // The same measure taken from the rear and with a negative result: -1 on level ground, rising
    // to 0 when backing up a slope at the climbing limit.
    const float angle = engine::Vector3::Angle(-body.Forward(), engine::Vector3::down());
    return engine::Mathf::Clamp((angle - 90.0f) / climbing - 1.0f, -1.0f, 0.0f);
}

// The stick gives a direction relative to the camera, and the body turns towards it by a fraction
// of the remaining angle. Steer and throttle must not both be zero, because a zero vector has no
// direction to look along.
void WalkParameters::HeadTowardsCamera(float steer, float throttle, float rotationSpeed, float dt) {
    engine::Quaternion cameraYaw = engine::Quaternion::identity();
    // Without a camera the yaw stays neutral and the stick is read along the world axes.
    if (engine::Camera* camera = GameObjectUtils::GetMainCamera()) {
        const engine::Quaternion r = camera->GetTransform().Rotation();
        // Only the yaw part; deliberately not renormalised.
        cameraYaw = engine::Quaternion(0, r.y, 0, r.w);
    }
    const engine::Quaternion target = engine::Quaternion::LookRotation(engine::Vector3(steer, 0, throttle)) * cameraYaw;
    engine::Transform& body = GetTransform();
    // The turn slows as it nears the target: with a rotation speed of 90, a multiplier of 10 and a
    // frame of 0.02 s, each call covers 0.18 of what is left.
    body.SetRotation(engine::Quaternion::Slerp(body.Rotation(), target, dt * rotationSpeed / AnalogRotateMultiplier));
}

// The order matters: input is limited first, then the gait update settles _speed, and only then
// does the body move with that speed. The ground normal is taken before the step and applied after
// it.
void WalkParameters::UpdateWheels(float accel, float steer) {
    if (!vehicleController || vehicleController->CurrentHP() < 1) return;
    const float dt = engine::Time::DeltaTime();
    const bool digital = IsDigital();
    // Clearing the input instead of returning lets the walker slow down and finish its stop step.
    if (gameManager && gameManager->IsGameOver()) {
        accel = 0;
        steer = 0;
    }
    // Digital input is all or nothing: 0.3 becomes 1, which the exact comparisons below rely on to
    // apply the slope factor.
    if (digital) {
        if (accel > 0) accel = 1;
        else if (accel < 0) accel = -1;
    }
    // During a strafe, speed and heading belong to LeftStrafe and RightStrafe.
    if (IsStrafe) return;

    if (digital && steer != 0 && accel == 0) {
        // A walker cannot turn in place: it walks its turn at half its top speed.
        _speed = maxSpeed * 0.5f;
        accel = ClimbFactor(1);
    } else if (accel == 1.0f) {
        accel = ClimbFactor(1);
    }
    // This cannot catch a value scaled above, since the forward factor lies between 0 and 1.
    if (accel == -1.0f) accel = ClimbFactor(-1);

    // During a transition the stop or start step sets the speed, so no braking is applied on top
    // of it.
    if (!InTransition()) {
        if (digital) {
            if (accel == 0) _speed = engine::Mathf::MoveTowards(_speed, 0, DeccelerationSpeed * dt);
        } else if (engine::Mathf::Abs(accel) + engine::Mathf::Abs(steer) == 0 && _speed > 0) {
            _speed = engine::Mathf::Max(0.0f, _speed - DeccelerationSpeed * dt);
        }
    }

    leftTrackRpm = AnimationSpeed();
    rightTrackRpm = static_cast<float>(Walking());
    if (digital)
        UpdateWheelsVisualOnly(deltaTime, _speed, accel);
    else
        UpdateWheelsVisualOnly(deltaTime, _speed,
                               engine::Mathf::Clamp(engine::Mathf::Abs(accel) + engine::Mathf::Abs(steer), 0.0f, 1.0f));

    const engine::Vector3 n = UpdateWheelsPositionRotation(steer, accel);
    // Steering is mirrored while walking backwards.
    const float m = _speed < 0 ? -steer : steer;
    const float rotationSpeed = AccelInUserControl() ? VehicleAutoRotationSpeed : VehicleRotationSpeed;
    engine::Transform& body = GetTransform();
    if (digital) {
        StepForward(_speed, dt);
        body.Rotate(engine::Vector3(0, m * rotationSpeed * dt, 0));
    } else {
        // Taken before the body turns, because ApplyTurretHold needs the old heading.
        const float yawBefore = body.EulerAngles().y;
        StepForward(_speed, dt);
        if (m != 0 || accel != 0) HeadTowardsCamera(m, accel, rotationSpeed, dt);
        ApplyTurretHold(yawBefore);
    }
    UpdateNormal(n.Normalized());
}

// Works as a small state machine. It picks the gait from speed and throttle, adjusts the speed to
// fit the gait, and writes it back for walkers controlled here. An idle gait outside a transition
// always means speed 0, so the body does not glide while the legs stand still.
void WalkParameters::UpdateWheelsVisualOnly(float /*deltaTime*/, float currSpeed, float currAccel) {
    const float dt = engine::Time::DeltaTime();
    const bool digital = IsDigital();
    // In analog control the stick's direction turns the body, so throttle counts only as an amount
    // and the walker never goes backwards.
    if (!digital && currAccel < 0) currAccel = -currAccel;
    // Remembers the last settled gait. During the transition to idle this is what still tells
    // which way the stop step goes.
    if (!InTransition()) LastWalk = Walking();
    float v = currSpeed;
    if (!InTransition() && Walking() == WALK_IDLE) v = 0;

    const float stepSpeed = LastWalk == WALK_BACKWARD ? -FirstStepSpeed : FirstStepSpeed;
    // Slow and without throttle, the walker ends with one closing step: with a first-step speed of
    // 1, a walker at 0.6 moves at 1 until the transition ends and then stands.
    if (-FirstStepSpeed < v && v < FirstStepSpeed && currAccel == 0) {
        if (Walking() != WALK_IDLE) {
            // The stop step begins.
            v = stepSpeed;
            SetWalking(WALK_IDLE);
        }
        // Without a running transition there is no step to play out, so the walker stops at once.
        if (Walking() == WALK_IDLE && !InTransition()) v = 0;
        // The stop step runs at the first-step speed.
        if (InTransition()) v = stepSpeed;
    }

    if (digital && currAccel != 0) {
        if (Walking() != WALK_IDLE) {
            // Speed builds up in proportion to the throttle: at 2, with an acceleration of 3, a
            // frame of 0.02 s and a throttle of 0.5, it becomes 2.03. A speed that crosses zero
            // flips the gait below without passing through idle.
            v = engine::Mathf::Clamp(v + AccelerationSpeed * dt * currAccel, -maxReverseSpeed, maxSpeed);
            if (v < 0 && Walking() == WALK_FORWARD) SetWalking(WALK_BACKWARD);
            if (v > 0 && Walking() == WALK_BACKWARD) SetWalking(WALK_FORWARD);
        } else {
            // From idle only the gait changes here; acceleration starts on the next call, once the
            // gait is no longer idle.
            if (currAccel < 0 && v <= 0) SetWalking(WALK_BACKWARD);
            if (currAccel > 0 && v >= 0) SetWalking(WALK_FORWARD);
        }
    } else if (!digital && currAccel != 0) {
        if (Walking() != WALK_IDLE)
            v = engine::Mathf::Clamp(v + AccelerationSpeed * dt * currAccel, 0.0f, maxSpeed);
        else if (currAccel > 0 && v >= 0)
            SetWalking(WALK_FORWARD);
    }

    SetAnimationSpeed(v);
    // Other players' walkers keep the speed that UpdateWheelsVisualOnlyNet derived; a local guess
    // must not overwrite it.
    const bool local = isAI || (tankController && tankController->isMine);
    if (local) {
        if (IsStrafe && (LeftStrafing || RightStrafing)) v = strafeSpeed;
        _speed = v;
    }
}

// The flags must be cleared before the gait update, which would otherwise put the strafe speed
// back.
void WalkParameters::StopStrafing(OwnSlot) {
    LeftStrafing = false;
    RightStrafing = false;
    _speed = 0;
    UpdateWheelsVisualOnly(engine::Time::DeltaTime(), 0, 0);
}

// Reverses SetAnimationSpeed: a playback of 2 with a compensation of 0.5 means a speed of 4, or -4
// in the backward gait. An idle gait leaves _speed unchanged.
void WalkParameters::UpdateWheelsVisualOnlyNet(float animationSpeed, int animationState) {
    // An infinite or undefined value would otherwise spread through _speed into later
    // calculations.
    if (!std::isfinite(animationSpeed)) {
        engine::Log::Warning("Ignored a walk replay with a playback speed that is not a number");
        return;
    }
    // A template without foot-slide compensation cannot turn the playback speed back into a speed.
    if (FootSlideCompensation != 0) {
        if (animationState == WALK_FORWARD) _speed = animationSpeed / FootSlideCompensation;
        else if (animationState == WALK_BACKWARD) _speed = -animationSpeed / FootSlideCompensation;
    }
    if (animationState != Walking()) SetWalking(animationState);
    // The floor applies only to playback; _speed was worked out from the value as received.
    const float playback = engine::Mathf::Max(animationSpeed, animationSpeedMin);
    if (animator) {
        if (animator->speed != playback) animator->speed = playback;
    } else {
        ownAnimationSpeed_ = playback;
    }
}

// --- Walking strafes ---

void WalkParameters::LeftStrafe() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform& body = GetTransform();
    // actualStrafe counts the degrees turned so far, up to 90 either way. At 180 degrees per
    // second and 0.02 s a frame, each call adds 3.6, so the turn takes 25 calls and the walker
    // then goes straight. If a right strafe already turned it fully the other way, it walks
    // backwards instead of turning round.
    if (-90.0f < actualStrafe && actualStrafe < 90.0f) {
        // Unlike the tracked robot, the walker keeps walking while it turns.
        _speed = strafeSpeed;
        StepForward(strafeSpeed, dt);
        body.Rotate(engine::Vector3(0, strafeSpeedAngle * dt, 0));
        actualStrafe += strafeSpeedAngle * dt;
        UpdateNormal(UpdateWheelsPositionRotation(-1, 0));
    } else if (actualStrafe >= 90.0f) {
        StepForward(strafeSpeed, dt);
        _speed = strafeSpeed;
        UpdateNormal(UpdateWheelsPositionRotation(0, 0));
    } else {
        StepForward(-strafeSpeed, dt);
        _speed = -strafeSpeed;
        UpdateNormal(UpdateWheelsPositionRotation(0, 0));
    }
    leftTrackRpm = AnimationSpeed();
    rightTrackRpm = static_cast<float>(Walking());
    UpdateWheelsVisualOnly(dt, _speed, SignOf(_speed));
}

// Mirrors LeftStrafe and shares its counter: turning lowers actualStrafe towards -90, and after a
// completed left turn the walker moves right by walking backwards.
void WalkParameters::RightStrafe() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform& body = GetTransform();
    if (-90.0f < actualStrafe && actualStrafe < 90.0f) {
        _speed = strafeSpeed;
        StepForward(strafeSpeed, dt);
        body.Rotate(engine::Vector3(0, -strafeSpeedAngle * dt, 0));
        actualStrafe -= strafeSpeedAngle * dt;
        UpdateNormal(UpdateWheelsPositionRotation(1, 0));
    } else if (actualStrafe >= 90.0f) {
        StepForward(-strafeSpeed, dt);
        _speed = -strafeSpeed;
        UpdateNormal(UpdateWheelsPositionRotation(0, 0));
    } else {
        StepForward(strafeSpeed, dt);
        _speed = strafeSpeed;
        UpdateNormal(UpdateWheelsPositionRotation(0, 0));
    }
    leftTrackRpm = AnimationSpeed();
    rightTrackRpm = static_cast<float>(Walking());
    // The sign of the speed serves as throttle, so the gait matches the direction of the step.
    UpdateWheelsVisualOnly(dt, _speed, SignOf(_speed));
}

// --- Ground following ---

bool WalkParameters::ReferencePoints(engine::Transform* (&points)[4]) {
    // The order is fixed: front left, front right, rear left, rear right. The cross product in
    // UpdateWheelsPositionRotation pairs opposite corners by these indexes.
    points[0] = robotBase.firstLeft.Get();
    points[1] = robotBase.firstRight.Get();
    points[2] = robotBase.lastLeft.Get();
    points[3] = robotBase.lastRight.Get();
    for (engine::Transform* p : points) {
        if (p) continue;
        if (!loggedMissingBase_) {
            // Logged once: the walker goes on without following the ground.
            engine::Log::Error("Missing robotBase reference point on " + GetGameObject().Name());
            loggedMissingBase_ = true;
        }
        return false;
    }
    return true;
}

// Finds the ground under the four corners and returns the upward normal to tilt the body to, or
// zero if a reference point is missing.
engine::Vector3 WalkParameters::UpdateWheelsPositionRotation(float /*steer*/, float /*accel*/) {
    engine::Transform* points[4];
    if (!ReferencePoints(points)) return engine::Vector3::zero();
    const int pointMask = GameLayerUtils::GetRaycastLayerMaskWithWreck();
    engine::Vector3 g[4];
    bool offGround = false;
    bool rearRightFar = false;
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 p = points[i]->Position();
        // The terrain height stands in when the ray below hits nothing; such a corner does not
        // count as off the ground.
        g[i] = engine::Vector3(p.x, GetTerrainHeight(p), p.z);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(p + engine::Vector3(0, NormalProbeRise, 0), engine::Vector3::down(), hit, ProbeLength,
                                     pointMask)) {
            g[i] = hit.point;
            const bool far = hit.distance > OffGroundDistance;
            if (i < 3) offGround = offGround || far;
            else rearRightFar = far;
        }
    }

    engine::Vector3 n;
    // With any corner in the air, the four points no longer describe one surface, so a single ray
    // from the body along its own down axis supplies the normal.
    if (rearRightFar || offGround) {
        const engine::Transform& body = GetTransform();
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(body.Position() + body.Up() * NormalProbeRise, -body.Up(), hit, ProbeLength,
                                     GameLayerUtils::GetTankRaycastLayerMask()))
            n = hit.normal;
    } else {
        // The two diagonals of the quad span its average plane, even if the four points are not
        // quite level with each other.
        n = engine::Vector3::Cross(g[0] - g[3], g[1] - g[2]);
    }
    // From here on the normal points downwards.
    if (n.y > 0) n = -n;
    n = n.Normalized();
    // A zero vector means no earlier normal, so the first one is taken as it is. Later, with a
    // limit of 5 degrees, a jump of 30 creeps by about 0.57 a call and snaps into place once 5 or
    // less remain, after about 44 calls.
    if (lastAverageNormal != engine::Vector3::zero() &&
        engine::Vector3::Angle(n, lastAverageNormal) > maxDeltaAngleAverageNormal) {
        // Large swings creep; small ones are taken at once.
        n = engine::Vector3::RotateTowards(lastAverageNormal, n, NormalCreepRadians, 0).Normalized();
    }
    lastAverageNormal = n;
    // The stored normal points down and the returned one up; the comparison on the next call
    // relies on that stored direction.
    return -n;
}

// Returns only the vertical step for this frame, not a height, and moves nothing itself.
engine::Vector3 WalkParameters::GetDynamicHeight() {
    engine::Transform* points[4];
    if (!ReferencePoints(points)) return engine::Vector3::zero();
    const engine::Transform& body = GetTransform();
    const int mask = GameLayerUtils::GetTankRaycastLayerMask();
    float heights[4];
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 p = points[i]->Position();
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(p + engine::Vector3(0, HeightProbeRise, 0), -body.Up(), hit, ProbeLength, mask))
            heights[i] = p.y - (hit.distance - HeightProbeRise);
        else
            heights[i] = GetTerrainHeight(p);
    }
    // Sorting puts the highest ground last, where it serves as the reference for the average.
    std::sort(heights, heights + 4);
    const float top = heights[3];
    float sum = top;
    int count = 1;
    // A point over a drop does not pull the body down.
    for (int i = 0; i < 3; ++i) {
        // Ground heights of 5, 4.8, 4.6 and 1 average to 4.8, because the lowest lies more than 1
        // unit under the top and is left out.
        if (heights[i] + SameLevelBand > top) {
            sum += heights[i];
            ++count;
        }
    }
    const float delta = sum / static_cast<float>(count) - body.Position().y;
    const float dt = engine::Time::DeltaTime();
    float step;
    // More than 1 unit above the ground the body falls at a fixed speed; nearer, it closes a share
    // of the gap. With a divisor of 0.1, a gap of 0.5 and a frame of 0.02 s, it moves by 0.1.
    if (delta < -SameLevelBand) step = -FallSpeed * dt;
    else if (verticalCompensationTime != 0) step = dt * delta / verticalCompensationTime;
    else step = delta;  // a template without the divisor settles at once
    // A long frame must not carry the body past the ground: at 0.1 s the fall would be 2 units,
    // but a gap of 1.2 limits it to 1.2.
    if (delta < 0 && step < delta) step = delta;
    if (delta > 0 && step > delta) step = delta;
    return engine::Vector3(0, step, 0);
}

} // namespace zv
