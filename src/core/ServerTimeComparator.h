#pragma once

#include <cstdint>

#include "core/ConvertUtils.h"

namespace zv {

// Pairs one time of the backend's clock with the local time it arrived at, so later backend times
// (brigade-war starts, notifications) can be shown in local time.
class ServerTimeComparator {
public:
    DateTime ServerTime;
    DateTime LocalTime;

    ServerTimeComparator() = default;

    // Stamps the server time with the local clock of this moment.
    void SetTimes(DateTime serverTime);
    // ServerTime minus LocalTime, in 100 ns ticks.
    std::int64_t GetTime() const;
    // Only the offset's hours, minutes and seconds are applied: whole days and fractions of a
    // second are left out, so clocks a day apart or a blink apart give the same local time.
    DateTime GetLocalTime(DateTime compareTime) const;
};

} // namespace zv
