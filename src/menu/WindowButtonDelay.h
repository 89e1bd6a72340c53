#pragma once

#include <array>
#include <functional>

#include "engine/Component.h"

namespace zv {

// The windows' buttons act a short delay after the tap. While an action waits, another tap on the
// same button is ignored, so a double tap sends, counts or quits once. Hiding the window stops the
// waiting steps; its owner calls `Clear` from OnDisable so the next showing takes taps again.
class WindowButtonDelay {
public:
    static constexpr int MaxActions = 12;

    // Starts `action` on `owner` after `seconds`; false when this action already waits.
    bool Run(engine::Component& owner, float seconds, int actionId, std::function<void()> action);
    bool IsPending(int actionId) const { return pending_[actionId]; }
    void Clear() { pending_.fill(false); }

private:
    engine::Routine DelayedButtonStep(float seconds, int actionId, std::function<void()> action);
    std::array<bool, MaxActions> pending_{};
};

} // namespace zv
