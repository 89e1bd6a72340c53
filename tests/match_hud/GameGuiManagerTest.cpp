#include "match_hud/GameGuiManager.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "content/TestMapScene.h"
#include "core/FpsMeter.h"
#include "core/GameObjectUtils.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/presentation/Animator.h"
#include "match/GameStats.h"
#include "match_hud/BaseProgressbar.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/GunSightIndicator.h"
#include "match_hud/GunSightuUI.h"
#include "match_hud/PanelTeamListuUI.h"
#include "match_hud/TeamIconsController.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "profile/UserSettings.h"
#include "TestMapHudFixture.h"

namespace zv::test {
namespace {

class GameGuiManagerTest : public TestMapHudFixture {
protected:
    static GameNguiController& Panel() { return *Gui().gameNguiController; }
    static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveInHierarchy(); }
    static std::string Time() { return Gui().timeLeft->GetText(); }
    static std::vector<int> LitIcons(const std::vector<engine::Ref<engine::SceneObject>>& icons) {
        std::vector<int> lit;
        for (std::size_t i = 0; i < icons.size(); ++i)
            if (icons[i]->GetTransform().GetChild(0)->GetGameObject().ActiveSelf()) lit.push_back(static_cast<int>(i) + 1);
        return lit;
    }
};

TEST_F(GameGuiManagerTest, OfflineStartShowsTheGunSightAndTheStartBannerForFourSeconds) {
    GameGuiManager& gui = Gui();
    EXPECT_TRUE(Gm().IsGameStarted());
    EXPECT_TRUE(Gm().IsEnabledMyTankControll());
    ASSERT_TRUE(gui.gunSightNormal && gui.gunSightSniper);
    EXPECT_TRUE(gui.gunSightNormal->IsActive());
    EXPECT_FALSE(gui.gunSightSniper->IsActive());
    EXPECT_TRUE(Panel().gunSightIndicator->sprite->Enabled());
    EXPECT_FALSE(Shown(gui.WaitingForPlayers));
    EXPECT_FALSE(gui.panelTeamList->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Shown(Panel().commandsButton));
    EXPECT_TRUE(Shown(gui.start));
    // The gun sight's centre is the screen's centre: the shots go through it.
    const engine::Vector3 centre = gui.ResolveGunSightScreenPointForRaycast();
    EXPECT_FLOAT_EQ(centre.x, engine::Screen::Width() / 2.0f);
    EXPECT_FLOAT_EQ(centre.y, engine::Screen::Height() / 2.0f);
    RunFor(3.8);
    EXPECT_TRUE(Shown(gui.start));
    RunFor(0.3);
    EXPECT_FALSE(Shown(gui.start));
    // The match's own frame: the label counts down in whole seconds.
    EXPECT_EQ(Time(), "14:56");
}

TEST_F(GameGuiManagerTest, TimeLabelShowsTheRemainingTimeAtTheFirstFrameOfEachSecondAndNeverANegativeTime) {
    struct Step { float elapsed; const char* shown; };
    const Step steps[] = {
        {0, "15:00"},    {0.5f, "15:00"}, {1.02f, "14:58"}, {1.9f, "14:58"},  {2.0f, "14:58"},
        {2.99f, "14:58"},  // written at 2.0, not again within that second
        {3.5f, "14:56"}, {899.2f, "00:00"}, {950, "00:00"}, {-3, "15:00"},
    };
    for (const Step& step : steps) {
        Gui().UpdateTimeLeft(step.elapsed);
        EXPECT_EQ(Time(), step.shown) << step.elapsed;
    }
}

TEST_F(GameGuiManagerTest, ScoreAndIconsFollowADestructionAndTheKillVoiceIsMutedOnceOneEnemyIsLeft) {
    GameGuiManager& gui = Gui();
    // The own vehicle and its friend against the bot and the two standing enemies.
    EXPECT_EQ(gui.GetMyTeamScore(), "2");
    EXPECT_EQ(gui.GetRivalsScore(), "3");
    EXPECT_EQ(LitIcons(gui.teamIconsCtrl->MyTeamIcons), (std::vector<int>{1, 2}));
    EXPECT_EQ(LitIcons(gui.teamIconsCtrl->EnemyTeamIcons), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(gui.IsMuteVoiceEnemyDestroy());

    bot->SetCurretHP(1);
    Fire(*own, bot->GetTransform().Position() + Vector3(0, 0.9f, 0));
    RunFrames(2);
    ASSERT_TRUE(bot->IsDestroyed());
    EXPECT_EQ(gui.GetMyTeamScore(), "2");
    EXPECT_EQ(gui.GetRivalsScore(), "2");
    EXPECT_EQ(LitIcons(gui.teamIconsCtrl->EnemyTeamIcons), (std::vector<int>{1, 2}));
    EXPECT_FALSE(gui.IsMuteVoiceEnemyDestroy());
    // The last enemy's kill gets no voice line.
    gui.UpdateScore(2, 1);
    EXPECT_TRUE(gui.IsMuteVoiceEnemyDestroy());
    // Muted for the rest of the match, whatever a later count says.
    gui.UpdateScore(3, 4);
    EXPECT_TRUE(gui.IsMuteVoiceEnemyDestroy());
    // A number without a digit text leaves the score blank and reads back as "0".
    gui.UpdateScore(9, 2);
    EXPECT_EQ(gui.GetMyTeamScore(), "0");
    EXPECT_EQ(gui.GetRivalsScore(), "2");
}

TEST_F(GameGuiManagerTest, ResultBannersFollowTheResult) {
    using R = GameResultEnum;
    struct Case { R result, ctf; std::vector<const char*> shown; };
    const Case cases[] = {
        {R::Victory, R::Victory, {"victoryFlag", "victory"}},
        {R::Victory, R::NA, {"victoryTanks", "victory"}},
        {R::Defeat, R::Defeat, {"defeatFlag", "defeat"}},
        {R::Defeat, R::NA, {"defeatTanks", "defeat"}},
        {R::Draw, R::NA, {"draw"}},
        {R::NetError, R::NA, {}},
    };
    GameGuiManager& gui = Gui();
    const std::pair<const char*, engine::Ref<engine::SceneObject>*> banners[] = {
        {"victory", &gui.victory},  {"victoryFlag", &gui.victoryFlag}, {"victoryTanks", &gui.victoryTanks},
        {"draw", &gui.draw},        {"defeat", &gui.defeat},           {"defeatFlag", &gui.defeatFlag},
        {"defeatTanks", &gui.defeatTanks}};
    for (const Case& c : cases) {
        for (auto& [name, banner] : banners) (*banner)->SetActive(false);
        gui.ActivateMainBaseProgressbar();
        gui.UpdateScore(2, 3);
        gui.teamIconsCtrl->SetIcons(0, 0);
        gui.ShowResults(c.result, c.ctf);
        for (auto& [name, banner] : banners) {
            const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* s) {
                                      return std::string(s) == name;
                                  }) != c.shown.end();
            EXPECT_EQ((*banner)->ActiveSelf(), expected) << name << " for result " << static_cast<int>(c.result);
        }
        EXPECT_FALSE(gui.MainBaseProgressbar->ShowNow);
        EXPECT_EQ(gui.GetMyTeamScore(), "2");
        EXPECT_EQ(LitIcons(gui.teamIconsCtrl->EnemyTeamIcons), (std::vector<int>{1, 2, 3}));
    }
}

