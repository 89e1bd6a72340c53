/*
 * Keeps a list of joysticks, made on the first registration, through which a joystick can ask
 * whether another one has latched a finger, and hands out the gathered output while emptying it.
 */
#include "match_hud/Joy.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace zv {

namespace {
struct State {
    // Handles, so a joystick destroyed with its scene simply drops out.
    std::optional<std::vector<engine::Ref<Joy>>> joysticks;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

void Joy::latchedFinger(int fingerId) {
    if (fingerId == lastFingerId) Restart();
}

engine::Vector2 Joy::GetAndNullPosition() {
    const engine::Vector2 taken = _position;
    _position = {0, 0};
    return taken;
}

void Joy::RegisterJoyToAvoidOverlaps() {
    if (!state.joysticks) state.joysticks.emplace();
    auto& list = *state.joysticks;
    // Handles of destroyed joysticks are dropped first; one that is already listed is not added
    // again, so registering twice changes nothing.
    std::erase_if(list, [](const engine::Ref<Joy>& joy) { return !joy; });
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

bool Joy::IsFingerUsedByOtherJoy(int fingerId) const {
    // An idle joystick holds -1 as its finger, so without this test it would seem to use finger
    // -1.
    if (!state.joysticks || fingerId == -1) return false;
    for (const engine::Ref<Joy>& joy : *state.joysticks)
        if (Joy* other = joy.Get(); other && other != this && other->IsFingerIdInUse(fingerId)) return true;
    return false;
}

void Joy::Clean() { state.joysticks.reset(); }

} // namespace zv
