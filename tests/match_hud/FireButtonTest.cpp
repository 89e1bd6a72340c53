#include "match_hud/FireButton.h"

#include "TestMapHudFixture.h"
#include "content/VehicleTemplates.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "profile/UserSettings.h"
#include "weapons/WeaponPoint.h"

namespace zv::test {
namespace {

using engine::Vector2;

// The fire button panel on the test map; the fire type setting says Button, the default.
class FireButtonTest : public TestMapHudFixture {
protected:
    void SetUp() override {
        TestMapHudFixture::SetUp();
        CountOwnShots();
        ASSERT_TRUE(Panel().fireButton->ActiveInHierarchy());
        RunFor(10);  // loaded
    }
    static GameNguiController& Panel() { return *Gui().gameNguiController; }
    static FireButton& Buttons() { return *Panel().fireButton->GetComponent<FireButton>(); }
    int Shots() const { return OwnShots(); }
    static Vector2 Main() { return CentreOf(*Panel().fireButton); }
    // Gives the own vehicle hubs of these types, as its template would.
    void Arm(std::vector<WeaponType> types) {
        std::vector<WeaponPoint> hubs;
        for (WeaponType t : types) hubs.push_back(WeaponPoint{hubs.empty(), t, own->WeaponHubs[0].weapon, own->WeaponHubs[0].jointPoint});
        own->WeaponHubs = hubs;
        own->CountWeaponType = -1;
    }
};

TEST_F(FireButtonTest, TwoFingersHoldTheMainButtonUntilBothHaveLiftedWhereverThat) {
    const Vector2 off{Main().x, Main().y + 300};
    Script({Touch(0, 0, "began", Main()), Touch(2, 1, "began", Main() + Vector2{20, 0}),
            Touch(4, 0, "ended", Main()), Touch(4, 1, "stationary", Main() + Vector2{20, 0}),
            Touch(6, 1, "moved", off), Touch(8, 1, "ended", off)});
    const int before = Shots();
    RunFrames(1);
    EXPECT_TRUE(Buttons().fireAll);
    EXPECT_EQ(Shots(), before + 1);
    RunFrames(4);
    EXPECT_EQ(Buttons().fingerIDList, std::vector<int>{1});
    EXPECT_TRUE(Buttons().fireAll);
    // The second finger slid off and still holds until it lifts, off the button.
    RunFrames(3);
    EXPECT_TRUE(Buttons().fireAll);
    RunFrames(1);
    EXPECT_FALSE(Buttons().fireAll);
    EXPECT_TRUE(Buttons().fingerIDList.empty());
}

TEST_F(FireButtonTest, FingerSlidingOntoTheButtonDoesNotFire) {
    Script({Touch(0, 0, "began", Main() + Vector2{0, 300}), Touch(1, 0, "moved", Main()), Touch(2, 0, "stationary", Main())});
    RunFrames(3);
    EXPECT_FALSE(Buttons().fireAll);
}

TEST_F(FireButtonTest, RocketButtonShowsOnlyForRocketsAmongTwoOrMoreTypesAndTheLightButtonNever) {
    struct Case { std::vector<WeaponType> types; bool rocketShown; };
    const Case cases[] = {
        {{WeaponType::medium}, false},
        {{WeaponType::rocket}, false},
        {{WeaponType::light, WeaponType::rocket}, true},
        // Two types without rockets leave the button as it is: shown from the case before.
        {{WeaponType::light, WeaponType::medium}, true},
        {{WeaponType::medium, WeaponType::medium}, false},
    };
    for (const Case& c : cases) {
        Arm(c.types);
        Panel().fireButtonLight->SetActive(true);
        FireButton::SetupFireButtons(&Buttons());
        EXPECT_EQ(Buttons().RocketFireButton->ActiveSelf(), c.rocketShown) << c.types.size();
        EXPECT_FALSE(Buttons().LightFireButton->ActiveSelf());
    }
}

TEST_F(FireButtonTest, RocketButtonsTouchAreaIsItsIndicator) {
    Arm({WeaponType::light, WeaponType::rocket});
    FireButton::SetupFireButtons(&Buttons());
    const Vector2 rocket = CentreOf(*Buttons().fireRocketButtonIndicator);
    Script({Touch(0, 0, "began", rocket), Touch(3, 0, "ended", rocket)});
    RunFrames(1);
    EXPECT_TRUE(Buttons().fireRocket);
    EXPECT_FALSE(Buttons().fireAll);
    RunFrames(3);
    EXPECT_FALSE(Buttons().fireRocket);
}

TEST_F(FireButtonTest, KeysFireAllTheLightAndTheRocketGroups) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    struct Case { const char* key; bool FireButton::*group; };
    const Case cases[] = {{"Space", &FireButton::fireAll}, {"N", &FireButton::fireLight}, {"M", &FireButton::fireRocket}};
    for (const Case& c : cases) {
        Script({std::string("0 key ") + c.key + " down", std::string("3 key ") + c.key + " up"});
        RunFrames(1);
        EXPECT_TRUE(Buttons().*c.group) << c.key;
        RunFrames(3);
        EXPECT_FALSE(Buttons().*c.group) << c.key;
    }
    ASSERT_TRUE(RunUntil([&] { return !own->IsLoadingProjectile(); }));
    const int before = Shots();
    Script({"0 key Space down", "1 key Space up"});
    RunFrames(2);
    EXPECT_EQ(Shots(), before + 1);
}

TEST_F(FireButtonTest, GunControllersFireButtonStartsLightAndRocketsWhileHeldAndStopsThemOtherwise) {
    platform::ArkadeBlasterStandIn::SetConnected(true);
    const int fire = static_cast<int>(UserSettings::FireButton());
    // A touch on the main button means nothing with the controller.
    Script({Touch(0, 0, "began", Main())});
    platform::ArkadeBlasterStandIn::SetButtonHeld(fire, true);
    RunFrames(2);
    EXPECT_TRUE(Buttons().fireLight);
    EXPECT_TRUE(Buttons().fireRocket);
    EXPECT_EQ(Buttons().fingerLightID, 2);
    EXPECT_FALSE(Buttons().fireAll);
    platform::ArkadeBlasterStandIn::SetButtonHeld(fire, false);
    RunFrames(1);
    EXPECT_FALSE(Buttons().fireLight);
    EXPECT_FALSE(Buttons().fireRocket);
    EXPECT_EQ(Buttons().fingerRocketID, -1);
}

TEST_F(FireButtonTest, MainButtonFiresNothingWhileTheControlsAreTaken) {
    Gm().DeactivateMyTankControll();
    Panel().fireButton->SetActive(true);
    const int before = Shots();
    Script({Touch(0, 0, "began", Main()), Touch(2, 0, "ended", Main())});
    RunFrames(3);
    EXPECT_EQ(Shots(), before);
}

TEST_F(FireButtonTest, ShellsFiredFromTheMainButtonLandOnTheBot) {
    // The sight held on the bot by hand with the map's assisted aiming. The bot stands a quarter
    // turn from the own vehicle's heading, and only full automatic aim snaps the turret: it comes
    // round at its own turn speed first.
    AimCameraAt(HullOf(*bot));
    RunFor(TurretComesRound(*own));
    const int before = bot->CurrentHP();
    Script({Touch(0, 0, "began", Main()), Touch("1-10", 0, "stationary", Main()), Touch(11, 0, "ended", Main())});
    RunFrames(15);
    EXPECT_LT(bot->CurrentHP(), before);
}

// The test map's ground without its vehicles, the own one joined from its template.
class FireButtonSetupTest : public MatchVehicleFixture {};

TEST_F(FireButtonSetupTest, TemplateWithALightWeaponAndARocketHubShowsTheRocketButton) {
    const auto& rows = content::StrafingVehicleRows();
    int raptor = 0;
    while (raptor < static_cast<int>(rows.size()) && !rows[raptor].rocketHub) ++raptor;
    ASSERT_LT(raptor, static_cast<int>(rows.size()));
    VehicleController& own = Join(raptor, {50, 0, 50}, true, false);
    FireButton& buttons = *Gui().gameNguiController->fireButton->GetComponent<FireButton>();
    buttons.SetupFireButtons();
    EXPECT_EQ(buttons.tankCtr.Get(), &own);
    EXPECT_TRUE(buttons.RocketFireButton->ActiveSelf());
    EXPECT_TRUE(buttons.use_rockets);
    EXPECT_FALSE(buttons.LightFireButton->ActiveSelf());
}

} // namespace
} // namespace zv::test
