#pragma once

#include <vector>

#include "engine/Math.h"

namespace zv {

// The match's one-off visual effects. The effect objects come with the map effects; here each
// request is kept in order, as a player would see them appear.
class EffectManager {
public:
    // The flash of a vehicle arriving through a teleporter.
    static void CreateTransportCompleteEffect(engine::Vector3 position);
    static const std::vector<engine::Vector3>& TransportCompleteEffects();
};

} // namespace zv
