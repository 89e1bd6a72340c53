#pragma once

#include <string>

namespace zv {

// The first-generation booster slots of one vehicle type, stored under "tbs" + id.
class BoosterManager {
public:
    explicit BoosterManager(int tankId);
    static std::string DaoKey(int tankId);
    // Empties the slots and deletes the stored record.
    void DeleteAllBoosters();

    int tankId;
};

} // namespace zv
