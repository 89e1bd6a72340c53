#include "menu/MenuButton.h"

#include "../support/EngineTest.h"
#include "content/TestMapScene.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "menu/WindowManager.h"

namespace zv::test {
namespace {

class MenuButtonTest : public EngineTest {};

TEST_F(MenuButtonTest, ReleasedOpensTheMatchOptionsAndTakesTheControlsInBattle) {
    engine::SceneManager::LoadScene(content::TestMapSceneName);
    RunFrames(1);
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    game->isGameStarted = true;
    auto& button = engine::SceneObject::Create("MenuButton").AddComponent<MenuButton>();
    engine::PointerEventData finger;
    finger.pointerId = 0;
    button.OnPointerDown(finger);
    EXPECT_FALSE(WindowManager::IsActiveWindowGameMenuOrOptions());
    button.OnPointerUp(finger);
    EXPECT_TRUE(WindowManager::IsActiveWindowGameMenuOrOptions());
    EXPECT_FALSE(game->IsEnabledMyTankControll());
}

} // namespace
} // namespace zv::test
