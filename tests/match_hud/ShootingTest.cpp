#include "match_hud/Shooting.h"

#include "TestMapHudFixture.h"
#include "engine/presentation/Animator.h"
#include "match_hud/JoyController.h"
#include "match_hud/PanelGameChat.h"
#include "profile/PropertiesManager.h"
#include "core/AppManager.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "weapons/GunLauncher.h"

namespace zv::test {
namespace {

using engine::Vector2;

// Tap-to-fire on the test map: the fire type setting says Tap.
class ShootingTest : public TestMapHudFixture {
protected:
    void SetUp() override {
        TestMapHudFixture::SetUp();
        CountOwnShots();
        PropertiesManager::FireType(FireTypeEnum::Tap);
        Gm().ActivateMyTankControll();
        ASSERT_TRUE(Tap().GetGameObject().ActiveInHierarchy());
        RunFor(10);  // loaded
    }
    static Shooting& Tap() { return *Gui().GetShooting(); }
    int Shots() const { return OwnShots(); }
    static bool MarkerShown() { return Tap().shootbtn->Enabled(); }
    // Down, held for some frames, lifted at a point.
    static void TapAt(Vector2 down, int heldFrames, Vector2 up) {
        Script({Touch(0, 0, "began", down), Touch("1-" + std::to_string(heldFrames), 0, "stationary", down),
                Touch(heldFrames + 1, 0, "ended", up)});
    }
    // Inside the tap area and outside the camera touch pad and the quick-chat block.
    static constexpr Vector2 spot{700, 900};
};

TEST_F(ShootingTest, ShortTapFiresOnceAndTheStopFollowsOnTheFirstFrameNotReloading) {
    const int before = Shots();
    TapAt(spot, 5, spot);
    RunFrames(9);
    EXPECT_EQ(Shots(), before + 1);
    EXPECT_TRUE(MarkerShown());
    EXPECT_EQ(Tap().shootbtn->GetTransform().Position().x, spot.x);
    EXPECT_EQ(Tap().shootbtn->GetTransform().Position().y, spot.y);
    EXPECT_EQ(Tap().anim->GetInteger("state"), Shooting::Fade);
    // The fire command stands while the shell reloads and is stopped once it has.
    ASSERT_TRUE(own->IsLoadingProjectile());
    EXPECT_TRUE(Tap().fire_now);
    ASSERT_TRUE(RunUntil([&] { return !own->IsLoadingProjectile(); }));
    RunFrames(1);
    EXPECT_FALSE(Tap().fire_now);
    EXPECT_EQ(Shots(), before + 1);
}

TEST_F(ShootingTest, MarkerHidesTwoThirdsOfASecondAfterTheLastTapOnceTheShellHasReloaded) {
    TapAt(spot, 2, spot);
    RunFrames(5);
    ASSERT_TRUE(MarkerShown());
    ASSERT_TRUE(own->IsLoadingProjectile());
    ASSERT_GT(own->GetGunLaucher()->GetReloadTime(), 0.8f);
    RunFor(0.7);
    EXPECT_TRUE(own->IsLoadingProjectile());
    EXPECT_TRUE(MarkerShown());
    ASSERT_TRUE(RunUntil([&] { return !own->IsLoadingProjectile(); }));
    RunFrames(1);
    EXPECT_FALSE(MarkerShown());
}

TEST_F(ShootingTest, TapDuringAReloadShowsTheMarkerAndSendsNoFire) {
    const int before = Shots();
    TapAt(spot, 2, spot);
    RunFrames(5);
    ASSERT_EQ(Shots(), before + 1);
    ASSERT_TRUE(own->IsLoadingProjectile());
    const Vector2 second{720, 880};
    TapAt(second, 2, second);
    RunFrames(5);
    EXPECT_EQ(Tap().shootbtn->GetTransform().Position().x, second.x);
    // The tap was used up by the marker: none is left for after the reload.
    ASSERT_TRUE(RunUntil([&] { return !own->IsLoadingProjectile(); }));
    RunFrames(3);
    EXPECT_EQ(Shots(), before + 1);
}

TEST_F(ShootingTest, LongMovingOrLockedQuickChatTouchesAreNoTaps) {
    const engine::Rect chat = GuiUtils::GetScreenRect(*Gui().gameNguiController->chatButtons->GetComponent<engine::RectTransform>());
    const Vector2 inChat = chat.center();
    ASSERT_GT(inChat.x, 460);  // the quick-chat block lies inside the tap area
    struct Case { const char* what; Vector2 down; int held; Vector2 up; bool lockFire; bool tap; };
    const Case cases[] = {
        {"short", spot, 5, spot, false, true},
        {"held 0.35 s", spot, 21, spot, false, false},
        {"moved 23 px", spot, 5, spot + Vector2{23, 0}, false, false},
        {"moved 22 px", spot, 5, spot + Vector2{22, 0}, false, true},
        {"lifted on the quick chat while fire is locked", inChat, 5, inChat, true, false},
        {"lifted on the quick chat", inChat, 5, inChat, false, true},
    };
    for (const Case& c : cases) {
        PanelGameChat::Instance()->IsLockFire(c.lockFire);
        ASSERT_TRUE(RunUntil([&] { return !own->IsLoadingProjectile(); }));
        RunFor(1);  // marker gone
        const int before = Shots();
        TapAt(c.down, c.held, c.up);
        RunFrames(c.held + 4);
        EXPECT_EQ(Shots(), before + (c.tap ? 1 : 0)) << c.what;
        EXPECT_EQ(MarkerShown(), c.tap) << c.what;
    }
}

TEST_F(ShootingTest, TapWhileTheControlsAreTakenShowsTheMarkerAndFiresNothing) {
    Gm().DeactivateMyTankControll();
    Tap().GetGameObject().SetActive(true);
    const int before = Shots();
    TapAt(spot, 2, spot);
    RunFrames(5);
    EXPECT_TRUE(MarkerShown());
    EXPECT_EQ(Shots(), before);
}

TEST_F(ShootingTest, ShellFiredByATapLandsOnTheBot) {
    // The sight held on the bot by hand with the map's assisted aiming. The bot stands a quarter
    // turn from the own vehicle's heading, and only full automatic aim snaps the turret: it comes
    // round at its own turn speed first.
    AimCameraAt(HullOf(*bot));
    RunFor(TurretComesRound(*own));
    const int before = bot->CurrentHP();
    TapAt(spot, 3, spot);
    RunFrames(10);
    EXPECT_LT(bot->CurrentHP(), before);
}

// A short press with keyboard and mouse is one shot, though the key comes up while the gun reloads.
TEST_F(ShootingTest, KeyOrMouseButtonReleasedDuringTheReloadStopsTheFire) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    ASSERT_TRUE(AppManager::UseKeyboardAndMouse());
    const float reload = own->GetGunLaucher()->GetReloadTime();
    const struct { const char* what; void (*press)(bool down); } cases[] = {
        {"Space", [](bool down) { engine::Input::InjectKey(engine::KeyCode::Space, down); }},
        {"mouse button 0", [](bool down) { engine::Input::InjectMouseButton(0, down); }},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(own->IsLoadingProjectile()) << c.what;
        const int before = Shots();
        c.press(true);
        RunFrames(3);
        c.press(false);
        RunFrames(2);
        ASSERT_TRUE(own->IsLoadingProjectile()) << c.what;
        RunFor(3 * reload);
        EXPECT_EQ(Shots(), before + 1) << c.what;
    }
}

} // namespace
} // namespace zv::test
