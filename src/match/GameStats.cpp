#include "match/GameStats.h"

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    GameResultEnum gameResult = GameResultEnum::None;
    float gameAvgFps = 0.0f;
    bool hasToUploadToBackend = false;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

GameResultEnum GameStats::GameResult() { return state.gameResult; }
void GameStats::GameResult(GameResultEnum value) { state.gameResult = value; }
float GameStats::GameAvgFps() { return state.gameAvgFps; }
void GameStats::GameAvgFps(float value) { state.gameAvgFps = value; }
bool GameStats::HasToUploadToBackend() { return state.hasToUploadToBackend; }
void GameStats::HasToUploadToBackend(bool value) { state.hasToUploadToBackend = value; }

} // namespace zv
