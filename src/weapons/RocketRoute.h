#pragma once

#include <vector>

#include "engine/Math.h"

namespace zv {

// One route choice of a guided rocket, filled on the rocket template. The flight does not follow
// the points; the route only labels the shot so that every client flies the same one.
struct RocketRoute {
    std::vector<engine::Vector3> points;
    // Metres: the route is a candidate only for an aim point farther than this.
    float minDistanc = 30;
};

} // namespace zv
