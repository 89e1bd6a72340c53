#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Text;
}

namespace zv {

// The vehicle tier label of the info panels.
class TierInfouUI : public engine::Component {
public:
    std::string Template = "Tier";
    engine::Ref<engine::Text> lblTier;

    // Writes "Tier" and the numeral; an unknown vehicle (tier 0) keeps the last text.
    void ActivateTierNumber(int tankId);
    // Tiers 1 to 11 as Roman numerals; any other value gives "".
    static std::string ConvertToRomeNumber(int tier);
};

} // namespace zv
