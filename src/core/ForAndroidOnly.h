#pragma once

#include "engine/Component.h"

namespace zv {

// Marks scene objects that belong to the phone build only; it does nothing by itself.
class ForAndroidOnly : public engine::Component {};

} // namespace zv
