#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace zv {

// A vehicle as a moving obstacle of the scene's navigation mesh, on its clash collider: placed when
// it starts, placed anew once the vehicle has moved on, and taken away when it goes.
class AIDynamicAstarObstacle : public engine::Component {
public:
    // The obstacle follows the vehicle in steps of this many metres: every step rebuilds tiles.
    static constexpr float MoveThreshold = 2.0f;

    std::uint32_t ObstacleId() const { return id_; }
    engine::Vector3 PlacedAt() const { return placedAt_; }
    float Radius() const { return radius_; }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Place();
    void Remove();
    std::uint32_t id_ = 0;
    engine::Vector3 placedAt_;
    float radius_ = 1.5f;
    float height_ = 2.0f;
    bool started_ = false;
};

} // namespace zv
