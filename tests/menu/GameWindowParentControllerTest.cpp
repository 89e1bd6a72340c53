/*
 * Checks that the parent object for game windows follows the loaded scene: present in the menu and
 * in the test map, gone in a scene that has none.
 */
#include "menu/GameWindowParentController.h"

#include "../support/EngineTest.h"
#include "content/TestMapScene.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace zv::test {
namespace {

class GameWindowParentControllerTest : public EngineTest {};

// Both the menu and the offline map give windows a parent under "GameGui"; each scene's own.
TEST_F(GameWindowParentControllerTest, MenuAndTestMapEachCarryTheWindowsParent) {
    // Both scenes load within one test, so the second round also shows the instance being replaced
    // by the new scene's own.
    for (const char* scene : {"Scene000_DynaUI", content::TestMapSceneName}) {
        SCOPED_TRACE(scene);
        engine::SceneManager::LoadScene(scene);
        RunFrames(2);
        GameWindowParentController* parent = GameWindowParentController::Instance();
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->GetGameObject().Name(), "GameGui");
        ASSERT_NE(parent->WindowParentObject.Get(), nullptr);
        EXPECT_EQ(parent->WindowParentObject->Parent(), &parent->GetGameObject().GetTransform());
    }
}

TEST_F(GameWindowParentControllerTest, NoneInASceneWithoutGameGui) {
    engine::SceneManager::LoadScene(content::TestMapSceneName);
    RunFrames(1);
    // Confirms there was an instance to lose; otherwise the null at the end could mean that none
    // was ever set.
    ASSERT_NE(GameWindowParentController::Instance(), nullptr);
    // A scene without the game's window parent.
    engine::SceneRegistry::Register("BareScene", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("BareScene");
    RunFrames(1);
    EXPECT_EQ(GameWindowParentController::Instance(), nullptr);
}

} // namespace
} // namespace zv::test
