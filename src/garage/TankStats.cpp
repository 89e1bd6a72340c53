#include "garage/TankStats.h"

#include <vector>

#include "core/ConvertUtils.h"
#include "profile/UserSettings.h"

namespace zv {

TankStats::TankStats(int tankId) : tankID(tankId) { RestoreFromDaoString(UserSettings::ReadTankStats(tankId)); }

void TankStats::RestoreFromDaoString(const std::string& text) {
    daoString = text;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Parts 0 to 3 are the battle dates; the totals follow.
    int* totals[] = {&battles, &wins, &kills, &damage};
    for (std::size_t i = 0; i < 4; ++i)
        if (parts.size() > 4 + i) *totals[i] = ConvertUtils::StringToInt(parts[4 + i]);
}

} // namespace zv
