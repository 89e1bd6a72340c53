#include <gtest/gtest.h>

#include <string>

#include "../match_hud/TestMapHudFixture.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "match_hud/ChatBoardManager.h"
#include "match_hud/DigitalJoyuUI.h"
#include "match_hud/EnemyHealthBarController.h"
#include "match_hud/FireButton.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/GunSightIndicator.h"
#include "match_hud/GunSightuUI.h"
#include "match_hud/HealthBar.h"
#include "match_hud/HitOTM.h"
#include "match_hud/JoyController.h"
#include "match_hud/NguiMiniMap.h"
#include "match_hud/OtmManager.h"
#include "match_hud/PanelGameChat.h"
#include "match_hud/PlayerCamera.h"
#include "match_hud/TeamIconsController.h"
#include "profile/PropertiesManager.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/GameNetwork.h"
#include "support/RoomCallRecorder.h"
#include "weapons/GunLauncher.h"
#include "weapons/RocketFixture.h"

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
    // A finger down on a widget, held for some frames, and up again.
    void PressOn(const engine::SceneObject& widget, int heldFrames) {
        const Vector2 at = CentreOf(widget);
        Script({Touch(0, 0, "began", at), Touch("1-" + std::to_string(heldFrames), 0, "stationary", at),
                Touch(heldFrames + 1, 0, "ended", at)});
        RunFrames(heldFrames + 2);
    }
    static const NguiMapItem* MapItemOf(const VehicleController* v) {
        for (const NguiMapItem& item : NguiMiniMap::Instance()->tankItemArray)
            if (item.tankController.Get() == v) return &item;
        return nullptr;
    }
    static const OtmManager::TankItem* MarkerOf(const VehicleController* v) {
        for (const OtmManager::TankItem& item : OtmManager::Instance()->tankItemArray)
            if (item.tankController.Get() == v) return &item;
        return nullptr;
    }
    static int ShownHitNumbers(const VehicleController* v) {
        int n = 0;
        if (const OtmManager::TankItem* item = MarkerOf(v))
            for (const auto& number : item->otmHit) n += number && number->IsVisible && number->guiText->Enabled();
        return n;
    }
    // Where the camera's orbit puts it around its target.
    static Vector3 OrbitPlace(const PlayerCamera& camera) {
        return camera.Target()->Position() +
               engine::Quaternion::Euler(camera.x, camera.y, 0) * Vector3(0, 0, -camera.TargetDistance());
    }
    static int LitIcons(const std::vector<engine::Ref<engine::SceneObject>>& icons) {
        int lit = 0;
        for (const auto& icon : icons) lit += icon->GetTransform().GetChild(0)->GetGameObject().ActiveSelf();
        return lit;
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

    // In a room the same road hands the command to the room from the own vehicle's view.
    GameNetwork::IsOfflineGame(false);
    Gm().GetGameObject().AddComponent<GameNetManager>();  // an offline map has none of its own
    RoomCallRecorder room;
    ASSERT_TRUE(room.Open());
    room.Bind(*own->tankNetwork());
    RunFor(0.5);  // past the tap-fire lock of the last command
    TapOn(*chat.chatButton);
    engine::SceneObject* thanks = engine::FindObject("ThanksButton");
    ASSERT_NE(thanks, nullptr);
    TapOn(*thanks);
    ASSERT_TRUE(room.Await(1));
    EXPECT_EQ(room.calls[0].name, "RPC_SendChatCommand");
    ASSERT_EQ(room.calls[0].args.size(), 1u);
    EXPECT_EQ(room.calls[0].args[0].AsInt(), static_cast<int>(PanelGameChat::MessagesEnum::Thanks));
    EXPECT_EQ(ChatBoardManager::Instance()->LineText(0),
              "<color=#ffffffff>" + (nick.empty() ? std::string() : "<b>" + nick + "</b>: ") + "Thanks Team!</color>");
}

