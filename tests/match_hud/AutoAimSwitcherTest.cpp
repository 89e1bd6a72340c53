/*
 * Checks the aim mode switch on the test map's HUD: a click moves the stored mode one step along
 * 2, 1, 0 and back to 2, or between 1 and 0 with assisted aiming. The tests read the outcome from
 * the properties, the user settings, the icons, the message and the recorded upload. A test that
 * changes the aiming flags or the stored mode directly runs Start again before it looks at the
 * icons. Messages and uploads take engine time, so the clicks and the RunFor calls between them
 * together make up each scenario.
 */
#include "match_hud/AutoAimSwitcher.h"

#include <gtest/gtest.h>

#include "TestMapHudFixture.h"
#include "backend/BackEndManager.h"
#include "content/SceneBuilding.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "platform/Preferences.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/PanelGameChat.h"
#include "match_hud/PlayerCamera.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "support/BackendFixture.h"
#include "match_hud/AssistedAimingActiveIndicator.h"
#include "weapons/AssistedAimingController.h"
#include "match_hud/AssistedAimingStaticIndicator.h"

namespace zv::test {

// The test map's switch with the scene's assisted aiming off until a test turns it on; the
// backend fixture records the options uploads.
class AutoAimSwitcherTest : public TestMapHudFixture {
protected:
    void BeforeTheFirstFrame() override { PlainAiming(); }
    void SetUp() override {
        backend.Script("UploadSetup.php", FixtureReply::Ok("OK"));
        TestMapHudFixture::SetUp();
        // After the engine is made: it starts from the settings' defaults.
        backend.UseAsBackend();
        // Last, so that the manager is there before the first click and the fixture is already in
        // force as the backend.
        content::EnsureBackEndManager();
    }
    // Past the start banner and the switch's own start message.
    void AfterTheStartMessage() { RunFor(8); }
    static AutoAimSwitcher& Switch() { return *Gui().AutoAimController; }
    // An unset reference counts as not shown, so a missing icon fails the comparison instead of
    // crashing the test.
    static bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveSelf(); }
    // The shown icons among the five, in table order.
    static std::vector<bool> Icons() {
        AutoAimSwitcher& s = Switch();
        // The expected vectors in the tests rely on these positions: 0 full, 1 semi, 2 empty, 3
        // assisted on, 4 assisted off.
        return {Shown(s.FullAutoAim), Shown(s.SemiAutoAim), Shown(s.EmptyAutoAim), Shown(s.AssistedAimOn), Shown(s.AssistedAimOff)};
    }
    // The scene's assisted aiming switched on, and the switch set up again.
    static void WithAssistedAiming() {
        AssistedAimingController& assisted = *AssistedAimingController::Instance();
        assisted._UseAssistedAiming = true;
        assisted.ActiveVisual._UseActiveVisual = true;
        // The switch has already started once with assisted aiming off, so Start has to run again
        // after both flags are set.
        Switch().Start();
    }

    // As a member it exists before SetUp scripts it and is still there during TearDown.
    BackendFixture backend;
};

