/*
 * Holds the choices for a match in one static State, which menu, lobby and match code read and
 * write through plain accessors. The two Prepare methods set the scene and the tutorial flag
 * together, so a tutorial's flag does not carry over into the next ordinary match.
 */
#include "match/GameConfig.h"

#include <algorithm>

#include "core/AppConstant.h"
#include "engine/Engine.h"
#include "engine/Settings.h"

namespace zv {

namespace {
struct State {
    GCPlayer Player;
    std::vector<GCPlayer> AiPlayers;
    std::optional<std::string> GameSceneName;
    bool IsGameSceneLoading = false;
    int TankHP = 0;
    bool IsTutorial = false;
    std::optional<std::string> JoinedRoomName;
    StartingList startingList;
};
State state;
// Registered during static initialisation; an engine reset then puts every field back to its
// default at once, including fields added to State later.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

const engine::Color32 GameConfig::myteamColor{128, 162, 255, 255};
const engine::Color32 GameConfig::enemyColor{255, 128, 128, 255};

GCPlayer& GameConfig::Player() { return state.Player; }
std::vector<GCPlayer>& GameConfig::AiPlayers() { return state.AiPlayers; }
void GameConfig::ResetAiPlayers() { state.AiPlayers = {}; }

engine::Color GameConfig::GetColorByTankPlayerType(bool isEnemy) {
    const engine::Color32 c = isEnemy ? enemyColor : myteamColor;
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Settings outside one minute to one hour are pulled to the nearer end: 10 gives 60, 5000 gives
// 3600.
int GameConfig::GameDurationInSeconds() { return std::clamp(engine::Settings::GetInt("match-seconds"), 60, 3600); }

std::optional<std::string> GameConfig::GameSceneName() { return state.GameSceneName; }
void GameConfig::GameSceneName(const std::optional<std::string>& name) { state.GameSceneName = name; }

int GameConfig::MapId() {
    if (!state.GameSceneName) return -1;
    const std::vector<std::string>& games = AppConstant::SceneGames();
    auto it = std::find(games.begin(), games.end(), *state.GameSceneName);
    // The position in SceneGames is the id, so reordering that list changes the ids of the maps.
    return it == games.end() ? -1 : static_cast<int>(it - games.begin());
}

// Shifts the ids so that 0 means no known map: the first scene gives 1, an absent one -1 + 1 = 0.
int GameConfig::GameSceneNameId() { return MapId() + 1; }
bool GameConfig::IsGameSceneLoading() { return state.IsGameSceneLoading; }
void GameConfig::IsGameSceneLoading(bool value) { state.IsGameSceneLoading = value; }
int GameConfig::TankHP() { return state.TankHP; }
void GameConfig::TankHP(int value) { state.TankHP = value; }
bool GameConfig::IsTutorial() { return state.IsTutorial; }
void GameConfig::IsTutorial(bool value) { state.IsTutorial = value; }
std::optional<std::string> GameConfig::JoinedRoomName() { return state.JoinedRoomName; }
void GameConfig::JoinedRoomName(const std::optional<std::string>& name) { state.JoinedRoomName = name; }
StartingList& GameConfig::startingList() { return state.startingList; }

// Touches only the scene and its two flags; players, bots, hit points, room name and starting list
// stay as they were set.
void GameConfig::PrepareGameSceneForLoading(const std::string& gameSceneName) {
    state.GameSceneName = gameSceneName;
    state.IsGameSceneLoading = false;
    state.IsTutorial = false;
}

void GameConfig::PrepareTutorialSceneForLoading() {
    state.GameSceneName = "Scene002_SATURNUS";
    state.IsGameSceneLoading = false;
    state.IsTutorial = true;
}

} // namespace zv
