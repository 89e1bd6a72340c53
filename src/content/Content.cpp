#include "content/Content.h"

#include "content/MainMenuScene.h"
#include "content/Scenes.h"

#include "engine/Engine.h"

namespace zv::content {

void RegisterAll() {
    using namespace zv::engine;
    SceneRegistry::Register("SceneObbLoader", &BuildSceneObbLoader);
    SceneRegistry::Register("Scene000_DynaUI", &BuildMainMenuScene);
    RegisterMainMenuAssets();
}

} // namespace zv::content
