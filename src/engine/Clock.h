#pragma once

#include <cstdint>

namespace zv::engine {

// The one source of time. Date-times are 100 ns ticks since 0001-01-01 00:00:00.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double RealSeconds() const = 0;
    virtual std::int64_t UtcTicks() const = 0;
    // Offset of local time from UTC, in ticks.
    virtual std::int64_t LocalOffsetTicks() const = 0;
    std::int64_t LocalTicks() const { return UtcTicks() + LocalOffsetTicks(); }
    // Advances a manual clock by a frame's dt; the system clock ignores it.
    virtual void Advance(double /*seconds*/) {}

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // Ticks of 1970-01-01.
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;
};

// Real time, or a fixed multiple of it (the pace) that every process of a match shares, so that
// their game-time timers agree with each other and with the room server's time.
class SystemClock final : public Clock {
public:
    explicit SystemClock(double pace = 1);
    double RealSeconds() const override;
    std::int64_t UtcTicks() const override;
    std::int64_t LocalOffsetTicks() const override;

private:
    double start_;
    double pace_;
};

// A test's clock: moves only when told, and its date-time can jump on its own.
class ManualClock final : public Clock {
public:
    double RealSeconds() const override { return seconds_; }
    std::int64_t UtcTicks() const override { return utcTicks_; }
    std::int64_t LocalOffsetTicks() const override { return offset_; }
    void Advance(double seconds) override;
    void SetUtcTicks(std::int64_t ticks) { utcTicks_ = ticks; }
    void SetLocalOffsetTicks(std::int64_t ticks) { offset_ = ticks; }

private:
    double seconds_ = 0;
    // 2026-01-01 00:00:00 UTC.
    std::int64_t utcTicks_ = UnixEpochTicks + 1767225600LL * TicksPerSecond;
    std::int64_t offset_ = 0;
};

} // namespace zv::engine
