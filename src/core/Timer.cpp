#include "core/Timer.h"

#include "engine/Clock.h"
#include "engine/Engine.h"

namespace zv {

void Timer::Start() {
    startTicks = engine::Engine::Current().GetClock().LocalTicks();
    isStarted_ = true;
}

void Timer::Stop() {
    if (!isStarted_) {
        Reset();
        return;
    }
    isStarted_ = false;
    stopTicks = engine::Engine::Current().GetClock().LocalTicks();
    elapsed_ = static_cast<float>(static_cast<double>(stopTicks - startTicks) /
                                  static_cast<double>(engine::Clock::TicksPerSecond));
}

void Timer::Reset() {
    startTicks = 0;
    stopTicks = 0;
    elapsed_ = 0;
    isStarted_ = false;
}

} // namespace zv
