/*
 * Keeps two clock readings and shifts backend times by their difference. SetTimes takes both
 * together, because GetTime's result means something only for readings of the same moment.
 */
#include "core/ServerTimeComparator.h"

#include "engine/Clock.h"

namespace zv {

void ServerTimeComparator::SetTimes(DateTime serverTime) {
    ServerTime = serverTime;
    LocalTime = DateTime::Now();
}

std::int64_t ServerTimeComparator::GetTime() const { return ServerTime.Ticks - LocalTime.Ticks; }

DateTime ServerTimeComparator::GetLocalTime(DateTime compareTime) const {
    const std::int64_t offset = GetTime();
    // Division truncates toward zero, so each component keeps the offset's sign.
    const std::int64_t hours = offset / DateTime::TicksPerHour % 24;
    const std::int64_t minutes = offset / DateTime::TicksPerMinute % 60;
    const std::int64_t seconds = offset / engine::Clock::TicksPerSecond % 60;
    // An offset of 26 h 30 min gives 26 % 24 = 2 hours and 1590 % 60 = 30 minutes.
    DateTime local = compareTime;
    local.Ticks -= hours * DateTime::TicksPerHour;
    local.Ticks -= minutes * DateTime::TicksPerMinute;
    local.Ticks -= seconds * engine::Clock::TicksPerSecond;
    return local;
}

} // namespace zv
