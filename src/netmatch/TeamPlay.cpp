#include "netmatch/TeamPlay.h"

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    bool isOpenTeamPlay = false;
    bool isBrigadeWar = false;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

bool TeamPlay::IsOpenTeamPlay() { return state.isOpenTeamPlay; }
void TeamPlay::IsOpenTeamPlay(bool value) { state.isOpenTeamPlay = value; }
bool TeamPlay::IsBrigadeWar() { return state.isBrigadeWar; }
void TeamPlay::IsBrigadeWar(bool value) { state.isBrigadeWar = value; }

} // namespace zv
