#pragma once

// What the match benchmarks share: probes that split a frame's CPU time into its phases (one object
// added before every other component and one after them, so their callbacks bracket each phase's
// walk; the last one's routine resumes once the physics step and its callbacks are done), and the
// parser of their vehicle counts.

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <time.h>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace zv::bench {

// The thread's own CPU time: on a machine shared with other work the wall time also counts the
// turns the core gave to others.
inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The clock of the probes inside a frame. Reading the thread's CPU time is a system call of about a
// microsecond here, and a frame holds nine probes: at 12 vehicles they were 4 % of the frame they
// measured. The monotonic clock is read without one, and on a core of its own a phase's time on it
// is the phase's CPU time.
inline double ProbeSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The frame's phases the probes can tell apart; "rest" is the frame minus all of them (clock,
// input, routines, scene loads and delivered results, end of frame).
enum Phase { FixedUpdates, PhysicsStep, StartAndUpdate, LateUpdates, Rest, PhaseCount };
inline constexpr std::array<const char*, PhaseCount> kPhaseNames = {
    "fixed-step components", "physics step", "start and update", "late update", "rest of the frame"};

struct PhaseClock {
    std::array<double, PhaseCount> seconds{};
    double fixedStart = 0, updateStart = 0, lateStart = 0, stepStart = 0;
    int steps = 0;
};
inline PhaseClock phaseClock;

class FirstProbe : public engine::Component {
public:
    void FixedUpdate() override { phaseClock.fixedStart = ProbeSeconds(); }
    void Update() override { phaseClock.updateStart = ProbeSeconds(); }
    void LateUpdate() override { phaseClock.lateStart = ProbeSeconds(); }
};

class LastProbe : public engine::Component {
public:
    void Start() override { StartRoutine(Measure()); }
    void FixedUpdate() override {
        phaseClock.stepStart = ProbeSeconds();
        phaseClock.seconds[FixedUpdates] += phaseClock.stepStart - phaseClock.fixedStart;
    }
    void Update() override { phaseClock.seconds[StartAndUpdate] += ProbeSeconds() - phaseClock.updateStart; }
    void LateUpdate() override { phaseClock.seconds[LateUpdates] += ProbeSeconds() - phaseClock.lateStart; }
    engine::Routine Measure() {
        for (;;) {
            co_await engine::WaitFixedStep();
            phaseClock.seconds[PhysicsStep] += ProbeSeconds() - phaseClock.stepStart;
            ++phaseClock.steps;
        }
    }
};

// The phases of a run of `total` CPU seconds, the rest filled in.
inline std::array<double, PhaseCount> PhasesOf(double total) {
    std::array<double, PhaseCount> out = phaseClock.seconds;
    double measured = 0;
    for (int p = 0; p < Rest; ++p) measured += out[p];
    out[Rest] = total > measured ? total - measured : 0;
    return out;
}

// "N[,N...]", each count within [least, most].
inline bool ParseCounts(const std::string& text, int least, int most, std::vector<int>& counts) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        const long n = std::strtol(part.c_str(), &end, 10);
        if (part.empty() || *end != '\0' || n < least || n > most) return false;
        counts.push_back(static_cast<int>(n));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !counts.empty();
}

} // namespace zv::bench
