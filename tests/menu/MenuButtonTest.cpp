/*
 * Checks that the in-battle menu button acts on release: a finger goes down on it, then lifts, and
 * the options window must open and take the tank controls away from the player.
 */
#include "menu/MenuButton.h"

#include "../support/EngineTest.h"
#include "content/TestMapScene.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Canvas.h"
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
    // The match is marked as running by hand, as the case under test is a press during battle.
    game->isGameStarted = true;
    engine::SceneObject& canvas = engine::SceneObject::Create("ButtonCanvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& obj = engine::SceneObject::Create("MenuButton");
    obj.GetTransform().SetParent(&canvas.GetTransform(), false);
    obj.AddComponent<engine::RectTransform>().SizeDelta({100, 100});
    obj.AddComponent<MenuButton>();
    engine::Touch finger;
    // The middle of a 1920 by 1080 screen, where the 100 by 100 button sits.
    finger.position = {960, 540};
    engine::Input::InjectTouch(finger);
    // The press gets a frame of its own, which shows that touching down opens nothing yet.
    RunFrames(1);
    EXPECT_FALSE(WindowManager::IsActiveWindowGameMenuOrOptions());
    finger.phase = engine::TouchPhase::Ended;
    engine::Input::InjectTouch(finger);
    RunFrames(1);
    EXPECT_TRUE(WindowManager::IsActiveWindowGameMenuOrOptions());
    EXPECT_FALSE(game->IsEnabledMyTankControll());
}

} // namespace
} // namespace zv::test