TEST_F(GameGuiManagerTest, HitFlashStaysUntilAThirdOfASecondAfterTheLastHit) {
    GameGuiManager& gui = Gui();
    EXPECT_FALSE(Shown(gui.flash));
    ASSERT_TRUE(Gm().LocalTankHitTank(bot, own, 1) == false);
    EXPECT_TRUE(Shown(gui.flash));
    EXPECT_EQ(gui.flash->GetComponent<engine::Animator>()->GetInteger("state"), 1);
    RunFor(0.2);
    Gm().LocalTankHitTank(bot, own, 1);
    RunFor(0.3);
    EXPECT_TRUE(Shown(gui.flash));
    RunFor(0.06);
    EXPECT_FALSE(Shown(gui.flash));
    // A hit on another vehicle is not a flash on the own screen.
    Gm().LocalTankHitTank(own, bot, 1);
    EXPECT_FALSE(Shown(gui.flash));
}

TEST_F(GameGuiManagerTest, ShiftReleaseAndTheGunControllersSniperPressToggleTheSniperView) {
    GameGuiManager& gui = Gui();
    engine::Input::InjectKey(engine::KeyCode::LeftShift, true);
    RunFrames(2);
    EXPECT_FALSE(Gm().IsActiveSniper());
    engine::Input::InjectKey(engine::KeyCode::LeftShift, false);
    RunFrames(1);
    EXPECT_TRUE(Gm().IsActiveSniper());
    EXPECT_TRUE(Shown(gui.sniperBlackBorder));
    EXPECT_FALSE(Shown(gui.cameraButton));
    EXPECT_FALSE(gui.gunSightNormal->IsActive());
    EXPECT_TRUE(Panel().gunSightIndicator->IsZoomed);
    engine::Input::InjectKeyTap(engine::KeyCode::RightShift);
    RunFrames(2);
    EXPECT_FALSE(Gm().IsActiveSniper());
    EXPECT_TRUE(gui.gunSightNormal->IsActive());

    // With the gun controller connected its button decides, by the press and not by holding it.
    platform::ArkadeBlasterStandIn::SetConnected(true);
    const int button = static_cast<int>(UserSettings::SniperButton());
    ASSERT_NE(button, 0);
    platform::ArkadeBlasterStandIn::SetButtonHeld(button, true);
    RunFrames(4);  // an even count of held frames: a toggle per frame would end where it began
    EXPECT_TRUE(Gm().IsActiveSniper());
    engine::Input::InjectKeyTap(engine::KeyCode::LeftShift);
    RunFrames(2);
    EXPECT_TRUE(Gm().IsActiveSniper());
    platform::ArkadeBlasterStandIn::SetButtonHeld(button, false);
    RunFrames(1);
    platform::ArkadeBlasterStandIn::SetButtonHeld(button, true);
    RunFrames(4);
    EXPECT_FALSE(Gm().IsActiveSniper());
}

