#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class Collider;
}

namespace zv {

enum class IgnorWreckType { IgnoreCollisionByColliders = 0, CheckMove = 1 };

// Lets a wreck's pieces come to rest for good: a piece that has stopped moving loses its collider
// and its body is frozen, so a settled wreck costs nothing. In the other mode the wreck's
// colliders ignore whatever collider touches them.
class WreckColliderController : public engine::Component {
public:
    IgnorWreckType TypeDisableColliders = IgnorWreckType::CheckMove;
    // Metres and degrees a piece may move and turn between checks and still count as resting.
    float MinDistanceForCheck = 0.1f;
    float MinRotationForCheck = 0.1f;
    // Seconds between two checks of one piece.
    float DelayForCheck = 1;
    std::vector<engine::Ref<engine::Collider>> colliders;
    std::vector<engine::Vector3> colliders_positions;
    std::vector<engine::Quaternion> colliders_rotations;
    std::vector<float> last_check_colliders;
    bool CollidersEnabled = true;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void AddColliders(engine::Transform& node);
};

} // namespace zv