TEST_F(AutoAimSwitcherTest, FreshProfileStartsInFullAutoAimAndThreeClicksCycleBackStoringUploadingAndAnnouncingEach) {
    AutoAimSwitcher& s = Switch();
    AfterTheStartMessage();
    EXPECT_EQ(PropertiesManager::AutomaticGunSight(), 2);
    EXPECT_EQ(Icons(), (std::vector<bool>{true, false, false, false, false}));
    // Each row holds the mode after one click, its icons and a pointer to the member with its
    // message, so that the loop can reach the right message through s.*step.message.
    const struct { int mode; std::vector<bool> icons; engine::Ref<engine::SceneObject> AutoAimSwitcher::*message; } steps[] = {
        {1, {false, true, false, false, false}, &AutoAimSwitcher::SemiAutoAimMessage},
        {0, {false, false, true, false, false}, &AutoAimSwitcher::EmptyAutoAimMessage},
        {2, {true, false, false, false, false}, &AutoAimSwitcher::FullAutoAimMessage},
    };
    for (const auto& step : steps) {
        // Set anew in each pass, because the click has to drop both the flag and the target;
        // otherwise the second and third passes would find them cleared already.
        Cam().IsAutoAim(true);
        Cam().SelectedAutoAimTank(bot);
        s.OnClick();
        EXPECT_FALSE(Cam().IsAutoAim());
        EXPECT_EQ(Cam().SelectedAutoAimTank(), nullptr);
        EXPECT_EQ(PropertiesManager::AutomaticGunSight(), step.mode);
        EXPECT_EQ(UserSettings::AutomaticGunSight(), step.mode);
        EXPECT_EQ(Icons(), step.icons) << step.mode;
        EXPECT_EQ(s.CurrentMessage.Get(), (s.*step.message).Get());
        EXPECT_TRUE(Shown(s.*step.message));
        EXPECT_TRUE(BackEndManager::Instance()->isUploadSetup) << step.mode;  // the options upload runs
        RunFor(2.1);
        EXPECT_FALSE(Shown(s.*step.message)) << step.mode;
        EXPECT_EQ(s.CurrentMessage.Get(), nullptr);
    }
}

// The backend client runs one options upload at a time: a click while one is on its way changes
// the mode but starts no second request.
TEST_F(AutoAimSwitcherTest, ClickSendsOneOptionsUploadAndAClickDuringItStartsNone) {
    platform::Preferences::SetString("pnkn", "Pilot");
    // The first answer is held back so that the second click falls into the running upload; the
    // second answer serves the third click.
    backend.Script("UploadSetup.php", {FixtureReply::Delayed(600, "OK"), FixtureReply::Ok("OK")});
    AfterTheStartMessage();
    // Drops what was recorded up to here, so that the count of 1 below belongs to the clicks
    // alone.
    backend.ClearRequests();
    BackEndManager& client = *BackEndManager::Instance();
    Switch().OnClick();
    Switch().OnClick();
    // From 2 over 1 to 0: the mode moves with both clicks and does not wait for the answer.
    EXPECT_EQ(PropertiesManager::AutomaticGunSight(), 0);
    ASSERT_TRUE(RunUntil([&] { return !client.isUploadSetup; }));
    ASSERT_EQ(backend.Count("UploadSetup.php"), 1);
    const RecordedRequest sent = backend.Requests("UploadSetup.php")[0];
    EXPECT_EQ(sent.FieldNames(), (std::vector<std::string>{"nick", "nickcr", "mail", "iva", "jb", "fb", "mus", "vm", "vme",
                                                           "gq", "as", "did", "ver", "autoaim", "semiaim", "acty"}));
    EXPECT_EQ(sent.Field("semiaim"), "1") << "the mode of the click that started it";
    EXPECT_EQ(sent.Field("nick"), "Pilot");
    EXPECT_NE(sent.Field("nickcr"), "Pilot");
    EXPECT_EQ(sent.Field("acty"), "0");
    // Once the answer is in, the next click uploads again.
    Switch().OnClick();
    // Waits for the flag as well as the count, so that the test ends after the second upload is
    // over and not in the middle of it.
    ASSERT_TRUE(RunUntil([&] { return backend.Count("UploadSetup.php") == 2 && !client.isUploadSetup; }));
    EXPECT_EQ(PropertiesManager::AutomaticGunSight(), 2);
}

TEST_F(AutoAimSwitcherTest, ClickWhileAMessageShowsReplacesItAndTheNewOneStaysItsOwnTwoSeconds) {
    AutoAimSwitcher& s = Switch();
    AfterTheStartMessage();
    // The quick chat's note shares the spot: a click takes it away.
    engine::SceneObject& chatNote = engine::SceneObject::Create("ChatNote");
    s.ChatPanel->CurrentMessage = &chatNote;
    s.OnClick();
    EXPECT_FALSE(chatNote.ActiveSelf());
    RunFor(1.5);
    s.OnClick();
    EXPECT_FALSE(Shown(s.SemiAutoAimMessage));
    EXPECT_TRUE(Shown(s.EmptyAutoAimMessage));
    // Now 3.0 s after the first click but 1.5 s after the second. The first message's two seconds
    // ran out at 2.0 s; if they still counted, the new message would have been hidden by now.
    RunFor(1.5);
    EXPECT_TRUE(Shown(s.EmptyAutoAimMessage));  // the new one stays its own two seconds
    RunFor(0.6);
    EXPECT_FALSE(Shown(s.EmptyAutoAimMessage));
}

