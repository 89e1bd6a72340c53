#include "match_hud/HealthBar.h"

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    engine::Ref<HealthBar> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

HealthBar* HealthBar::Instance() { return state.instance.Get(); }

void HealthBar::UpdateValue(int damage) {
    lastDamage = damage;
    ++updateCount;
}

void HealthBar::Awake() { state.instance = this; }

void HealthBar::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

} // namespace zv
