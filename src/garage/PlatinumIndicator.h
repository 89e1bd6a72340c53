#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Text;
}

namespace zv {

class PlatinumDigits;

// The premium indicator of the top and bottom bars: the days or hours left of a premium period
// on three digit places, or the premium battles left on a label.
class PlatinumIndicator : public engine::Component {
public:
    engine::Ref<engine::Text> CountLabel;
    // Left, middle and right.
    engine::Ref<PlatinumDigits> placeDigit1;
    engine::Ref<PlatinumDigits> placeDigit2;
    engine::Ref<PlatinumDigits> placeDigit3;
    float offset2Digit = 0;
    float offset3Digit = 0;

    // Clamped to 0..999.
    void SetDays(int days);
    // Clamped to 0..24, followed by the hour mark.
    void SetHours(int hours);
    // Whole battles, thousands grouped by a no-break space.
    void SetBattles(int battles);
    void DeactivateAllDidits();
    void SetOffset2Digit() { SetOffsets(offset2Digit); }
    void SetOffset3Digit() { SetOffsets(offset3Digit); }

private:
    void SetOffsets(float offset);
};

} // namespace zv
