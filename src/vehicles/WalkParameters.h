#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "vehicles/TrackStrafeController.h"

namespace zv::engine {
class Animator;
class Rigidbody;
struct Collision;
} // namespace zv::engine

namespace zv {

class VehicleController;

// Movement model of walking robots. Its speed comes out of a gait kept in the animator's integer
// "walking" (1 forwards, -1 backwards, 0 standing): a step that starts or ends runs at the first-step
// speed, and the playback speed follows the walking speed so that the feet do not slide. The body
// finds the ground itself under its four reference points.
class WalkParameters : public TrackStrafeController {
public:
    static constexpr int WALK_FORWARD = 1;
    static constexpr int WALK_BACKWARD = -1;
    static constexpr int WALK_IDLE = 0;
    static constexpr const char* ANIMATOR_WALKING_PROPERTY = "walking";
    // Least playback speed of a remote copy.
    static constexpr float animationSpeedMin = 0.5f;

    // A slot of its own beside the base StopStrafing: a caller holding the model as a TrackController
    // reaches the base one, which does not refresh the gait.
    struct OwnSlot {};

    int LastWalk = 0;
    float FirstStepSpeed = 10;           // km/h at which a step starts or ends
    float FootSlideCompensation = 0.05f; // playback speed per km/h
    float deltaTime = 0;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Animator> animator;
    engine::Ref<VehicleController> vehicleController;

    WalkParameters();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    void UpdateWheels(float accel, float steer) override;
    // The gait state machine; the first argument is not used, the frame time is read directly.
    void UpdateWheelsVisualOnly(float deltaTime, float currSpeed, float currAccel) override;
    void LeftStrafe() override;
    void RightStrafe() override;
    // The ground normal under the body, pointing upwards, or zero when no ground was found.
    engine::Vector3 UpdateWheelsPositionRotation(float steer, float accel) override;
    // (0, step, 0): the vertical correction of this frame's step.
    engine::Vector3 GetDynamicHeight() override;
    // Clears the strafing flags and the speed and lets the gait settle. Hiding the base stop is the point
    // of the own slot, so the compiler's warning about it is silenced here only.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    virtual void StopStrafing(OwnSlot = {});
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

    void SetAnimationSpeed(float robotSpeed);
    // Replays a remote walker from the received playback speed and gait state.
    void UpdateWheelsVisualOnlyNet(float animationSpeed, int animationState);

    // The gait state and playback speed; without an animator the walker keeps them itself.
    int Walking() const;
    float AnimationSpeed() const;

private:
    void SetWalking(int value);
    bool InTransition() const;
    float ClimbFactor(float fullThrottle) const;
    void HeadTowardsCamera(float steer, float throttle, float rotationSpeed, float dt);
    void HandleContacts(const engine::Collision& collision, bool started);
    bool ReferencePoints(engine::Transform* (&points)[4]);

    int ownWalking_ = 0;
    float ownAnimationSpeed_ = 1;
    bool loggedMissingAnimator_ = false;
    bool loggedMissingBase_ = false;
};

} // namespace zv
