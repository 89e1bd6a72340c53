/*
 * Holds a vehicle's battle record and converts it to and from eight text fields. The constructor
 * loads the stored text over zeroed totals, so fields that are absent stay 0; changes are stored
 * only through SaveTankStats.
 */
#include "garage/TankStats.h"

#include <vector>

#include "engine/Math.h"
#include "profile/UserSettings.h"

namespace zv {

TankStats::TankStats(int tankId) : tankID(tankId) { RestoreFromDaoString(UserSettings::ReadTankStats(tankId)); }

void TankStats::LastBattle(DateTime when) {
    lastBattle = when;
    // A default DateTime means no battle yet, so only the first call sets both dates.
    if (firstBattle == DateTime{}) firstBattle = when;
}

std::string TankStats::ToDaoString() const {
    const std::string s(1, separator);
    return ConvertUtils::ToStringDate(firstBattle) + s + ConvertUtils::ToStringTime(firstBattle) + s +
           ConvertUtils::ToStringDate(lastBattle) + s + ConvertUtils::ToStringTime(lastBattle) + s +
           std::to_string(battles) + s + std::to_string(wins) + s + std::to_string(kills) + s + std::to_string(damage);
}

void TankStats::SaveTankStats() const { UserSettings::SaveTankStats(tankID, ToDaoString()); }

void TankStats::RestoreFromDaoString(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // Empty fields are kept as parts, so the positions of later fields do not shift.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (parts.size() < 2) return;
    firstBattle = ConvertUtils::StrDateAndTimeToDateTime(parts[0], parts[1]);
    if (parts.size() < 4) return;
    lastBattle = ConvertUtils::StrDateAndTimeToDateTime(parts[2], parts[3]);
    // The order must match ToDaoString, where the totals are fields 4 to 7. A text with six fields
    // fills battles and wins only.
    int* totals[] = {&battles, &wins, &kills, &damage};
    for (std::size_t i = 0; i < 4; ++i)
        if (parts.size() > 4 + i) *totals[i] = ConvertUtils::StringToInt(parts[4 + i]);
}

} // namespace zv
