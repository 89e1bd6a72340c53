#include "menu/WindowButtonDelay.h"

#include <utility>

namespace zv {

// Runs on the owner's scheduler, which stops it with the owner, in which this delay lives. A plain member: clang's
// coverage instrumentation cannot place the parts of a static or file-local coroutine.
engine::Routine WindowButtonDelay::DelayedButtonStep(float seconds, int actionId, std::function<void()> action) {
    co_await engine::WaitSeconds(seconds);
    pending_[actionId] = false;
    action();
}

bool WindowButtonDelay::Run(engine::Component& owner, float seconds, int actionId, std::function<void()> action) {
    bool& pending = pending_[actionId];
    if (pending) return false;
    pending = true;
    if (!owner.StartRoutine(DelayedButtonStep(seconds, actionId, std::move(action))).Valid()) {
        pending = false;
        return false;
    }
    return true;
}

} // namespace zv
