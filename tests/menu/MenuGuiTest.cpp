/*
 * Checks where the battle button reacts and what it does: a tap inside its rectangle shows the
 * lobby screen and hides the menu object itself. Taps are injected as touches and travel through
 * the event system, so that object must exist first.
 */
#include "menu/MenuGui.h"

#include "../support/EngineTest.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/presentation/EventSystem.h"
#include "engine/presentation/Graphic.h"

namespace zv::test {
namespace {

class MenuGuiTest : public EngineTest {
protected:
    // Press and release go into separate frames, so the press is handled before its release
    // arrives.
    void Tap(engine::Vector2 at) {
        engine::Touch touch;
        touch.fingerId = 0;
        touch.position = at;
        touch.phase = engine::TouchPhase::Began;
        engine::Input::InjectTouch(touch);
        RunFrames(1);
        touch.phase = engine::TouchPhase::Ended;
        engine::Input::InjectTouch(touch);
        RunFrames(1);
    }
};

// On the 1920 by 1080 screen the button spans x 860..1060 and, from the top, y 440..490: from
// the bottom, 590..640.
TEST_F(MenuGuiTest, BattleButtonOpensTheLobbyScreenFromItsRectangleOnly) {
    engine::SceneObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    engine::SceneObject& lobby = engine::SceneObject::Create("LobbyScreen");
    lobby.SetActive(false);
    engine::SceneObject& owner = engine::SceneObject::Create("MenuGui");
    auto& gui = owner.AddComponent<MenuGui>();
    gui.lobbyScreen = &lobby;
    RunFrames(1);
    // Each point misses one edge by 5: 855 is left of 860, 645 above 640 and 585 below 590.
    for (engine::Vector2 outside : {engine::Vector2{855, 615}, engine::Vector2{960, 645}, engine::Vector2{960, 585}}) {
        Tap(outside);
        EXPECT_FALSE(lobby.ActiveSelf()) << outside.x << "," << outside.y;
    }
    // Inside the right and the lower edge by 5 each.
    Tap({1055, 595});
    EXPECT_TRUE(lobby.ActiveSelf());
    EXPECT_FALSE(owner.ActiveSelf());
    // The owner is inactive by now, so the search has to include inactive children.
    EXPECT_EQ(gui.battleButton->GetComponentInChildren<engine::Text>(true)->GetText(), "BATTLE");
}

} // namespace
} // namespace zv::test
