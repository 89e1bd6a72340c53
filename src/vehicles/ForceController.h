#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class Rigidbody;
}

namespace zv {

class VehicleController;

// Keeps the own vehicle's body dynamic, can give it one strong upward push, and freezes it when it
// rises faster than 10 a second. Acts only where a template carries it.
class ForceController : public engine::Component {
public:
    static constexpr float MaxRiseSpeed = 10;
    static constexpr float MaxHeight = 999;

    bool forceY = false;       // one upward push on the next frame
    float force = 10000000;
    bool controlForce = true;  // freeze the body when it rises too fast
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<VehicleController> tankctrl;
    engine::Vector3 lastPosition;

    void Start() override;
    void Update() override;
};

} // namespace zv
