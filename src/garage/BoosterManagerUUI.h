#pragma once

#include <string>

namespace zv {

// The booster slots of one vehicle type as the garage shows them.
class BoosterManagerUUI {
public:
    // The store key of a vehicle type's booster slots: "tbs" followed by the id.
    static std::string DaoKey(int tankId);
};

} // namespace zv
