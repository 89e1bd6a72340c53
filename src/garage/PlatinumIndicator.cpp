#include "garage/PlatinumIndicator.h"

#include <algorithm>

namespace zv {

void PlatinumIndicator::SetDays(int days) {
    ShownHours = -1;
    ShownDays = std::clamp(days, 0, 999);
}

void PlatinumIndicator::SetHours(int hours) {
    ShownDays = -1;
    ShownHours = std::clamp(hours, 0, 24);
}

void PlatinumIndicator::SetBattles(int battles) { ShownBattles = battles; }

} // namespace zv
