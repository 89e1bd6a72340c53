#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace zv {

// Spins its object by rotateVector * speed degrees about its own axes every frame: the spin
// follows the frame rate, it is not per second.
class RotateThis : public engine::Component {
public:
    engine::Vector3 rotateVector{0, 0, -1};
    float speed = 5;

    void Update() override;
};

} // namespace zv