TEST_F(GameGuiManagerTest, KeypadZoomKeysZoomTheCameraOutsideTheSniperView) {
    PlayerCamera& camera = Cam();
    const float start = camera.optimalDistance;
    engine::Input::InjectKeyTap(engine::KeyCode::KeypadPlus);
    RunFrames(2);
    const float zoomedIn = camera.optimalDistance;
    EXPECT_LT(zoomedIn, start);
    engine::Input::InjectKeyTap(engine::KeyCode::KeypadMinus);
    RunFrames(2);
    EXPECT_GT(camera.optimalDistance, zoomedIn);
    Gm().ActivateSniper();
    const float sniper = camera.optimalDistance;
    engine::Input::InjectKeyTap(engine::KeyCode::KeypadPlus);
    RunFrames(2);
    EXPECT_EQ(camera.optimalDistance, sniper);
}

TEST_F(GameGuiManagerTest, DoubleTapOnTheScoreTogglesTheFrameRateLabelWhichChangesOnlyOnANewValue) {
    GameGuiManager& gui = Gui();
    EXPECT_FALSE(gui.debugFpsLabel->GetGameObject().ActiveSelf());
    gui.OnDoubleClickOnScore();
    RunFor(0.7);
    gui.OnDoubleClickOnScore();  // too late for a double tap: a new first tap
    EXPECT_FALSE(gui.debugFpsLabel->GetGameObject().ActiveSelf());
    RunFor(0.3);
    gui.OnDoubleClickOnScore();
    EXPECT_TRUE(gui.IsFpsEnabled);
    EXPECT_TRUE(gui.debugFpsLabel->GetGameObject().ActiveSelf());

    FpsMeter& meter = *FpsMeter::Instance();
    meter.fps = 42.7f;
    RunFrames(1);
    meter.fps = 42.7f;
    EXPECT_EQ(gui.debugFpsLabel->GetText(), "FPS 42");
    gui.debugFpsLabel->SetText("kept");
    RunFrames(1);
    EXPECT_EQ(gui.debugFpsLabel->GetText(), "kept");  // the same value is not written again

    RunFor(0.15);
    gui.OnDoubleClickOnScore();  // still within 0.6 s of the first tap: toggles back
    EXPECT_FALSE(gui.IsFpsEnabled);
    EXPECT_FALSE(gui.debugFpsLabel->GetGameObject().ActiveSelf());
}