TEST_F(MatchScreenEndToEndTest, ShellsFiredByTheButtonAndByATapHitTheBotAndTheHudShowsIt) {
    CountOwnShots();
    RunFor(5);  // past the start banner
    PlayerCamera& camera = Cam();
    GameGuiManager& gui = Gui();
    GunSightuUI& sight = *gui.gunSightNormal;
    GameNguiController& panel = *gui.gameNguiController;

    // A drag to the left on the camera pad turns the orbit toward the bot, north of the own vehicle.
    ASSERT_EQ(camera.Target(), &own->CameraTarget()->GetTransform());
    const float yaw = camera.y;
    const Vector2 pad = CentreOf(*gui.CameraTouchPad()) + Vector2{100, 0};
    Script({Touch(0, 0, "began", pad), Touch(1, 0, "moved", pad - Vector2{30, 0}), Touch(2, 0, "moved", pad - Vector2{60, 0}),
            Touch(3, 0, "ended", pad - Vector2{60, 0})});
    RunFrames(5);
    EXPECT_LT(engine::Mathf::DeltaAngle(yaw, camera.y), -1.0f) << "turned anticlockwise";
    EXPECT_LT(Vector3::Distance(camera.GetTransform().Position(), OrbitPlace(camera)), 1e-3f);

    // The sight held on the bot until the turret has come round.
    AimCameraAt(HullOf(*bot));
    RunFor(TurretComesRound(*own));
    EXPECT_TRUE(panel.gunSightIndicator->IsTargetColor()) << "the reticle in its target colour";

    // The fire button: one shell, the bot's hit points, its bar with the trailing chunk, a number.
    const int fullHp = bot->CurrentHP();
    PressOn(*panel.fireButton, 3);
    ASSERT_EQ(OwnShots(), 1);
    ASSERT_LT(bot->CurrentHP(), fullHp) << "the shell hit and the damage roll took hit points";
    HealthBar& bar = *HealthBar::Instance();
    ASSERT_TRUE(bar.clone && bar.clone->ActiveSelf());
    EnemyHealthBarController& fills = *bar.clone->GetComponent<EnemyHealthBarController>();
    EXPECT_NEAR(fills.progressbar->FillAmount(), static_cast<float>(bot->CurrentHP()) / bot->MaxHP(), 1e-4f);
    EXPECT_GT(fills.partProgressbar->FillAmount(), fills.progressbar->FillAmount()) << "the chunk trails";
    EXPECT_EQ(ShownHitNumbers(bot), 1);
    engine::Image& reload = *sight.reloadTimeIndicator[0];
    EXPECT_LT(reload.FillAmount(), 1);

    // Reloaded, the bar reads full and the gun stays quiet until the next command.
    const float reloadTime = own->GetGunLaucher()->GetReloadTime();
    RunFor(reloadTime + 1);
    ASSERT_FALSE(own->IsLoadingProjectile());
    EXPECT_EQ(OwnShots(), 1);
    EXPECT_EQ(reload.FillAmount(), 1);

    // The same by a tap, with the fire type switched in the match's settings.
    PropertiesManager::FireType(FireTypeEnum::Tap);
    gui.ApplyUserSettings();
    ASSERT_FALSE(panel.fireButton->ActiveInHierarchy());
    const int hpBeforeTap = bot->CurrentHP();
    const Vector2 spot{700, 900};
    Script({Touch(0, 0, "began", spot), Touch("1-3", 0, "stationary", spot), Touch(4, 0, "ended", spot)});
    RunFrames(8);
    EXPECT_EQ(OwnShots(), 2);
    EXPECT_LT(bot->CurrentHP(), hpBeforeTap);
    // One tap is one shot, however many reloads follow.
    RunFor(3 * reloadTime + 0.5);
    ASSERT_FALSE(own->IsLoadingProjectile());
    EXPECT_EQ(OwnShots(), 2);
    EXPECT_EQ(reload.FillAmount(), 1);

    // What the player sees at the end: the time left, the score and the side icons, the hit points.
    const std::string time = gui.timeLeft->GetText();
    ASSERT_EQ(time.size(), 5u) << time;
    const int shownLeft = std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(3, 2));
    const float left = 900 - Gm().GetGameTimeElapsed();
    EXPECT_LE(shownLeft, left + 1);
    EXPECT_GE(shownLeft, left - 2);
    EXPECT_EQ(gui.GetMyTeamScore(), "2");
    EXPECT_EQ(gui.GetRivalsScore(), "3");
    EXPECT_EQ(LitIcons(gui.teamIconsCtrl->MyTeamIcons), 2);
    EXPECT_EQ(LitIcons(gui.teamIconsCtrl->EnemyTeamIcons), 3);
    EXPECT_EQ(sight.tankHP->GetText(), std::to_string(own->CurrentHP()) + "/" + std::to_string(own->MaxHP()));
    // The bot spotted: its marker over it and its icon on the minimap.
    ASSERT_TRUE(bot->IsSpotted());
    const OtmManager::TankItem* marker = MarkerOf(bot);
    ASSERT_TRUE(marker && marker->otmTrans);
    EXPECT_TRUE(marker->otmTrans->GetGameObject().ActiveSelf());
    const NguiMapItem* icon = MapItemOf(bot);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->IsIconShown());
    // Given back its vehicle, the camera settles behind it on its orbit.
    camera.Target(&own->CameraTarget()->GetTransform());
    RunFrames(3);
    EXPECT_LT(Vector3::Distance(camera.GetTransform().Position(), OrbitPlace(camera)), 1e-3f);
}

