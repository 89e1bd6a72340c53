#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class Transform;
class WheelCollider;
} // namespace zv::engine

namespace zv {

// A test rig for six-wheeled riding robot models: the "Vertical" and "Horizontal" axes drive and
// steer it on its wheel colliders, without the vehicle controller, the movement models or the
// network. At rest with no throttle it is parked: frozen, wheels locked.
class RobotRideController : public engine::Component {
public:
    struct WheelData {
        engine::Ref<engine::Transform> wheelTransform;
        engine::Ref<engine::WheelCollider> col;
        engine::Vector3 wheelStartPos;
        float rotation = 0;  // degrees
    };

    static constexpr int WheelCount = 6;
    // The first two colliders steer.
    static constexpr int SteeredWheels = 2;
    static constexpr float MaxSteerAngle = 30;

    float maxSpeed = 50;
    float speed = 0;
    float acceleration = 0;  // template data
    std::vector<engine::Ref<engine::WheelCollider>> wheelColliders;
    std::vector<engine::Ref<engine::Transform>> wheels;
    engine::Ref<engine::Transform> COM;
    std::vector<WheelData> wheelsData;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

} // namespace zv
