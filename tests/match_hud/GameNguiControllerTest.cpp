/*
 * Runs the match control panel on the test map and reads the outcome back from the scene: saved
 * control positions, booster icons, fire and sniper handlers, the spectator line, the state after
 * destruction and the quit window. The cases use the fixture's own vehicle and bot and reach the
 * panel through the HUD manager. Stored settings and booster records are written first and the
 * matching setup method is then called by hand, since that call is what applies them. Shot checks
 * compare two readings of a running count, so each needs a fresh baseline.
 */
#include "match_hud/GameNguiController.h"

#include <gtest/gtest.h>

#include "content/TestMapScene.h"
#include "core/GameObjectUtils.h"
#include "engine/Scene.h"
#include "garage/BoosterManagerUUI.h"
#include "match_hud/DigitalJoyuUI.h"
#include "match_hud/GunSightIndicator.h"
#include "match_hud/JoyController.h"
#include "menu/GameWindowParentController.h"
#include "menu/WindowManager.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "TestMapHudFixture.h"

namespace zv::test {
namespace {

class GameNguiControllerTest : public TestMapHudFixture {
protected:
    static GameNguiController& Panel() { return *Gui().gameNguiController; }
};

// The joystick's offset goes to its parent node, so the joystick's own local position must stay
// zero. The three fire buttons carry their offsets in their own transforms.
TEST_F(GameNguiControllerTest, SavedLayoutMovesTheJoysticksParentNodeAndTheFireButtonsThemselves) {
    PropertiesManager::JoystickX(-300);
    PropertiesManager::JoystickY(-150);
    PropertiesManager::FireX(310);
    PropertiesManager::FireY(-160);
    PropertiesManager::FireX02(320);
    PropertiesManager::FireY02(-20);
    PropertiesManager::FireX03(200);
    PropertiesManager::FireY03(-240);
    GameNguiController& panel = Panel();
    // A positive joystick x puts the touch pad on the left first. Without this step the final
    // check of x = 400 could pass on a pad that SetupDigitalJoy never moved.
    PropertiesManager::JoystickX(300);  // the pad moves to the left
    Gui().cameraTouchPad->Setup();
    PropertiesManager::JoystickX(-300);
    panel.SetupDigitalJoy();

    const engine::Vector3 parent = panel.digitalJoy->GetTransform().Parent()->LocalPosition();
    EXPECT_EQ(parent.x, -300);
    EXPECT_EQ(parent.y, -150);
    EXPECT_EQ(panel.digitalJoy->GetTransform().LocalPosition(), engine::Vector3::zero());
    struct Button { engine::SceneObject* button; float x, y; };
    for (const Button& b : {Button{panel.fireButton.Get(), 310, -160}, Button{panel.fireButtonLight.Get(), 320, -20},
                            Button{panel.fireButtonRockets.Get(), 200, -240}}) {
        EXPECT_EQ(b.button->GetTransform().LocalPosition().x, b.x) << b.button->Name();
        EXPECT_EQ(b.button->GetTransform().LocalPosition().y, b.y) << b.button->Name();
    }
    // The joystick measured itself again where it now stands; the pad went back to the right.
    EXPECT_FLOAT_EQ(panel.digitalJoy->joyCenter.x, engine::Screen::Width() / 2.0f - 300);
    // The centre is half the screen plus the saved offset: on a screen 1080 pixels high, 540 - 150
    // = 390. A joystick that kept its measurement from before the move would fail here.
    EXPECT_FLOAT_EQ(panel.digitalJoy->joyCenter.y, engine::Screen::Height() / 2.0f - 150);
    EXPECT_EQ(Gui().cameraTouchPad->GetTransform().LocalPosition().x, 400);
}

TEST_F(GameNguiControllerTest, BoosterIconsShowTheFilledSlotsPackedToTheFront) {
    struct Case { const char* record; std::vector<std::string> sprites; const char* logged; };
    // The slots are the comma-separated numbers before the first slash, and 0 is an empty slot. In
    // the first record 0,12,0,6 leaves 12 and 6, which take icons 1 and 2 while icons 3 and 4 are
    // hidden.
    const Case cases[] = {
        {"0,12,0,6/12,6/1,1,1,1", {"Engine02", "Armor01"}, nullptr},
        {"1,2,16,20//0,0,0,0", {"Ammo02", "Ammo01", "ViewRange01", "ViewRange05"}, nullptr},
        {"", {}, nullptr},
        {"0,0,0,0//0,0,0,0", {}, nullptr},
        {"0,\\7,0,0", {"Armor02"}, nullptr},  // the backslashes of an escaped copy are dropped
        // An unreadable number is an empty slot, an id outside the table the empty booster.
        {"1,two,3,4/1/1,1,1,1", {"Ammo02", "Ammo03", "Ammo04"}, "two"},
        {"25,6", {"Armor01"}, "Missing creator for BoosterId: 25"},
    };
    GameNguiController& panel = Panel();
    engine::Image* icons[] = {panel.booster1.Get(), panel.booster2.Get(), panel.booster3.Get(), panel.booster4.Get()};
    const int tankId = own->TankId();
    for (const Case& c : cases) {
        // Each case starts from icons that are shown, without a sprite and nearly transparent.
        // Hiding, sprite and full opacity must therefore all come from this case's SetupBoosters
        // call and not from the case before.
        for (engine::Image* icon : icons) {
            icon->GetGameObject().SetActive(true);
            icon->sprite.reset();
            icon->color.a = 0.2f;
        }
        UserSettings::Instance().daoManager.WriteString(BoosterManagerUUI::DaoKey(tankId), c.record);
        // Cleared just before the call, so the count of one below covers the messages of this
        // record alone.
        log->Clear();
        panel.SetupBoosters(tankId);
        for (std::size_t i = 0; i < 4; ++i) {
            const bool shown = i < c.sprites.size();
            EXPECT_EQ(icons[i]->GetGameObject().ActiveSelf(), shown) << c.record << " icon " << i + 1;
            if (shown) {
                EXPECT_EQ(icons[i]->SpriteName(), c.sprites[i]) << c.record;
                EXPECT_EQ(icons[i]->color.a, 1);
            }
        }
        if (c.logged) {
            EXPECT_EQ(log->CountSubstring(c.logged), 1) << c.record;
        }
    }
}

TEST_F(GameNguiControllerTest, FireHandlersFireOnlyWhileTheMatchLetsThePlayerControlTheVehicle) {
    GameNguiController& panel = Panel();
    CountOwnShots();
    auto shots = [this] { return OwnShots(); };
    RunFor(10);  // loaded
    // The baseline is taken once the gun is loaded, so the shot counted next comes from the button
    // handler.
    const int before = shots();
    panel.OnClickFireButton();
    RunFrames(2);
    panel.OnExitFireButton();
    EXPECT_GT(shots(), before);

    // The menu button opens the options window and takes the controls away.
    RunFor(10);
    panel.OnClickMenuButton();
    EXPECT_FALSE(Gm().IsEnabledMyTankControll());
    EXPECT_TRUE(WindowManager::IsActiveWindowGameMenuOrOptions());
    // The ten seconds before the menu opened let the gun load again. The count must then stay
    // still because the controls are taken, not because the gun is empty.
    const int withMenu = shots();
    panel.OnClickFireButton();
    panel.OnClickRocketFireButton();
    panel.OnClickLightFireButton();
    RunFrames(3);
    EXPECT_EQ(shots(), withMenu);
    // The sniper button is a control too.
    panel.OnClickSniperButton();
    EXPECT_FALSE(Gm().IsActiveSniper());
}

TEST_F(GameNguiControllerTest, SpectatorTextShowsNicknameAndHitPointsAsPlainText) {
    GameNguiController& panel = Panel();
    bot->NickName("Alpha");
    bot->MaxHP(1200);
    bot->SetCurretHP(350);
    panel.SetupSpectatedTankInfo(bot);
    EXPECT_EQ(panel.spectatedTankistInfo->GetText(), "Alpha 350/1200");
    // No panel method is called after this hit: the line follows the spectated vehicle's damage by
    // itself, 350 - 50 = 300.
    Gm().LocalTankHitTank(own, bot, 50);
    EXPECT_EQ(panel.spectatedTankistInfo->GetText(), "Alpha 300/1200");

    // A peer's markup is shown, not obeyed.
    bot->NickName("<size=90><color=red>Bo</color>");
    panel.UpdateSpectatedTankInfo();
    // The angle brackets come out as look-alike quotation characters, so the label finds no tag in
    // the nickname. Equal plain and full texts confirm that nothing was taken as markup.
    EXPECT_EQ(panel.spectatedTankistInfo->GetText(), "\u2039size=90\u203a\u2039color=red\u203aBo\u2039/color\u203a 300/1200");
    EXPECT_EQ(panel.spectatedTankistInfo->PlainText(), panel.spectatedTankistInfo->GetText());
}

TEST_F(GameNguiControllerTest, OwnDestructionShowsTheSpectatorPanelInPlaceOfMenuAndBoosters) {
    GameNguiController& panel = Panel();
    // Switched on first, so that finding it hidden later proves the destruction hid it.
    panel.menuButton->SetActive(true);
    own->NickName("Pilot");
    // Damage equal to all remaining hit points destroys the vehicle in one hit and leaves exactly
    // 0 for the spectator line.
    Gm().LocalTankHitTank(bot, own, own->CurrentHP());
    ASSERT_TRUE(own->IsDestroyed());
    EXPECT_TRUE(panel.onKillSPectate->ActiveSelf());
    EXPECT_EQ(panel.spectatedTankistInfo->GetText(), "Pilot 0/" + std::to_string(own->MaxHP()));
    EXPECT_FALSE(panel.menuButton->ActiveSelf());
    EXPECT_FALSE(panel.boosters->ActiveSelf());
    EXPECT_FALSE(panel.commandsButton->ActiveSelf());
    EXPECT_FALSE(panel.gunSightIndicator->sprite->Enabled());
    EXPECT_FALSE(Gui().gunSightNormal->IsActive());
    // The bar object is not what gets checked here: its first child holds the visible part, so
    // that is the one that must be off.
    EXPECT_FALSE(Gui().sniperBar->GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
    // Nobody controls a wreck: the sniper view stays off.
    Gm().ActivateSniper();
    EXPECT_FALSE(Gm().IsActiveSniper());
}

TEST_F(GameNguiControllerTest, QuitButtonShowsTheConfirmWindowOnce) {
    Panel().OnClickQuitButton();
    Panel().OnClickQuitButton();
    engine::Transform& parent = *GameWindowParentController::Instance()->WindowParentObject;
    int windows = 0;
    // Names are compared by their beginning, so a window whose name has something added at the end
    // is counted too.
    for (engine::Transform* child : parent.Children())
        if (child->GetGameObject().Name().rfind("WindowConfirmQuitGame", 0) == 0) {
            ++windows;
            EXPECT_TRUE(child->GetGameObject().ActiveSelf());
        }
    EXPECT_EQ(windows, 1);
    // Both clicks asked for the window, so the single window is not down to a lost second click.
    EXPECT_EQ(log->CountSubstring("ShowWindowConfirmQuitGame"), 2);
}

} // namespace
} // namespace zv::test
