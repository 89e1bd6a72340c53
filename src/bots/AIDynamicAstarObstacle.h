#pragma once

#include "engine/Component.h"

namespace zv {

// A moving obstacle of the bots' path-finding graph. The graph updates come with the bots.
class AIDynamicAstarObstacle : public engine::Component {};

} // namespace zv
