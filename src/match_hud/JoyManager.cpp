#include "match_hud/JoyManager.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<JoyManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state.instance.reset(); }), true);
} // namespace

JoyManager& JoyManager::Instance() {
    if (!state.instance) state.instance = std::make_unique<JoyManager>();
    return *state.instance;
}

float JoyManager::Steer() const { return engine::Mathf::Clamp(engine::Input::GetAxis("Horizontal"), -1.0f, 1.0f); }

float JoyManager::Accel() const { return engine::Mathf::Clamp(engine::Input::GetAxis("Vertical"), -1.0f, 1.0f); }

} // namespace zv
