#include "content/LoadingScene.h"

#include "content/SceneBuilding.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "netmatch/SceneLoadingManager.h"

namespace zv::content {

namespace {
void BuildLoadingScene(engine::Scene&) {
    // The ban check goes through the process's backend client.
    EnsureBackEndManager();
    engine::SceneObject::Create("SceneLoadingManager").AddComponent<SceneLoadingManager>();
}
} // namespace

void RegisterLoadingScene() { engine::SceneRegistry::Register("SceneLoading", &BuildLoadingScene); }

} // namespace zv::content
