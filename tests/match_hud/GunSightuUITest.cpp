#include "match_hud/GunSightuUI.h"

#include <gtest/gtest.h>

#include <regex>

#include "TestMapHudFixture.h"
#include "core/TextForms.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"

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
