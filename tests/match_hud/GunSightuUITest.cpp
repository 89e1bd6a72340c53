#include "match_hud/GunSightuUI.h"

#include <gtest/gtest.h>

#include <regex>

#include "TestMapHudFixture.h"
#include "core/TextForms.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/FireButton.h"
#include "match_hud/GameNguiController.h"
#include "weapons/Weapon.h"

namespace zv::test {

// The normal sight on the test map, refreshed every frame for the own vehicle.
class GunSightuUITest : public TestMapHudFixture {
protected:
    void SetUp() override {
        TestMapHudFixture::SetUp();
        RunFor(10);  // loaded
        ASSERT_TRUE(Sight().IsActive());
    }
    static GunSightuUI& Sight() { return *Gui().gunSightNormal; }
};

TEST_F(GunSightuUITest, HitPointsShowCurrentOverMaximumWithTheColourOfTheirShare) {
    GunSightuUI& sight = Sight();
    own->MaxHP(1200);
    const struct { int hp; engine::Color GunSightuUI::*colour; } cases[] = {
        {721, &GunSightuUI::HPcolorFull}, {720, &GunSightuUI::HPcolorMedium}, {361, &GunSightuUI::HPcolorMedium},
        {360, &GunSightuUI::HPcolorEmpty}};
    for (const auto& c : cases) {
        own->SetCurretHP(c.hp);
        RunFrames(1);
        EXPECT_EQ(sight.tankHP->GetText(), std::to_string(c.hp) + "/1200");
        for (auto& bar : sight.HpIndicator) {
            EXPECT_EQ(bar->color, sight.*c.colour) << c.hp;
            EXPECT_FLOAT_EQ(bar->FillAmount(), c.hp / 1200.0f) << c.hp;
        }
    }
    // No maximum: an empty bar in the empty colour, nothing divided by zero.
    own->MaxHP(0);
    own->SetCurretHP(5);
    sight.Reset();
    RunFrames(1);
    for (auto& bar : sight.HpIndicator) {
        EXPECT_EQ(bar->color, sight.HPcolorEmpty);
        EXPECT_EQ(bar->FillAmount(), 0);
    }
}

TEST_F(GunSightuUITest, TextsAreWrittenOnlyWhenTheirValueChangesAndInFullAfterAReset) {
    GunSightuUI& sight = Sight();
    RunFrames(1);
    EXPECT_EQ(sight.speed->GetText(), "0 kph");
    sight.tankHP->SetText("x");
    sight.speed->SetText("y");
    sight.reloadTime->SetText("z");
    RunFrames(2);
    EXPECT_EQ(sight.tankHP->GetText(), "x");
    EXPECT_EQ(sight.speed->GetText(), "y");
    EXPECT_EQ(sight.reloadTime->GetText(), "z");
    sight.Reset();
    RunFrames(1);
    EXPECT_EQ(sight.tankHP->GetText(), std::to_string(own->CurrentHP()) + "/" + std::to_string(own->MaxHP()));
    EXPECT_EQ(sight.speed->GetText(), "0 kph");
    EXPECT_EQ(sight.reloadTime->GetText(), "0.0s");
}

TEST_F(GunSightuUITest, ShotShowsTheReloadTimeInTheInvariantFormAndTheBarFillsToReady) {
    GunSightuUI& sight = Sight();
    GameNguiController& panel = *Gui().gameNguiController;
    panel.OnClickFireButton();
    RunFrames(2);
    panel.OnExitFireButton();
    RunFrames(1);
    ASSERT_GT(sight.lastSetReloadTime, 0);
    EXPECT_TRUE(std::regex_match(sight.reloadTime->GetText(), std::regex(R"(\d+\.\ds)"))) << sight.reloadTime->GetText();
    EXPECT_EQ(sight.reloadTime->GetText(), TextForms::Fixed(sight.lastSetReloadTime, 1) + "s");
    engine::Image& bar = *sight.reloadTimeIndicator[0];
    EXPECT_EQ(bar.color, sight.colorEmpty);
    EXPECT_LT(bar.FillAmount(), 1);
    own->ActiveShot(2);
    RunFor(10);
    EXPECT_EQ(bar.color, sight.colorFull);
    EXPECT_EQ(bar.FillAmount(), 1);
    EXPECT_EQ(own->ActiveShot(), 0);  // a ready weapon readies the salvo
}

// Three weapon hubs, one of them ready while the others reload: the common indicator is full,
// the rocket indicator follows its hubs' type rule, and each hub has its own bar.
TEST_F(GunSightuUITest, ThreeHubsFillTheCommonIndicatorWithTheReadiestAndEachTypeIndicatorByItsRule) {
    GunSightuUI& sight = Sight();
    FireButton& button = *Gui().gameNguiController->fireButton->GetComponent<FireButton>();
    ASSERT_GE(sight.reloadTimeIndicator.size(), 3u);
    const float now = engine::Time::TimeSinceStart();
    std::vector<Weapon*> weapons;
    for (int i = 0; i < 3; ++i) {
        Weapon& w = engine::SceneObject::Create("Hub" + std::to_string(i)).AddComponent<Weapon>();
        w.shellReloadTime = 4;
        weapons.push_back(&w);
    }
    using T = WeaponType;
    struct Case {
        const char* name;
        T types[3];
        int ready;       // the hub whose weapon is loaded
        float rocket;    // the rocket indicator's fill
    };
    // Hubs 0 and 1 reload with 3 of 4 s left (a quarter ready), hub 2 with 1 of 4 left, unless ready.
    const Case cases[] = {
        {"three types, hub 2 ready", {T::hard, T::medium, T::rocket}, 2, 1},
        {"hubs 0 and 1 share the rocket, hub 1 ready", {T::rocket, T::rocket, T::medium}, 1, 1},
        {"hubs 0 and 2 share the rocket, hub 0 ready", {T::rocket, T::medium, T::rocket}, 0, 1},
        {"hubs 1 and 2 share the rocket, none ready", {T::medium, T::rocket, T::rocket}, -1, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        own->WeaponHubs.clear();
        for (int i = 0; i < 3; ++i) {
            weapons[i]->lastLaunchedShellTime = i == c.ready ? now - 100 : now - (i == 2 ? 3 : 1);
            own->WeaponHubs.push_back(WeaponPoint{false, c.types[i], weapons[i], {}});
        }
        own->CountWeaponType = -1;
        button.fireButtonIndicator->FillAmount(0);
        button.fireRocketButtonIndicator->FillAmount(0);
        sight.Reset();
        sight.UpdateGui();
        const float expected[3] = {c.ready == 0 ? 1 : 0.25f, c.ready == 1 ? 1 : 0.25f, c.ready == 2 ? 1 : 0.75f};
        EXPECT_FLOAT_EQ(button.fireButtonIndicator->FillAmount(), c.ready < 0 ? 0.75f : 1);
        EXPECT_FLOAT_EQ(button.fireRocketButtonIndicator->FillAmount(), c.rocket);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(sight.reloadTimeIndicator[i]->FillAmount(), expected[i]) << i;
            EXPECT_EQ(sight.reloadTimeIndicator[i]->color, i == c.ready ? sight.colorFull : sight.colorEmpty) << i;
        }
    }
}

TEST_F(GunSightuUITest, SalvoImagesShowTheShotsLeftOfSix) {
    GunSightuUI& sight = Sight();
    own->EnableBurstFire = true;
    own->numberOfShotsInBurst = 3;
    sight.Setup(own);
    EXPECT_TRUE(sight.BurstFull->GetGameObject().ActiveSelf());
    EXPECT_TRUE(sight.BurstEmpty->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(sight.BurstEmpty->FillAmount(), 3 / 6.0f);
    EXPECT_EQ(own->ActiveShot(), 3);
    sight.reloadTime->SetText("kept");
    own->ActiveShot(1);
    sight.UpdateGui();
    EXPECT_FLOAT_EQ(sight.BurstFull->FillAmount(), 2 / 6.0f);
    EXPECT_EQ(sight.reloadTime->GetText(), "kept");  // shots of the salvo remain: no reload shown
}

} // namespace zv::test
