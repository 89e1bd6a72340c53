#include "match_hud/PanelGameChat.h"

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    engine::Ref<PanelGameChat> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

PanelGameChat* PanelGameChat::Instance() { return state.instance.Get(); }

void PanelGameChat::Awake() { state.instance = this; }

void PanelGameChat::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

} // namespace zv
