#include <gtest/gtest.h>

#include <string>

#include "../match_hud/TestMapHudFixture.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "match_hud/ChatBoardManager.h"
#include "match_hud/DigitalJoyuUI.h"
#include "match_hud/NguiMiniMap.h"
#include "match_hud/PanelGameChat.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// The offline test map played as a new player would: by touches on the HUD only.
class MatchScreenEndToEndTest : public TestMapHudFixture {
protected:
    // A finger down and up again on a widget.
    void TapOn(const engine::SceneObject& widget) {
        const Vector2 at = CentreOf(widget);
        Script({Touch(0, 0, "began", at), Touch(1, 0, "ended", at)});
        RunFrames(3);
    }
};

TEST_F(MatchScreenEndToEndTest, DrivingShowsOnTheMinimapAndAQuickChatCommandShowsOnTheBoard) {
    ASSERT_TRUE(Gm().IsGameStarted());
    NguiMiniMap* map = NguiMiniMap::Instance();
    ASSERT_TRUE(map && map->HasScale());
    ASSERT_TRUE(map->isTankListReady);

    // Forward on the digital joystick for a second and a half.
    DigitalJoyuUI& joy = *Gui().digitalJoy();
    const Vector2 forward = joy.joyCenter + Vector2{0, 80};
    const Vector3 start = own->GetTransform().Position();
    Script({Touch(0, 0, "began", forward), Touch("1-90", 0, "stationary", forward), Touch(91, 0, "ended", forward)});
    RunFrames(95);
    const Vector3 end = own->GetTransform().Position();
    EXPECT_GT(Vector3::Distance(start, end), 1.0f) << "the joystick drove the own vehicle";

    // A record for every vehicle of the match; the map's spotting sees every one of them, all
    // within the view range of the own side, and each sits at its scaled place.
    EXPECT_EQ(map->tankItemArray.size(), Gm().GetAllTankControllers().size());
    int shown = 0;
    for (const NguiMapItem& item : map->tankItemArray) {
        if (!item.tankController->IsSpotted()) continue;
        ASSERT_TRUE(item.IsIconShown());
        const Vector3 world = item.tankController->GetTransform().Position();
        const Vector3 icon = item.miniMapTankIcon->GetTransform().LocalPosition();
        // Placed in the frame's update, before that frame's physics step moves a rolling vehicle on.
        EXPECT_NEAR(icon.x, world.x * map->koefWidth, 0.5f);
        EXPECT_NEAR(icon.y, world.z * map->koefHeight - item.distancHeight, 0.5f);
        ++shown;
    }
    EXPECT_EQ(shown, static_cast<int>(Gm().GetAllTankControllers().size()));

    // The commands button opens the commands; one of them goes on the board with the own name.
    PanelGameChat& chat = *PanelGameChat::Instance();
    ASSERT_TRUE(chat.chatButton->ActiveSelf());
    TapOn(*chat.chatButton);
    ASSERT_TRUE(chat.chatButtons->ActiveSelf());
    engine::SceneObject* attack = engine::FindObject("AttackButton");
    ASSERT_NE(attack, nullptr);
    TapOn(*attack);
    EXPECT_FALSE(chat.chatButtons->ActiveSelf());
    const std::string nick = own->NickName();
    EXPECT_EQ(ChatBoardManager::Instance()->LineText(0),
              "<color=#ffffffff>" + (nick.empty() ? std::string() : "<b>" + nick + "</b>: ") + "Attack!</color>");
}

} // namespace
} // namespace zv::test
