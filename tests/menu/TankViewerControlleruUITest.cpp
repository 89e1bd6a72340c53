/*
 * Drives the showroom viewer on the real menu scene, mostly by touch, and checks what it shows,
 * charges, selects and sends. Vehicles are numbered from kStarter, and the coin balance plus the
 * ownership records decide which controls a vehicle gets and what a tap on it does. The viewer
 * remembers the screen it was opened from and goes back there, so the tests open it either through
 * the garage or straight from the main menu. Many checks sit just before and just after a delay,
 * and most closings wait 1 s after opening because an earlier toggle is ignored. The last test
 * follows one purchase from the menu to the lobby.
 */
#include "menu/TankViewerControlleruUI.h"

#include <gtest/gtest.h>

#include <set>

#include "../garage/GarageShopTest.h"
#include "engine/presentation/Texture.h"
#include "menu/TankSelectorController.h"
#include "menu/BottomPanelController.h"
#include "menu/MenuManager.h"
#include "menu/TopPanelController.h"
#include "platform/Preferences.h"
#include "platform/SocialNetworkStandIn.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "engine/Scene.h"

namespace zv::test {
namespace {

using Social = platform::SocialNetworkStandIn;

// Adds to the shop fixture a snapshot of the viewer's controls and a way into the viewer through
// the garage, so that PrevScreen is TankSelector when a test starts tapping.
class TankViewerControlleruUITest : public GarageShopTest {
protected:
    // Collects the names of the controls whose ActiveSelf is true. Tests compare the whole set, so
    // a control that should be hidden fails them just as a missing one does. An empty reference is
    // skipped and therefore reads the same as a hidden control.
    std::set<std::string> Controls() const {
        std::set<std::string> on;
        auto add = [&](const char* name, const engine::Ref<engine::SceneObject>& object) {
            if (object && object->ActiveSelf()) on.insert(name);
        };
        add("select", viewer->selectButton);
        add("back", viewer->backButton);
        add("buy", viewer->buyButton);
        add("price", viewer->priceGameObj);
        add("fewcoins", viewer->notCoinsLabel);
        add("lock", viewer->vehicleLock);
        add("locklabel", viewer->vehicleLockLabel);
        add("available", viewer->vehicleAviableLabel);
        return on;
    }
    // The viewer opened from the garage on a vehicle, as a tap on it in the selector info panel does.
    void ViewFromGarage(int tankId) {
        // The garage has to stand on the vehicle first, because GoToShowRoom takes no id. A failed
        // ASSERT below only leaves this helper, and the calling test runs on.
        OpenGarageAt(tankId);
        info->GoToShowRoom();
        ASSERT_TRUE(viewer->ShowNow);
        ASSERT_EQ(viewer->PrevScreen, PreviousPanel::TankSelector);
        RunFrames(1);
    }
    // Asks the audio source and not the fireworks object's visibility, since the sound starts
    // later than the purchase. The object must exist and carry an AudioSource.
    bool FireworksSoundPlaying() const { return viewer->fireworks->GetComponent<engine::AudioSource>()->IsPlaying(); }
};

// Each case is checked twice, right after Setup and 0.9 s later, to tell controls that appear at
// once from labels that wait. The two price cases mark the boundary: Price - 1 gives "fewcoins",
// while exactly Price already gives "buy".
TEST_F(TankViewerControlleruUITest, EachVehicleShowsItsControlsAndTheDelayedLabelsComeLater) {
    // Taken from the ace garage by index, so the test holds no fixed ace id.
    const int ace = GarageOf(GarageEnum::ACETanks)->GetTankIdByIndex(0);
    struct Case {
        const char* what;
        int tankId;
        int coins;
        std::set<std::string> atOnce, later;
    } cases[] = {
        {"owned", kStarter, 0, {"select"}, {"select"}},
        {"ace", ace, 10'000'000, {}, {}},
        {"locked", kStarter + 2, 10'000'000, {"back", "lock"}, {"back", "lock", "locklabel"}},
        {"one coin short", kStarter + 1, Price(kStarter + 1) - 1, {"fewcoins", "price"}, {"fewcoins", "price"}},
        {"balance equal to the price", kStarter + 1, Price(kStarter + 1), {"buy", "price"}, {"buy", "price", "available"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The balance goes in before Setup, because the controls are checked immediately
        // afterwards with no frame run in between.
        UserManager::Coins(c.coins);
        ShowInGarage(c.tankId);
        viewer->Setup(c.tankId);
        EXPECT_EQ(viewer->tankName->GetText(), NameOf(c.tankId));
        EXPECT_EQ(Controls(), c.atOnce);
        // Long enough for "locklabel" and "available" to appear, the two names that differ between
        // the atOnce and later sets.
        RunFor(0.9);
        EXPECT_EQ(Controls(), c.later);
    }
    // A label asked for by a state that was replaced before its delay stays hidden.
    ShowInGarage(kStarter + 2);
    viewer->Setup(kStarter + 2);
    // Replaces the locked state in the same frame, while its "locklabel" is still waiting. If that
    // wait survived the second Setup, the label would turn up beside "select".
    viewer->Setup(kStarter);
    RunFor(0.9);
    EXPECT_EQ(Controls(), (std::set<std::string>{"select"}));
}

TEST_F(TankViewerControlleruUITest, BuyingShowsSelectAtOnceAndTheCelebrationSoundTwoSecondsLaterUnlessLeft) {
    const int id = kStarter + 1;
    // Twice the price, so that one charge leaves exactly Price(id) and a second charge would show
    // as 0.
    UserManager::Coins(Price(id) * 2);
    ViewFromGarage(id);
    Tap(*viewer->buyButton);
    EXPECT_EQ(UserManager::Coins(), Price(id));
    EXPECT_EQ(Controls(), (std::set<std::string>{"select"}));
    EXPECT_EQ(MenuSounds("cash_reg"), 1);
    EXPECT_FALSE(Shown(viewer->showRoomBuy));
    EXPECT_TRUE(Shown(viewer->purchasedCongarts));
    // 1.9 s and then 0.2 s more, 2.1 s in all, enclose the 2 s delay from both sides.
    RunFor(1.9);
    EXPECT_FALSE(FireworksSoundPlaying());
    RunFor(0.2);
    EXPECT_TRUE(FireworksSoundPlaying());

    // Bought and left before the 2 s are over: silence.
    const int next = kStarter + 2;
    // Ends the first celebration, so any sound heard further down can come only from the second
    // purchase.
    viewer->DeactivateAplaus();
    EXPECT_FALSE(FireworksSoundPlaying());
    // This vehicle is locked in the controls test, where kStarter + 1 is not owned. Here that one
    // has just been bought, and the purchase goes through.
    ShowInGarage(next);
    UserManager::Coins(Price(next));
    viewer->Setup(next);
    viewer->OnClickBuy();
    ASSERT_TRUE(TankUpgrades::IsTankPurchased(next));
    // Leaves at 1.0 s, halfway through the delay, then looks at 2.5 s, after the sound would have
    // been due.
    RunFor(1.0);
    viewer->DeactivateAplaus();
    RunFor(1.5);
    EXPECT_FALSE(FireworksSoundPlaying());
    EXPECT_FALSE(Shown(viewer->fireworks));
}

// Aces are never sold for coins, and an id the catalogue lacks is nothing to buy.
TEST_F(TankViewerControlleruUITest, ABuyTapOnAnAceOrAnUnknownVehicleIsRefused) {
    const int ace = GarageOf(GarageEnum::ACETanks)->GetTankIdByIndex(0);
    for (int id : {ace, 12345}) {
        SCOPED_TRACE(id);
        UserManager::Coins(10'000'000);
        // Read afresh for each id, because the refusal sound of the previous pass may still be
        // counted.
        const int refusals = MenuSounds("negative");
        // Written directly, without Setup, so that hidden buttons cannot do the refusing:
        // OnClickBuy itself has to turn the id down. The balance is ample, so lack of coins is not
        // the reason either.
        viewer->tankIdInShowRoom = id;
        viewer->OnClickBuy();
        EXPECT_EQ(UserManager::Coins(), 10'000'000);
        EXPECT_FALSE(TankUpgrades::IsTankPurchased(id));
        EXPECT_EQ(MenuSounds("negative"), refusals + 1);
        // A refused purchase must not leave a celebration pending.
        EXPECT_FALSE(viewer->isPlayFireworks);
    }
}

TEST_F(TankViewerControlleruUITest, SelectingMakesItTheNextMatchsVehicleAndReturnsToTheMainMenu) {
    const int id = kStarter + 1;
    // Makes the vehicle owned without going through the viewer's buy button, so the viewer opens
    // with "select" available.
    TankUpgrades(id).PurchaseTestTank();
    ViewFromGarage(id);
    RunFor(1.0);
    Tap(*viewer->selectButton);
    EXPECT_EQ(PropertiesManager::SelectedTankId(), id);
    EXPECT_FALSE(viewer->ShowNow);
    EXPECT_EQ(StateOf(TankViewerControlleruUI::ObjectName), TankViewerControlleruUI::CloseState);
    EXPECT_EQ(ActiveKinds(), "M");
    EXPECT_EQ(garage->showRoomTank.Get(), nullptr);
    ASSERT_NE(garage->mainTank.Get(), nullptr);
    // Drops the first character, the top bar's place, and checks that the other three bars are
    // back.
    EXPECT_EQ(Bars().substr(1), "BRL");

    // A select that no longer holds (the vehicle is not owned) is refused.
    TankUpgrades::DeleteTankPurchase(kStarter + 2);
    // The id is swapped under the open button's handler, as if ownership had gone after the button
    // was shown. The earlier choice has to stay selected.
    viewer->tankIdInShowRoom = kStarter + 2;
    viewer->OnClickSelectLabel();
    EXPECT_EQ(PropertiesManager::SelectedTankId(), id);
}

TEST_F(TankViewerControlleruUITest, TheBackKeyReturnsWhereTheViewerWasOpenedFrom) {
    // From the garage: back to the selector info panel on the shown vehicle.
    ViewFromGarage(kStarter + 3);
    // The garage opens on the shown vehicle, wherever it stood before.
    viewer->tankIdInShowRoom = kStarter + 5;
    RunFor(1.0);
    Back();
    EXPECT_FALSE(viewer->ShowNow);
    EXPECT_EQ(OpenPanelName(), MenuManager::vehicleSelectorInfo);
    // Opened on kStarter + 3 and shown on kStarter + 5, so a garage that merely kept its old
    // position would fail here.
    EXPECT_EQ(garage->GetSelectedTankId(), kStarter + 5);
    EXPECT_EQ(ActiveKinds(), "G");
    EXPECT_EQ(ShownName(), NameOf(kStarter + 5));

    // From the main menu: back to it with the player's vehicle on the stand.
    RunFor(1.0);
    // Two steps lead out to the main menu: the first leaves the info panel for the selector, the
    // second closes the selector. The 1.5 s after each outlasts the selector's opening guard and
    // the return of the bars.
    menu->HidePanels();
    RunFor(1.5);
    menu->HidePanels();
    RunFor(1.5);
    garage->ShowRoomTankInMainMenu();
    viewer->PlayAnimation();
    ASSERT_TRUE(viewer->ShowNow);
    EXPECT_EQ(viewer->PrevScreen, PreviousPanel::MainMenu);
    RunFor(1.0);
    Back();
    EXPECT_FALSE(viewer->ShowNow);
    EXPECT_EQ(ActiveKinds(), "M");
    EXPECT_NE(garage->mainTank.Get(), nullptr);
    EXPECT_EQ(OpenPanelName(), "");
}

// One tap area has two outcomes, decided by ownership. The taps that must do nothing come first,
// while the vehicle is not owned; then the same vehicle is tapped before and after it becomes
// owned.
TEST_F(TankViewerControlleruUITest, ATapOnTheShowroomVehicleSelectsAnOwnedOneAndReturnsToTheGarageOtherwise) {
    ViewFromGarage(kStarter + 1);
    engine::Transform* area = engine::FindObject(TankViewerControlleruUI::ObjectName)->GetTransform().Find("ShowRoomTankCollider");
    ASSERT_NE(area, nullptr);
    engine::SceneObject* tank = &area->GetGameObject();
    RunFor(1.0);
    // Held for 0.6 s, the press counts as a drag, so the viewer stays open.
    Tap(*tank, 0.6);
    EXPECT_TRUE(viewer->ShowNow);
    // Two fingers on the screen: no tap.
    viewer->OnDownButton();
    engine::Touch second;
    second.fingerId = 1;
    second.position = {10, 10};
    second.phase = engine::TouchPhase::Stationary;
    engine::Input::InjectTouch(second);
    Touch({20, 20}, engine::TouchPhase::Stationary);
    viewer->OnClickToTank();
    EXPECT_TRUE(viewer->ShowNow);
    RunFrames(1);

    Tap(*tank);
    EXPECT_FALSE(viewer->ShowNow);
    EXPECT_EQ(OpenPanelName(), MenuManager::vehicleSelectorInfo);
    EXPECT_TRUE(log->Contains("Click to TankViewer TankCollider"));

    // Ownership is the one thing changed before the same tap is repeated; it now selects the
    // vehicle where it went back to the garage before.
    TankUpgrades(kStarter + 1).PurchaseTestTank();
    RunFor(1.0);
    info->GoToShowRoom();
    ASSERT_TRUE(viewer->ShowNow);
    RunFor(1.0);
    Tap(*tank);
    EXPECT_EQ(PropertiesManager::SelectedTankId(), kStarter + 1);
    EXPECT_FALSE(viewer->ShowNow);
}

TEST_F(TankViewerControlleruUITest, ASecondToggleWithin833msIsIgnored) {
    viewer->PlayAnimation();
    ASSERT_TRUE(viewer->ShowNow);
    // 0.8 s is still inside the 833 ms, and the further 0.1 s makes 0.9 s, just past it. The
    // ignored toggle must not restart the wait, or the third one would be refused too.
    RunFor(0.8);
    viewer->PlayAnimation();
    EXPECT_TRUE(viewer->ShowNow);
    RunFor(0.1);
    // Empties the stand first, so that a vehicle found there afterwards was put there by the
    // closing.
    garage->DestroyTankInMainMenu();
    viewer->PlayAnimation();
    EXPECT_FALSE(viewer->ShowNow);
    // Closing puts the player's vehicle back on the main-menu stand.
    EXPECT_NE(garage->mainTank.Get(), nullptr);
}

TEST_F(TankViewerControlleruUITest, TheShareButtonFollowsTheGameProperty) {
    // The value 2 shows that only 1 turns the button on, not just anything other than zero. The
    // final 1 shows that a hidden button comes back.
    for (int value : {1, 0, 2, 1}) {
        SCOPED_TRACE(value);
        platform::Preferences::SetInt("shfbsr", value);
        menu->RefreshScreen();
        EXPECT_EQ(Shown(viewer->shareFBButton), value == 1);
    }
}

TEST_F(TankViewerControlleruUITest, ThePhotoSharePostsAJpegOfTheScreenAndShowsTheSharedNotice) {
    // Starts logged out, so that the share has to ask for a login before it can post.
    Social::LogOut();
    Social::SetLoginAnswer(true, "", "777", "secret-token-1");
    Social::SetGraphAnswer({"", "{\"id\":\"42\"}", false});
    // These counters are static and may already hold requests, so the checks compare against the
    // values read here.
    const int inits = Social::InitCount(), activations = Social::ActivationCount();
    const std::size_t logins = Social::LoginRequests().size(), posts = Social::GraphRequests().size();
    viewer->OnClickShareFB();
    RunFrames(2);
    EXPECT_EQ(Social::InitCount(), inits + 1);
    EXPECT_EQ(Social::ActivationCount(), activations + 1);
    ASSERT_EQ(Social::LoginRequests().size(), logins + 1);
    EXPECT_EQ(Social::LoginRequests().back(), (std::vector<std::string>{"publish_actions", "public_profile"}));
    ASSERT_EQ(Social::GraphRequests().size(), posts + 1);
    const Social::GraphRequest& post = Social::GraphRequests().back();
    EXPECT_EQ(post.query, "me/photos");
    EXPECT_EQ(post.method, Social::HttpMethod::POST);
    ASSERT_EQ(post.form.files.size(), 1u);
    EXPECT_EQ(post.form.files[0].field, "image");
    EXPECT_EQ(post.form.files[0].fileName, "Halvarine.jpg");
    ASSERT_GE(post.form.files[0].bytes.size(), 2u);
    // 0xFF 0xD8 is the marker that opens a JPEG stream, so the bytes are checked and not just the
    // file name.
    EXPECT_EQ(post.form.files[0].bytes[0], 0xFF);
    EXPECT_EQ(post.form.files[0].bytes[1], 0xD8);
    EXPECT_EQ(StateOf("FBSharedNotice"), TankViewerControlleruUI::SharedNoticeState);
    EXPECT_TRUE(log->Contains("TakeScreenshot user id: 777"));
    EXPECT_TRUE(log->Contains("Success Response:\n{\"id\":\"42\"}"));
    // The user id may be logged, but the token from the login answer must not be.
    EXPECT_FALSE(log->ContainsSubstring("secret-token-1"));
    RunFor(1.9);
    EXPECT_EQ(StateOf("FBSharedNotice"), TankViewerControlleruUI::CloseState);
}

// The chain is login, then post, then notice, and each case breaks it at a different point. The
// posts field tells how far it got: 0 when the login fails or is refused, 1 when the post itself
// is turned down.
TEST_F(TankViewerControlleruUITest, AFailedOrRefusedShareOnlyLogs) {
    struct Case {
        const char* what;
        // The first case grants the login and reports an error with it; the error wins and nothing
        // is posted.
        bool grant;
        const char* loginError;
        const char* postError;
        const char* line;
        std::size_t posts;
    } cases[] = {
        {"login error", true, "network down", "", "TakeScreenshot Login Error: network down", 0},
        {"refused", false, "", "", "TakeScreenshot Not Login: ", 0},
        {"post error", true, "", "no permission", "Error Response:\nno permission", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Social::LogOut();
        Social::SetLoginAnswer(c.grant, c.loginError);
        Social::SetGraphAnswer({c.postError, "", false});
        // Puts the notice in its closed state, so the check at the end of the pass does not depend
        // on what an earlier share left playing.
        AnimatorOf("FBSharedNotice")->Play(TankViewerControlleruUI::CloseState);
        const std::size_t before = Social::GraphRequests().size();
        viewer->OnClickShareFB();
        RunFrames(2);
        EXPECT_EQ(Social::GraphRequests().size() - before, c.posts);
        EXPECT_TRUE(log->Contains(c.line));
        EXPECT_EQ(StateOf("FBSharedNotice"), TankViewerControlleruUI::CloseState);
    }
}

TEST_F(TankViewerControlleruUITest, TheScreenshotNoticeShowsAfterHalfASecondForItsTime) {
    viewer->ActivateCreateScreenShotInfo();
    // Hidden at 0.4 s, shown at 0.6 s and hidden again by 2.5 s after the call.
    RunFor(0.4);
    EXPECT_FALSE(Shown(viewer->ScreenSavedObject));
    RunFor(0.2);
    EXPECT_TRUE(Shown(viewer->ScreenSavedObject));
    EXPECT_EQ(viewer->ScreenShotSavedAnimator->GetInteger("State"), 1);
    EXPECT_EQ(VoiceLines("ScreenshotTaken"), 1);
    RunFor(1.9);
    EXPECT_FALSE(Shown(viewer->ScreenSavedObject));
    EXPECT_EQ(viewer->ScreenShotSavedAnimator->GetInteger("State"), 0);
}

// The main road's step of choosing the next match's vehicle, by touch on the real menu scene.
TEST_F(TankViewerControlleruUITest, TheRoadFromTheMenuBuysAndSelectsAVehicleAndPlaysWithIt) {
    const int bought = kStarter + 1;
    // The extra 250 coins make the balance after the purchase exactly 250, which cannot be
    // mistaken for an empty purse.
    const int startCoins = Price(bought) + 250;
    UserManager::Coins(startCoins);
    RunFor(2.0);
    // Signed in and backed up, as a player is by now.
    BackEndManager::IsReady(true);
    BackEndManager::Instance()->IsBestBackupUploaded = true;

    // The vehicle tap area of the main menu opens its garage with the selector info panel.
    Tap(*TopPanelController::Instance()->mainMenuTankCollider);
    ASSERT_EQ(OpenPanelName(), MenuManager::vehicleSelectorInfo);
    ASSERT_EQ(garage->GetSelectedTankId(), kStarter);
    FinishCameraMove();
    // One step to the right, from kStarter to the vehicle being bought. It must come after the
    // camera has arrived from the opening, and the id is read after the next move.
    Tap(*info->arrowsR);
    FinishCameraMove();
    ASSERT_EQ(garage->GetSelectedTankId(), bought);
    ASSERT_TRUE(Shown(info->buyButton));
    Tap(*info->buyButton);
    ASSERT_TRUE(viewer->ShowNow);
    RunFor(1.0);
    // A double tap on the viewer's select button after the purchase selects once.
    Tap(*viewer->selectButton);
    EXPECT_EQ(PropertiesManager::SelectedTankId(), bought);
    EXPECT_EQ(UserManager::Coins(), startCoins - Price(bought));
    RunFor(1.5);
    engine::SceneObject* play = engine::FindObject("btnPlay");
    ASSERT_NE(play, nullptr);
    Tap(*play);
    // The purchase is sent to the server after Play is tapped, and the lobby is awaited only once
    // that request has been seen.
    ASSERT_TRUE(RunUntil([&] { return !backend.Requests("PurchaseTank.php").empty(); }, 10, 0.0f));
    EXPECT_TRUE(log->Contains("GoPlay"));
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene()->Name() == "SceneGameLobby"; }, 10, 0.0f));
    RunFrames(5);

    auto purchases = backend.Requests("PurchaseTank.php");
    // Exactly one request, although the viewer's select button was tapped after the purchase as
    // well.
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(BackendFixture::Decipher("rex-pass-123", purchases[0].Field("tank")), std::to_string(bought));
    // The coin field carries the balance left after buying, 250 here, and not the price.
    EXPECT_EQ(BackendFixture::Decipher("rex-pass-123", purchases[0].Field("coin")), std::to_string(startCoins - Price(bought)));
    // Sending the purchase must not charge a second time.
    EXPECT_EQ(UserManager::Coins(), startCoins - Price(bought));
    EXPECT_EQ(PropertiesManager::SelectedTankId(), bought);
    // The lobby starts the next match with the bought vehicle.
    EXPECT_EQ(UserSettings::SelectedTankId(), bought);
}

} // namespace
} // namespace zv::test
