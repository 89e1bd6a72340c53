/*
 * Switches its own object off, then loads the main menu scene on start.
 */
#include "menu/MenuDynaLoader.h"

#include "core/AppConstant.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace zv {

void MenuDynaLoader::Start() {
    GetGameObject().SetActive(false);
    engine::SceneManager::LoadScene(AppConstant::SceneMainMenu());
}

} // namespace zv
