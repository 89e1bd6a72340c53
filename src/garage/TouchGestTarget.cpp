/*
 * Gives a gesture target its readable name, as the swipe classifier logs it.
 */
#include "garage/TouchGestTarget.h"

#include <array>

namespace zv {

std::string TouchGestTargetName(TouchGestTarget target) {
    // Indexed by the enum's value, so a new target needs its name at the same position and a
    // larger array size.
    static constexpr std::array<const char*, 21> kNames = {
        "start",   "none",      "selectTank", "news",        "vehicleInfo", "options",  "buyCoins",
        "upgrades", "booster",  "purchasedCoin", "selectNational", "selectorTank", "showRoom", "eraSelector",
        "login",   "teamPlay",  "chat",       "language",    "system",      "shopping", "uiRightMenu"};
    const int value = static_cast<int>(target);
    // A value outside the table comes back as its number, such as "21".
    if (value < 0 || value >= static_cast<int>(kNames.size())) return std::to_string(value);
    return kNames[static_cast<std::size_t>(value)];
}

} // namespace zv
