#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Animator;
class Rigidbody;
} // namespace zv::engine

namespace zv {

// A test rig for walking robot models: the keys walk and turn the robot and play its gait, without
// the vehicle controller, the movement models or the network.
class RobotWalkController : public engine::Component {
public:
    static constexpr float HEIGHT = 0.2f;            // hover above the ground
    static constexpr float MAX_HEIGHT_DELTA = 1.0f;  // largest height correction per frame
    static constexpr int WALK_FORWARD = 1;
    static constexpr int WALK_BACKWARD = -1;
    static constexpr int WALK_IDLE = 0;
    static constexpr int RAYCAST_INTERVAL = 1;
    static constexpr const char* BUTTON_FORWARD = "w";
    static constexpr const char* BUTTON_BACKWARD = "s";
    static constexpr const char* BUTTON_LEFT = "a";
    static constexpr const char* BUTTON_RIGHT = "d";
    static constexpr const char* ANIMATOR_WALKING_PROPERTY = "walking";
    static constexpr const char* WalkForwardState = "walkForward";
    static constexpr const char* WalkBackwardState = "walkBackward";

    // Only its sign moves the robot: it walks at MaxSpeed either way, and the magnitude decides how
    // long it coasts once the keys are released.
    float speed = 0;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Animator> animator;
    float deltaTime = 0;
    // Template data.
    float acceleration = 0;          // speed change per second
    float degrees_s = 0;             // turn rate, degrees per second
    float MaxSpeed = 0;              // walking speed, metres per second
    float RotateToTerrain_perc = 0;  // share of the ground slope the body follows, in percent
    float moveHorizontal = 0;
    float moveVertical = 0;
    int raycastIndex = 0;

    // For other input sources; the keys set them every frame as well.
    void UpdateMoveVertical(float move) { moveVertical = move; }
    void UpdateMoveHorizontal(float move) { moveHorizontal = move; }

    void Start() override;
    void Update() override;

private:
    void ReadKeys();
    void UpdateAnimator();
    void FollowGround();
    void Move(float accel, float steer);
};

} // namespace zv
