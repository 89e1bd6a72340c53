/*
 * Checks that the loader, placed alone in a scene, moves on by itself to the main menu scene
 * within three frames and that the menu's manager exists there.
 */
#include "menu/MenuDynaLoader.h"

#include "../support/EngineTest.h"
#include "core/AppConstant.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "menu/MenuManager.h"

namespace zv::test {
namespace {

class MenuDynaLoaderTest : public EngineTest {};

TEST_F(MenuDynaLoaderTest, GoesOnToTheMainMenu) {
    engine::SceneObject& loader = engine::SceneObject::Create("Loader");
    loader.AddComponent<MenuDynaLoader>();
    RunFrames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), AppConstant::SceneMainMenu());
    EXPECT_NE(MenuManager::Instance(), nullptr);
}

} // namespace
} // namespace zv::test
