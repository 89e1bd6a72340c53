#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// The brigade's battle numbers on the brigade statistics panel.
class BrigadeStats : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Text> PrestigePointsValue;
    engine::Ref<engine::Text> DrawValue;
    engine::Ref<engine::Text> DefeatValue;
    engine::Ref<engine::Text> WinValue;
    engine::Ref<engine::Text> ForfeitValue;
    engine::Ref<engine::Text> KillValue;
    engine::Ref<engine::Text> DamageValue;

    void Setup();
    // Wins, draws, forfeits, defeats, destroyed vehicles, damage and prestige points joined by the
    // field separator. Anything but seven whole numbers changes no label.
    void SetStatistics(const std::string& statistics);
};

} // namespace zv
