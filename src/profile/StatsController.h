#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// The five career figures of the statistics panel.
class StatsController : public engine::Component {
public:
    engine::Ref<engine::Text> RankValue;
    engine::Ref<engine::Text> BattleValue;
    engine::Ref<engine::Text> WinValue;
    engine::Ref<engine::Text> KillValue;
    engine::Ref<engine::Text> TankValue;

    void Setup();

    // A whole number with its digits in groups of three, as the Swedish culture writes them:
    // U+00A0 between the groups, U+2212 before a negative number.
    static std::string GroupedNumber(long long value);
    // The share of won battles in percent, "0%" without battles.
    static std::string WinShare(int wins, int battles);
};

} // namespace zv
