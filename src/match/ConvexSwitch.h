#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class MeshCollider;
}

namespace zv {

// A physics prop whose collider is exact while it lies flat on the ground near it, and convex
// once it tilts or leaves the ground.
class ConvexSwitch : public engine::Component {
public:
    // Farther above the ground than this, the prop is airborne.
    static constexpr float GroundDistance = 2;

    float agleForSwitch = 15;
    // Seconds between tests; 0 tests every frame.
    float timeControl = 0;
    float lastControl = 0;
    engine::Ref<engine::MeshCollider> meshCollider;

    void Start() override;
    void Update() override;
};

} // namespace zv
