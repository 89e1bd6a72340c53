#pragma once

#include "engine/Component.h"

namespace zv {

// The premium indicator of the top and bottom bars: the days or hours left of a premium period
// and the premium battles left. The digit sprites come with the garage's premium widgets; until
// then the indicator keeps what it was asked to draw.
class PlatinumIndicator : public engine::Component {
public:
    // -1 while nothing of that kind is drawn. Days and hours share the digit places, so drawing
    // one clears the other.
    int ShownDays = -1;
    int ShownHours = -1;
    int ShownBattles = -1;

    // Clamped to 0..999.
    void SetDays(int days);
    // Clamped to 0..24.
    void SetHours(int hours);
    void SetBattles(int battles);
};

} // namespace zv
