#include "match/GameManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "match_hud/PlayerCamera.h"

namespace zv {

namespace {
struct State {
    engine::Ref<GameManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

GameManager* GameManager::Instance() {
    if (state.instance) return state.instance.Get();
    engine::Log::Warning("GameManager.instance is null! Either bad GameManager.Instance call or GameManager is not in the scene.");
    engine::SceneObject* object = engine::FindObject("GameManager");
    if (!object) {
        engine::Log::Warning("Not find GameManager object");
        return nullptr;
    }
    GameManager* found = object->GetComponent<GameManager>();
    if (found) state.instance = found;
    return found;
}

void GameManager::Awake() { state.instance = this; }

void GameManager::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

} // namespace zv