// The test map with the rocket-armed vehicle as the own one, played by touches.
class RocketArmedEndToEndTest : public RocketFixture {
protected:
    void SetUp() override {
        RocketFixture::SetUp();
        content::ChooseTestMapOwnVehicle(content::TestMapOwnVehicle::RocketArmed);
        engine::SceneManager::LoadScene(content::TestMapSceneName);
        RunFrames(3);
        own = engine::FindObject("010106_Raptor")->GetComponent<VehicleController>();
        bot = engine::FindObject("010103_Kruger")->GetComponent<VehicleController>();
        ASSERT_TRUE(own && bot && own->isSetupReady && bot->isSetupReady && own->isMine);
        if (own->PlayerId() < 1) own->PlayerId(1);
        GameStats::Instance().RegisterPlayer(own);
    }
    int OwnShots() const { return GameStats::Instance().GetPlayerStats(own->PlayerId()).Shots(); }
    VehicleController* own = nullptr;
    VehicleController* bot = nullptr;
};

TEST_F(RocketArmedEndToEndTest, RocketButtonSendsALockedSalvoThatHitsTheBot) {
    FireButton& buttons = *Gui().gameNguiController->fireButton->GetComponent<FireButton>();
    ASSERT_TRUE(buttons.RocketFireButton && buttons.RocketFireButton->ActiveInHierarchy());
    AimCameraAt(HullOf(*bot));
    RunFor(3.1);
    RocketLocking& lock = LockOf(*own);
    ASSERT_EQ(lock.lockState(), LockState::locked);
    ASSERT_EQ(lock.locketVehicle(), bot);
    EXPECT_TRUE(Mark().ActiveInHierarchy()) << "the lock mark shows";
    RunFor(RocketsOf(*own).GetReloadTime());
    ASSERT_FALSE(RocketsOf(*own).IsReloadingShell());
    ASSERT_EQ(lock.lockState(), LockState::locked);

    const int before = bot->CurrentHP();
    const Vector2 at = CentreOf(*buttons.fireRocketButtonIndicator);
    Script({Touch(0, 0, "began", at), Touch("1-2", 0, "stationary", at), Touch(3, 0, "ended", at)});
    RunFor(4);
    EXPECT_EQ(OwnShots(), 4) << "the whole salvo and no shell of the main gun";
    EXPECT_LT(bot->CurrentHP(), before);
    EXPECT_GE(own->HitEnemies(), 1);
}

} // namespace
} // namespace zv::test
