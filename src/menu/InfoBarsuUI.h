#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match_hud/BarsuUI.h"

namespace zv {

// The six stat bars of the menu's vehicle information panels: each shows a vehicle type's start
// stat as a share of the best one in the whole catalogue.
class InfoBarsuUI : public engine::Component {
public:
    // Scene data; any of them may be missing.
    engine::Ref<BarsuUI> HPBars;
    engine::Ref<BarsuUI> DamagePerHitBars;
    engine::Ref<BarsuUI> ShotsPerMinBars;
    engine::Ref<BarsuUI> VehicleSpeedBars;
    engine::Ref<BarsuUI> ReverseSpeedBars;
    engine::Ref<BarsuUI> TurretTurnTimeBars;

    void Setup(int tankId);
};

} // namespace zv
