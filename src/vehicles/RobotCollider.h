#pragma once

#include <string>

#include "engine/Component.h"

namespace zv::engine {
class Collider;
}

namespace zv {

// A trigger on a robot template that wakes the robot's body: dynamic while something is inside,
// kinematic again when it leaves.
class RobotCollider : public engine::Component, public engine::TriggerReceiver {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // A collider as the log names it: its object's name and its kind.
    static std::string ColliderText(const engine::Collider& collider);

private:
    void SetBodyKinematic(bool value);
};

} // namespace zv
