#pragma once

#include "engine/Component.h"

namespace zv {

// The premium account's reward bonus, as a percentage and as a factor.
class PlatinumAccountManager : public engine::Component {
public:
    static constexpr int platinumPercentBonus = 50;
    static constexpr float platinumBonus = 1.5f;
};

} // namespace zv
