#include "match/GameConfig.h"

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    std::string GameSceneName;
    GCPlayer Player;
    StartingList startingList;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

std::string GameConfig::GameSceneName() { return state.GameSceneName; }
void GameConfig::GameSceneName(const std::string& name) { state.GameSceneName = name; }
GCPlayer& GameConfig::Player() { return state.Player; }
StartingList& GameConfig::startingList() { return state.startingList; }

} // namespace zv
