/*
 * Times the loading of a match scene and tells GameNetwork when it starts and ends. The one
 * instance is made on first use and destroyed by the engine's reset hook, so no reference to it
 * may be kept across a reset.
 */
#include "netmatch/GameLoader.h"

#include <memory>

#include "engine/Engine.h"
#include "netmatch/GameNetwork.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<GameLoader> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state.instance.reset(); }), true);
} // namespace

GameLoader& GameLoader::Instance() {
    if (!state.instance) state.instance = std::make_unique<GameLoader>();
    return *state.instance;
}

void GameLoader::OnSceneLoadingStarted() {
    LoadingTimer.Start();
    GameNetwork::GameJustStartLoading();
}

void GameLoader::OnSceneLoaded() {
    LoadingTimer.Stop();
    GameNetwork::GameJustLoaded();
}

float GameLoader::GetLoadingDuration() const { return LoadingTimer.Elapsed(); }

} // namespace zv
