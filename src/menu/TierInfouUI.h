#pragma once

#include <string>

#include "engine/Component.h"

namespace zv {

// The vehicle tier label of the info panels.
class TierInfouUI : public engine::Component {
public:
    // Tiers 1 to 11 as Roman numerals; any other value gives "".
    static std::string ConvertToRomeNumber(int tier);
};

} // namespace zv
