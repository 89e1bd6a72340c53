/*
 * Takes elapsed seconds from the steady clock, which never runs backwards, and date-times from the
 * system clock; the pace scales only the elapsed seconds.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace zv::engine {

namespace {
double Monotonic() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

SystemClock::SystemClock(double pace) : start_(Monotonic()), pace_(pace > 0 ? pace : 1) {}

double SystemClock::RealSeconds() const { return (Monotonic() - start_) * pace_; }

std::int64_t SystemClock::UtcTicks() const {
    using namespace std::chrono;
    auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // The system clock counts from 1970: one second past it is 1,000,000,000 ns, so 10,000,000
    // ticks on top of UnixEpochTicks.
    return UnixEpochTicks + ns / 100;
}

std::int64_t SystemClock::LocalOffsetTicks() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

void ManualClock::Advance(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) return;
    seconds_ += seconds;
    utcTicks_ += static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond));
}

} // namespace zv::engine
