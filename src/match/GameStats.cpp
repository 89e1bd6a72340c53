#include "match/GameStats.h"

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    GameResultEnum gameResult = GameResultEnum::None;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

GameResultEnum GameStats::GameResult() { return state.gameResult; }
void GameStats::GameResult(GameResultEnum value) { state.gameResult = value; }

} // namespace zv
