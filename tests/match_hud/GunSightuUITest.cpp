/*
 * Checks the sight's readouts on the test map: hit points, speed, reload time, reload bars and
 * salvo images. Each test changes the own vehicle or its weapon hubs, lets the sight refresh, and
 * reads the texts, fills and colours it wrote. The refresh comes either from running frames or
 * from calling UpdateGui directly, which keeps the clock and the vehicle still. The sight
 * remembers what it last wrote, so a test that needs everything written again calls Reset first.
 */
#include "match_hud/GunSightuUI.h"

#include <gtest/gtest.h>

#include <regex>

#include "TestMapHudFixture.h"
#include "core/TextForms.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/FireButton.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/GunSightIndicator.h"
#include "weapons/Weapon.h"

namespace zv::test {

// The normal sight on the test map, refreshed every frame for the own vehicle.
class GunSightuUITest : public TestMapHudFixture {
protected:
    // The sight must be active before a test starts, as the tests rely on its refresh; the fatal
    // assertion stops the setup otherwise.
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
    // The hit point values sit on both sides of the limits. Of 1200, 60 % is 720 and 30 % is 360:
    // a share above 60 % has the full colour, exactly 60 % is already medium, and exactly 30 % is
    // already empty.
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
    // Hit points above zero with a maximum of zero, so a plain division would give infinity rather
    // than an empty bar.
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
    // Marker texts that the sight would never write. They survive only while it finds its values
    // unchanged and skips the writing.
    sight.tankHP->SetText("x");
    sight.speed->SetText("y");
    sight.reloadTime->SetText("z");
    RunFrames(2);
    EXPECT_EQ(sight.tankHP->GetText(), "x");
    EXPECT_EQ(sight.speed->GetText(), "y");
    EXPECT_EQ(sight.reloadTime->GetText(), "z");
    // Drops the remembered values, so the next frame writes all three texts although nothing on
    // the vehicle changed.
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
    // The button is held across frames so that the weapon can fire, then released so that no
    // second shot disturbs the reload that follows.
    RunFrames(2);
    panel.OnExitFireButton();
    RunFrames(1);
    ASSERT_GT(sight.lastSetReloadTime, 0);
    // Digits, a point, one digit and an s, such as 3.4s. A decimal comma from the system's
    // language settings would fail here.
    EXPECT_TRUE(std::regex_match(sight.reloadTime->GetText(), std::regex(R"(\d+\.\ds)"))) << sight.reloadTime->GetText();
    EXPECT_EQ(sight.reloadTime->GetText(), TextForms::Fixed(sight.lastSetReloadTime, 1) + "s");
    engine::Image& bar = *sight.reloadTimeIndicator[0];
    EXPECT_EQ(bar.color, sight.colorEmpty);
    EXPECT_LT(bar.FillAmount(), 1);
    // Pretends that two shots of the salvo are spent, so that the return to 0 below can only come
    // from the finished reload.
    own->ActiveShot(2);
    RunFor(10);
    EXPECT_EQ(bar.color, sight.colorFull);
    EXPECT_EQ(bar.FillAmount(), 1);
    EXPECT_EQ(own->ActiveShot(), 0);  // a ready weapon readies the salvo
}

// The reload bars by the number and types of the hubs: the common indicator shows the readiest
// hub, the rocket indicator its hubs' rule, each hub its own bar (one hub: every bar).
TEST_F(GunSightuUITest, ReloadBarsFollowTheNumberAndTypesOfTheHubsAndTheReadiestHubFillsTheCommonIndicator) {
    GunSightuUI& sight = Sight();
    FireButton& button = *Gui().gameNguiController->fireButton->GetComponent<FireButton>();
    ASSERT_EQ(sight.reloadTimeIndicator.size(), 3u);
    // Read once for the whole table. UpdateGui is called directly and no frame runs, so the time
    // stays the same and the shares come out exact.
    const float now = engine::Time::TimeSinceStart();
    using T = WeaponType;
    // A hub's state and the share it shows: reloading with 3 of 4 s left or with 1 of 4 left, ready,
    // firing continuously with half its time left, or without a weapon.
    enum S { quarter, threeQuarters, ready, continuous, none };
    // Indexed by S, so the order must match the enum. With a reload of 4 seconds, a shot 1 second
    // ago gives 1 / 4 = 0.25 and one 3 seconds ago gives 0.75.
    const float share[] = {0.25f, 0.75f, 1, 0.5f, 0};
    struct Hub { T type; S state; };
    struct Case {
        const char* name;
        std::vector<Hub> hubs;
        float common, rocket;  // -1: left as it was (0)
    };
    // The common value is the largest share of all the hubs. The rocket value is the largest among
    // the rocket hubs alone, and is shown only if another weapon type is present: with rockets in
    // hubs 1 and 2 at 0.25 and 0.75 it is 0.75, but two rocket hubs by themselves leave it
    // untouched.
    const Case cases[] = {
        {"one hub fills every bar", {{T::light, quarter}}, 0.25f, -1},
        {"two types", {{T::medium, quarter}, {T::rocket, ready}}, 1, 1},
        {"two hubs of one type have no type indicator", {{T::rocket, quarter}, {T::rocket, threeQuarters}}, 0.75f, -1},
        {"continuous fire shows its time left", {{T::medium, continuous}, {T::rocket, quarter}}, 0.5f, 0.25f},
        {"three types, hub 2 ready", {{T::hard, quarter}, {T::medium, quarter}, {T::rocket, ready}}, 1, 1},
        {"hubs 0 and 1 share the rocket, hub 1 ready", {{T::rocket, quarter}, {T::rocket, ready}, {T::medium, quarter}}, 1, 1},
        {"hubs 0 and 2 share the rocket, hub 0 ready", {{T::rocket, ready}, {T::medium, quarter}, {T::rocket, threeQuarters}}, 1, 1},
        {"hubs 1 and 2 share the rocket, none ready",
         {{T::medium, quarter}, {T::rocket, quarter}, {T::rocket, threeQuarters}}, 0.75f, 0.75f},
        {"a hub without a weapon changes nothing", {{T::medium, ready}, {T::rocket, none}}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        own->WeaponHubs.clear();
        for (std::size_t i = 0; i < c.hubs.size(); ++i) {
            WeaponPoint hub{false, c.hubs[i].type, {}, {}};
            if (c.hubs[i].state != none) {
                Weapon& w = engine::SceneObject::Create("Hub" + std::to_string(i)).AddComponent<Weapon>();
                w.shellReloadTime = 4;
                w.lastLaunchedShellTime = c.hubs[i].state == quarter ? now - 1 : (c.hubs[i].state == threeQuarters ? now - 3 : now - 100);
                // By its last shot this weapon counts as reloaded, so a share of 2.5 / 5 = 0.5
                // proves that the remaining fire time goes before the reload.
                if (c.hubs[i].state == continuous) {
                    w.IsBurstFire = true;
                    w.BurstFireDuration = 5;
                    w.remainingTimeToContinuousFire = 2.5f;
                }
                hub.weapon = &w;
            }
            own->WeaponHubs.push_back(hub);
        }
        // Discards the type count along with the old hubs, so that a number from the previous case
        // is not used for the new ones.
        own->CountWeaponType = -1;
        // All fills start at zero, so an indicator that the refresh leaves alone still reads 0.
        // That is why an expected -1 is compared as 0 below.
        button.fireButtonIndicator->FillAmount(0);
        button.fireRocketButtonIndicator->FillAmount(0);
        for (auto& bar : sight.reloadTimeIndicator) bar->FillAmount(0);
        sight.Reset();
        sight.UpdateGui();
        EXPECT_FLOAT_EQ(button.fireButtonIndicator->FillAmount(), std::max(c.common, 0.0f));
        EXPECT_FLOAT_EQ(button.fireRocketButtonIndicator->FillAmount(), std::max(c.rocket, 0.0f));
        const bool changes = c.common >= 0;
        for (std::size_t i = 0; i < 3; ++i) {
            // A single hub drives all three bars. Otherwise bar i belongs to hub i, and a bar
            // without a hub stays empty.
            const std::size_t hub = c.hubs.size() == 1 ? 0 : i;
            // One hub without a weapon stops the refresh of every bar, even that of a ready hub
            // beside it.
            const float expected = changes && hub < c.hubs.size() ? share[c.hubs[hub].state] : 0;
            EXPECT_FLOAT_EQ(sight.reloadTimeIndicator[i]->FillAmount(), expected) << i;
            // A bar expected at 0 was not written in this case, so its colour may still be that of
            // an earlier one and is not checked.
            if (expected > 0) {
                EXPECT_EQ(sight.reloadTimeIndicator[i]->color, expected == 1 ? sight.colorFull : sight.colorEmpty) << i;
            }
        }
    }
}

// The speed in whole km/h, cut toward zero, and the reticle's speed target as the share of the
// vehicle's top speed; no top speed, no share.
TEST_F(GunSightuUITest, SpeedShowsWholeKilometresPerHourAndSetsTheReticlesSpeedTarget) {
    GunSightuUI& sight = Sight();
    GunSightIndicator& reticle = *Gui().gameNguiController->gunSightIndicator;
    own->maxSpeed = 40;
    // The text drops the fraction, so 12.9 reads 12 and not 13. The reticle's target keeps it:
    // 12.9 / 40 is about 0.32.
    own->ParametersController->speed(12.9f);
    ASSERT_NEAR(own->CurrentSpeed(), 12.9f, 1e-4f);
    sight.UpdateGui();
    EXPECT_EQ(sight.speed->GetText(), "12 kph");
    EXPECT_NEAR(reticle.speedAspect, 12.9f / 40, 1e-3f);
    // The vehicle still moves at 12.9, so the share would be a division by zero if it were worked
    // out.
    own->maxSpeed = 0;
    sight.UpdateGui();
    EXPECT_EQ(reticle.speedAspect, 0);
}

TEST_F(GunSightuUITest, SalvoImagesShowTheShotsLeftOfSix) {
    GunSightuUI& sight = Sight();
    // Both images are scaled to six shots. A salvo of 3 fills the empty image to 3 / 6, and Setup
    // starts with all 3 counted as spent.
    own->EnableBurstFire = true;
    own->numberOfShotsInBurst = 3;
    sight.Setup(own);
    EXPECT_TRUE(sight.BurstFull->GetGameObject().ActiveSelf());
    EXPECT_TRUE(sight.BurstEmpty->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(sight.BurstEmpty->FillAmount(), 3 / 6.0f);
    EXPECT_EQ(own->ActiveShot(), 3);
    sight.reloadTime->SetText("kept");
    // The number counts spent shots, so 3 - 1 = 2 remain and the full image shows 2 / 6.
    own->ActiveShot(1);
    sight.UpdateGui();
    EXPECT_FLOAT_EQ(sight.BurstFull->FillAmount(), 2 / 6.0f);
    EXPECT_EQ(sight.reloadTime->GetText(), "kept");  // shots of the salvo remain: no reload shown
}

} // namespace zv::test
