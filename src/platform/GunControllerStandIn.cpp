/*
 * Keeps the held buttons in one static array that the engine's reset hook clears; numbers outside
 * it read as not held and are ignored when set.
 */
#include "platform/GunControllerStandIn.h"

#include <array>

#include "engine/Engine.h"

namespace zv::platform {

namespace {
// One more than the highest button, so the number itself is the index.
constexpr int ButtonCount = 14;
struct State {
    std::array<bool, ButtonCount> held{};
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

bool GunControllerStandIn::IsButtonHeld(int button) {
    return button >= 0 && button < ButtonCount && state.held[static_cast<std::size_t>(button)];
}

void GunControllerStandIn::SetButtonHeld(int button, bool held) {
    if (button >= 0 && button < ButtonCount) state.held[static_cast<std::size_t>(button)] = held;
}

} // namespace zv::platform