TEST_F(GameGuiManagerTest, BannerShownAgainIsHiddenByItsFirstCall) {
    GameGuiManager& gui = Gui();
    gui.ShowFriendlyFlagStolen();
    RunFor(2);
    gui.ShowFriendlyFlagStolen();
    RunFor(1.1);
    EXPECT_FALSE(Shown(gui.ctfFriendlyFlagStolen));
}

TEST_F(GameGuiManagerTest, OfflineTeamListHasARowPerValidSampleEntrySeventyUnitsApart) {
    GameGuiManager& gui = Gui();
    gui.ShowPanelTeamList();
    PanelTeamListuUI& list = *gui.panelTeamList;
    EXPECT_TRUE(list.GetGameObject().ActiveSelf());
    EXPECT_FALSE(list.templateTeammate->ActiveSelf());
    EXPECT_FALSE(list.templateRival->ActiveSelf());
    // Two of the six sample entries are valid packed names on a catalogue vehicle: two rows a side.
    ASSERT_EQ(list.rows.size(), 4u);
    const float top = list.templateTeammate->GetTransform().LocalPosition().y;
    EXPECT_FLOAT_EQ(list.rows[0]->GetTransform().LocalPosition().y, top);
    EXPECT_FLOAT_EQ(list.rows[1]->GetTransform().LocalPosition().y, top - 70);
    for (auto& row : list.rows) {
        EXPECT_TRUE(row->ActiveSelf());
        const std::string nick = GameObjectUtils::GetChildByName(row->GetTransform(), "Name")->GetComponent<engine::Text>()->GetText();
        // A nickname's markup is shown as text.
        EXPECT_TRUE(nick == "Kestrel" || nick == "\u2039i\u203aMara\u2039/i\u203a") << nick;
    }
}


// The HUD asks its labels for their texts every frame, but a label written with the text it
// already shows would be redrawn for nothing: while the own vehicle reloads, the markers follow
// their vehicles, the nearest one shows its hit points and hit numbers rise, only changes are
// written.
TEST_F(GameGuiManagerTest, NoLabelIsWrittenWithTheTextItAlreadyShowsWhileTheMatchPlays) {
    RunFor(10);  // loaded
    AimCameraAt(HullOf(*bot));
    RunFor(TurretComesRound(*own));
    const std::uint64_t writes = engine::Text::Writes();
    const std::uint64_t unchanged = engine::Text::UnchangedWrites();
    own->Fire();
    RunFor(1);
    Fire(*own, HullOf(*bot));
    RunFor(2);
    own->SetCurretHP(own->CurrentHP() - 1);
    RunFor(1);
    EXPECT_GT(engine::Text::Writes(), writes + 10) << "the reload time counted down";
    EXPECT_EQ(engine::Text::UnchangedWrites(), unchanged);
}
} // namespace
} // namespace zv::test
