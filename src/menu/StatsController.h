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

    // The share of won battles in percent, "0%" without battles.
    static std::string WinShare(int wins, int battles);
};

} // namespace zv
