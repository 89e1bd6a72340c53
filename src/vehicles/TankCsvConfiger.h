#pragma once

#include <map>
#include <string>
#include <vector>

#include "vehicles/TankSettings.h"

namespace zv {

// Reader of the comma-separated stat table shipped as the text resource "TankSettings": one row
// of 19 integers per line, keyed by the vehicle id in its second column.
class TankCsvConfiger {
public:
    static inline const std::string CsvFile = "TankSettings";

    static TankCsvConfiger& Instance();
    TankCsvConfiger();

    void SetupByCsv();
    // Records with default values only: the catalogue's compiled-in stats are the ones in play.
    TankSettings CreateMinTankSettings(int tankId) const;
    TankSettings CreateMaxTankSettings(int tankId) const;
    float GetMinVR(int tankId) const;

    bool hasCsvAsset = false;
    std::map<int, std::vector<int>> tankConfig;
};

} // namespace zv
