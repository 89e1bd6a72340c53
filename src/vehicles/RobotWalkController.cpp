/*
 * Walks a robot straight from the keyboard, one step per Update. Key events set two axes, the
 * animator step may start or reverse the walk, the body is then set on the ground, and Move goes
 * last. They share speed, whose sign picks gait, travel direction and sense of turn.
 * UpdateAnimator has to run before Move, which ends early at speed 0 and would skip the turn of a
 * robot that only steers.
 */
#include "vehicles/RobotWalkController.h"

#include <cctype>
#include <string>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Animator.h"

namespace zv {

namespace {
// A one-letter key by its name.
engine::KeyCode KeyOf(const char* button) {
    engine::KeyCode key = engine::KeyCode::None;
    // The cast to unsigned char keeps std::toupper defined for negative char values; "w" is parsed
    // as "W".
    engine::ParseKeyCode(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(button[0])))), key);
    return key;
}

int Sign(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
} // namespace

void RobotWalkController::Start() {
    rb = GetComponent<engine::Rigidbody>();
    animator = GetComponent<engine::Animator>();
}

void RobotWalkController::Update() {
    ReadKeys();
    deltaTime = engine::Time::DeltaTime();
    UpdateAnimator();
    raycastIndex = 0;
    FollowGround();
    Move(moveVertical, moveHorizontal);
}

void RobotWalkController::ReadKeys() {
    using engine::Input;
    const engine::KeyCode forward = KeyOf(BUTTON_FORWARD), backward = KeyOf(BUTTON_BACKWARD);
    const engine::KeyCode left = KeyOf(BUTTON_LEFT), right = KeyOf(BUTTON_RIGHT);
    // Only presses and releases write the axes, so a value from UpdateMoveVertical lasts until the
    // next such event on a forward or backward key.
    if (Input::GetKeyDown(forward)) moveVertical = 1;
    if (Input::GetKeyUp(forward)) moveVertical = 0;
    if (Input::GetKeyDown(backward)) moveVertical = -1;
    if (Input::GetKeyUp(backward)) moveVertical = 0;
    if (Input::GetKeyDown(left)) moveHorizontal = -1;
    if (Input::GetKeyUp(left)) moveHorizontal = 0;
    if (Input::GetKeyDown(right)) moveHorizontal = 1;
    if (Input::GetKeyUp(right)) moveHorizontal = 0;
}

void RobotWalkController::UpdateAnimator() {
    using engine::Input;
    // Turning on the spot starts the walk.
    if (speed == 0 && (Input::GetKey(KeyOf(BUTTON_LEFT)) || Input::GetKey(KeyOf(BUTTON_RIGHT)))) speed = 1;
    if (!animator) return;
    const float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // A reversal keeps the gait's phase, so the legs do not jump.
    if (speed > 0 && Input::GetKey(KeyOf(BUTTON_BACKWARD))) {
        animator->Play(WalkBackwardState, 0, t);
        animator->CrossFade(WalkBackwardState, 0.1f, 0, t);
        // Jumps over zero, say from 3 to -1, so Move need not wear off the old speed first.
        speed = -1;
        return;
    }
    if (speed < 0 && Input::GetKey(KeyOf(BUTTON_FORWARD))) {
        animator->Play(WalkForwardState, 0, t);
        animator->CrossFade(WalkForwardState, 0.1f, 0, t);
        speed = 1;
        return;
    }
    animator->SetInteger(ANIMATOR_WALKING_PROPERTY, Sign(speed) > 0 ? WALK_FORWARD : Sign(speed) < 0 ? WALK_BACKWARD : WALK_IDLE);
}

void RobotWalkController::FollowGround() {
    engine::Transform& self = GetTransform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(self.Position(), engine::Vector3::down(), hit)) return;
    // At distance 1.5 the rise is 0.2 - 1.5 = -1.3, held to -1; later frames make up the rest.
    const float rise = engine::Mathf::Clamp(HEIGHT - hit.distance, -MAX_HEIGHT_DELTA, MAX_HEIGHT_DELTA);
    self.SetPosition(self.Position() + engine::Vector3::up() * rise);
    const float p = RotateToTerrain_perc / 100;
    // At 50 percent a normal of (0.6, 0.8, 0) becomes (0.3, 0.8, 0), half the slope; at 0 percent
    // the body stays upright.
    const engine::Vector3 target{hit.normal.x * p, hit.normal.y, hit.normal.z * p};
    self.SetRotation(engine::Quaternion::FromToRotation(self.Up(), target) * self.Rotation());
}

void RobotWalkController::Move(float accel, float steer) {
    const float dir = static_cast<float>(Sign(accel));
    const float frame = engine::Time::DeltaTime();
    if (dir != 0) {
        speed = engine::Mathf::Clamp(speed + dir * acceleration * frame, -MaxSpeed, MaxSpeed);
    } else {
        // Coasting loses speed at half the acceleration: with acceleration 2, a speed of 1 lasts
        // about one second.
        const float fall = acceleration * frame * 0.5f;
        // Coming to rest ends the frame's move.
        if (engine::Mathf::Abs(speed) <= fall) {
            speed = 0;
            return;
        }
        speed -= speed > 0 ? fall : -fall;
    }
    engine::Transform& self = GetTransform();
    const float step = deltaTime * MaxSpeed;
    if (speed > 0) self.SetPosition(self.Position() + self.Forward() * step);
    else if (speed < 0) self.SetPosition(self.Position() - self.Forward() * step);
    // Backing up mirrors the turn: at 90 degrees per second and 0.02 s, steer 1 gives 1.8 degrees
    // forwards and -1.8 in reverse.
    const float turn = deltaTime * degrees_s * steer * (speed < 0 ? -1.0f : 1.0f);
    self.Rotate(engine::Vector3{0, turn, 0});
}

} // namespace zv
