#pragma once

#include <string>

namespace zv {

// The menu views that the garage's touch gestures address; a panel returns to one of them.
enum class TouchGestTarget {
    start = 0, none = 1, selectTank = 2, news = 3, vehicleInfo = 4, options = 5, buyCoins = 6, upgrades = 7,
    booster = 8, purchasedCoin = 9, selectNational = 10, selectorTank = 11, showRoom = 12, eraSelector = 13,
    login = 14, teamPlay = 15, chat = 16, language = 17, system = 18, shopping = 19, uiRightMenu = 20
};

std::string TouchGestTargetName(TouchGestTarget target);

} // namespace zv