// With assisted aiming there are two modes, 1 for on and 0 for off. The stored 2 is neither, so
// Start turns it into 1 and writes that to the properties and the settings alike.
TEST_F(AutoAimSwitcherTest, WithAssistedAimingTheStoredFullModeBecomesOnAndTwoClicksReturnHidingTheReticlesWhenOff) {
    WithAssistedAiming();
    EXPECT_EQ(PropertiesManager::AutomaticGunSight(), 1);
    EXPECT_EQ(UserSettings::AutomaticGunSight(), 1);
    EXPECT_EQ(Icons(), (std::vector<bool>{false, false, false, true, false}));
    GameNguiController& panel = *Gui().gameNguiController;
    // Both reticles are brought up by hand and asserted, so that their absence after the click is
    // the click's doing.
    panel.assistedStaticAiming->Activate();
    ASSERT_TRUE(panel.assistedStaticAiming->IsShown());
    panel.assistedActiveAiming->Activate();
    ASSERT_TRUE(panel.assistedActiveAiming->IsShown());
    Switch().OnClick();
    EXPECT_EQ(PropertiesManager::AutomaticGunSight(), 0);
    EXPECT_EQ(Icons(), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_TRUE(Shown(Switch().AssistedAimMessageOff));
    EXPECT_FALSE(panel.assistedStaticAiming->IsShown());
    EXPECT_FALSE(panel.assistedActiveAiming->IsShown());
    Switch().OnClick();
    EXPECT_EQ(PropertiesManager::AutomaticGunSight(), 1);
    EXPECT_EQ(Icons(), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_TRUE(Shown(Switch().AssistedAimMessageOn));
}

// 7 belongs to no mode, with or without assisted aiming: the icons keep their state and the stored
// value is not rewritten, unlike the stored 2 in the test above.
TEST_F(AutoAimSwitcherTest, StoredModeOutsideTheTableLeavesTheIcons) {
    const std::vector<bool> before = Icons();
    PropertiesManager::AutomaticGunSight(7);
    Switch().Start();
    EXPECT_EQ(Icons(), before);
    WithAssistedAiming();
    EXPECT_EQ(Icons(), before);
    EXPECT_EQ(PropertiesManager::AutomaticGunSight(), 7);
}

TEST_F(AutoAimSwitcherTest, StartMessageShowsHalfASecondAfterTheBannerAndTheAnimatorsBlinkOnce) {
    AutoAimSwitcher& s = Switch();
    // The chat panel's own note shares the spot.
    engine::SceneObject& chatNote = engine::SceneObject::Create("ChatNote");
    s.ChatPanel->CurrentMessage = &chatNote;
    // Long enough that only the aim switch takes it down.
    s.ChatPanel->MessageVisibleDelay = 100;
    ASSERT_TRUE(Shown(s.BlockCollider));
    s.ShowAfterStart(4);
    RunFor(4.4);
    EXPECT_FALSE(Shown(s.FullAutoAimMessage));
    EXPECT_TRUE(chatNote.ActiveSelf());
    RunFor(0.15);
    EXPECT_TRUE(Shown(s.FullAutoAimMessage));
    EXPECT_FALSE(chatNote.ActiveSelf());
    EXPECT_FALSE(Shown(s.BlockCollider));
    for (auto& animator : s.BlinkingAnimations) EXPECT_EQ(animator->GetInteger("State"), 1);
    RunFor(1.45);
    for (auto& animator : s.BlinkingAnimations) EXPECT_EQ(animator->GetInteger("State"), 0);
    RunFor(0.6);
    EXPECT_FALSE(Shown(s.FullAutoAimMessage));
}

} // namespace zv::test
