#include "match/GameStats.h"

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    GameResultEnum gameResult = GameResultEnum::None;
    float gameAvgFps = 0.0f;
    bool hasToUploadToBackend = false;
    GameStats instance;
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

GameStats& GameStats::Instance() { return state.instance; }

void GameStats::PlayerIsKilled(int playerId, float gameTimeElapsed) { timeAlive[playerId] = gameTimeElapsed; }

void GameStats::PlayerKilledEnemy(int playerId) { ++kills[playerId]; }

void GameStats::PlayerFireShell(int playerId) { ++shots[playerId]; }

int GameStats::Shots(int playerId) const {
    auto it = shots.find(playerId);
    return it == shots.end() ? 0 : it->second;
}

int GameStats::Kills(int playerId) const {
    auto it = kills.find(playerId);
    return it == kills.end() ? 0 : it->second;
}

float GameStats::TimeAlive(int playerId) const {
    auto it = timeAlive.find(playerId);
    return it == timeAlive.end() ? -1.0f : it->second;
}

} // namespace zv
