#include "netmatch/SceneLoadingManager.h"

#include "core/AppConstant.h"
#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    std::string SceneToLoad = "Scene000_DynaUI";
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

std::string SceneLoadingManager::SceneToLoad() { return state.SceneToLoad; }
void SceneLoadingManager::SceneToLoad(const std::string& scene) { state.SceneToLoad = scene; }

} // namespace zv
