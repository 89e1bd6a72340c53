#pragma once

#include <cstdint>

namespace zv {

// A wall-clock stopwatch in 100 ns ticks of the engine's local date-time, so a change of the
// device clock between start and stop changes what it measures.
class Timer {
public:
    void Start();
    void Stop();
    void Reset();
    // Seconds of the last completed start-stop pair; does not advance while running.
    float Elapsed() const { return elapsed_; }
    bool IsStarted() const { return isStarted_; }

    std::int64_t startTicks = 0;
    std::int64_t stopTicks = 0;

private:
    float elapsed_ = 0;
    bool isStarted_ = false;
};

} // namespace zv
