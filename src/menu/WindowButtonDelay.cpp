#include "menu/WindowButtonDelay.h"

#include <utility>

namespace zv {

namespace {
// Runs on the owner's scheduler, which stops it with the owner; `pending` lives in the owner.
engine::Routine DelayedButtonStep(float seconds, bool* pending, std::function<void()> action) {
    co_await engine::WaitSeconds(seconds);
    *pending = false;
    action();
}
} // namespace

bool WindowButtonDelay::Run(engine::Component& owner, float seconds, int actionId, std::function<void()> action) {
    bool& pending = pending_[actionId];
    if (pending) return false;
    pending = true;
    if (!owner.StartRoutine(DelayedButtonStep(seconds, &pending, std::move(action))).Valid()) {
        pending = false;
        return false;
    }
    return true;
}

} // namespace zv
