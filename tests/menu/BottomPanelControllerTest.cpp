/*
 * Exercises the menu's play button and upgrade panel in the loaded menu scene, with scripted
 * replies standing behind every backend request the fixture names. The fixture stores a nick and
 * password, loads the scene and waits for the login answer, so each test starts from a menu whose
 * login is already settled. Tests then set the flag that tells whether the best backup is
 * uploaded: true lets a press go on to the lobby, false keeps it in the menu. Results are read
 * from a counter of lobby loads, from the log, from the requests that reached the backend and from
 * the shown window's label.
 */
#include "menu/BottomPanelController.h"

#include "../platform/RealtimeClientTestSupport.h"
#include "../support/BackendFixture.h"
#include "../support/WindowProbe.h"
#include "backend/BackEndManager.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Input.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "garage/TankUpgrades.h"
#include "garage/UpgradeButtonsuUI.h"
#include "menu/BlasterSetControls.h"
#include "menu/MenuManager.h"
#include "menu/PlayerNameController.h"
#include "menu/WindowManager.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "profile/UserSettings.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"

namespace zv::test {
namespace {

// The real menu scene of a returning player whose login was refused quietly, with a room server
// for the presence room.
class PlayButtonTest : public RealtimeTest {
protected:
    // The replies, the stored nick and the password must be in place before LoadScene, because the
    // menu logs in on its own once it runs. The scene listener is added before the load too, and
    // it counts by name, so loading the menu itself leaves lobbyLoads at zero.
    void SetUp() override {
        RealtimeTest::SetUp();
        backend.UseAsBackend();
        backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
        backend.Script("GetGameProperties.php", FixtureReply::Ok(""));
        backend.Script("UploadUserData.php", FixtureReply::Ok("OK"));
        backend.Script("TankUpgrades.php", FixtureReply::Ok("OK"));
        platform::Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", "rex-pass-123");
        PropertiesManager::PlayerName("Rex");
        engine::SceneManager::AddSceneLoaded([this](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.Name() == "SceneGameLobby") ++lobbyLoads;
        });
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
        // The zero step keeps game time still while the answer arrives. Tests that set login state
        // or backend flags rely on this wait; a login still in flight could change them
        // afterwards.
        ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("LogIn results.text: "); }, 10, 0.0f));
        bottom = BottomPanelController::Instance();
        ASSERT_NE(bottom, nullptr);
    }
    // Presses the middle of the control, taken from two opposite corners: (100, 40) and (300, 100)
    // give (200, 70). Began and Ended each get a frame of their own, so the input step sees a
    // press and then a release.
    void Tap(engine::SceneObject& control) {
        auto corners = control.GetComponent<engine::RectTransform>()->GetWorldCorners();
        engine::Touch t;
        t.position = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            t.phase = phase;
            engine::Input::InjectTouch(t);
            RunFrames(1);
        }
    }
    static std::string WindowLabel() {
        WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
        return ShownMessage(window);
    }

    BackendFixture backend;
    BottomPanelController* bottom = nullptr;
    int lobbyLoads = 0;
};

TEST_F(PlayButtonTest, BannedAccountGetsTheBannedLabelAndNothingLoads) {
    UserAccount::Instance().loginState = LoginState::CheaterEnd;
    // Set to true so that waiting for the login cannot be the reason why nothing loads; only the
    // ban is left to stop the press.
    BackEndManager::Instance()->IsBestBackupUploaded = true;
    bottom->OnClickPlayButton();
    RunFrames(2);
    EXPECT_EQ(WindowLabel(), "IsBanned");
    EXPECT_EQ(lobbyLoads, 0);
}

TEST_F(PlayButtonTest, PlayBeforeTheBestBackupWaitsForTheLoginAndRunsWhenItCompletes) {
    BackEndManager* client = BackEndManager::Instance();
    client->IsBestBackupUploaded = false;
    bottom->OnClickPlayButton();
    RunFrames(2);
    EXPECT_EQ(WindowLabel(), "ConnectingToServer");
    EXPECT_TRUE(WindowManager::GetWindowSystemMessage()->IsWaitForLogin);
    EXPECT_EQ(lobbyLoads, 0);

    // The login's best-backup step completes: the backend presses play again.
    backend.Script("IsBetterBackup.php", FixtureReply::Ok(""));
    // No second click is made here. The one lobby load awaited below has to come from the press
    // that was left waiting.
    client->SyncWithBackend();
    ASSERT_TRUE(RunUntil([&] { return lobbyLoads == 1; }, 10));
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "SceneGameLobby");
}

TEST_F(PlayButtonTest, PlayResetsTheHandOverLeavesThePresenceRoomAndLoadsTheLobbyOnce) {
    // Every hand-over value starts away from its default, so a value that play forgot to reset
    // would show in the checks after the click.
    TeamPlay::TeamPlayId(5);
    TeamPlay::IsBrigadeWar(true);
    TeamPlay::BrigadeNetRoomName("war-room");
    TeamPlay::MapID(3);
    TeamPlay::ClanTag("TAG");
    platform::RealtimeClient& presence = GameNetwork::Client();
    presence.SetPlayerName("Rex");
    // The client has to reach Connected before it can ask for a room, and the room has to be
    // entered before the click, so each stage is waited for in turn.
    ASSERT_TRUE(presence.Connect(platform::RealtimeRegion::Europe, "v1", false));
    ASSERT_TRUE(RunUntil([&] { return presence.State() == platform::RealtimeState::Connected; }));
    platform::RealtimeRoomOptions options;
    ASSERT_TRUE(presence.JoinOrCreateRoom("all_chat_room", options));
    ASSERT_TRUE(RunUntil([&] { return presence.InRoom(); }));

    BackEndManager::Instance()->IsBestBackupUploaded = true;
    bottom->OnClickPlayButton();
    // The second press falls in the same frame as the first, before any scene change can run. The
    // single lobby load and the single "GoPlay" entry show that it adds nothing.
    bottom->OnClickPlayButton();
    // Read before any frame runs: the reset happens inside the click itself, not later in the
    // lobby.
    EXPECT_EQ(TeamPlay::TeamPlayId(), 0);
    EXPECT_FALSE(TeamPlay::IsBrigadeWar());
    EXPECT_EQ(TeamPlay::BrigadeNetRoomName(), "");
    EXPECT_EQ(TeamPlay::MapID(), 0);
    EXPECT_EQ(TeamPlay::ClanTag(), "");
    RunFrames(3);
    // The lobby, on its first frame, leaves the chat's room with the connection.
    EXPECT_FALSE(presence.InRoom());
    EXPECT_EQ(lobbyLoads, 1);
    EXPECT_EQ(log->Count("GoPlay"), 1);
    // The backend client lives on in the lobby.
    EXPECT_NE(BackEndManager::Instance(), nullptr);
}

TEST_F(PlayButtonTest, PlayWhileThePresenceJoinIsInFlightDropsItWithTheConnection) {
    platform::RealtimeClient& presence = GameNetwork::Client();
    presence.SetPlayerName("Rex");
    ASSERT_TRUE(presence.Connect(platform::RealtimeRegion::Europe, "v1", false));
    ASSERT_TRUE(RunUntil([&] { return presence.State() == platform::RealtimeState::Connected; }));
    ASSERT_TRUE(presence.JoinOrCreateRoom("all_chat_room", platform::RealtimeRoomOptions{}));
    // Guards the premise of the test. No frame runs between the join and the click, so the request
    // is still unanswered when play is pressed.
    ASSERT_TRUE(presence.RequestPending());

    BackEndManager::Instance()->IsBestBackupUploaded = true;
    bottom->OnClickPlayButton();
    // The lobby connects again and gets into a match room of its own. The chat's room may still be
    // reached on the way (its answer raced the hand-over): the lobby leaves it and never takes it.
    ASSERT_TRUE(RunUntil([&] { return presence.InRoom() && presence.RoomName() != "all_chat_room"; }, 20));
    EXPECT_EQ(lobbyLoads, 1);
    // The space that ends the text closes the room name, so a room whose name merely starts the
    // same way would not be counted.
    EXPECT_EQ(log->CountSubstring("Lobby: joined room all_chat_room "), 0);
}

TEST_F(PlayButtonTest, PlaySendsTheChangedUpgradesOnce) {
    BackEndManager* client = BackEndManager::Instance();
    // With the backup flag false the presses stay in the menu, yet the upgrades are still sent.
    client->IsBestBackupUploaded = false;
    // Marks the upgrades as not yet sent. The second click must find them already on their way,
    // otherwise two uploads would be counted.
    client->IsUploadUpgradesToBackend = false;
    bottom->OnClickPlayButton();
    bottom->OnClickPlayButton();
    ASSERT_TRUE(RunUntil([&] { return backend.Count("TankUpgrades.php") == 1; }, 10, 0.0f));
    // Gives a second upload a few frames to turn up after the first; without them the count could
    // be read too early to notice it.
    RunFrames(3, 0.0f);
    EXPECT_EQ(backend.Count("TankUpgrades.php"), 1);
    auto upload = backend.Requests("TankUpgrades.php")[0];
    // The comparison covers order as well as names, so adding, dropping or moving a field of the
    // request fails here.
    EXPECT_EQ(upload.FieldNames(), (std::vector<std::string>{"acty", "nick", "coin", "mail", "fp", "pr", "cs", "mo",
                                                             "vr", "tid", "ver", "nickcr"}));
    // The vehicle id travels enciphered with the password that SetUp stored, and is read back with
    // the same one.
    EXPECT_EQ(BackendFixture::Decipher("rex-pass-123", upload.Field("tid")), "10101");
}

TEST_F(PlayButtonTest, TheGunControllersPlayButtonPlaysOncePerPress) {
    // Keeps each press in the menu, so the panel and its PlayRequests counter stay alive through
    // the whole sequence.
    BackEndManager::Instance()->IsBestBackupUploaded = false;
    platform::ArkadeBlasterStandIn::SetConnected(true);
    const int button = static_cast<int>(UserSettings::PlayButton());
    platform::ArkadeBlasterStandIn::SetButtonHeld(button, true);
    // Held for thirty frames, the button still counts once: a request comes from the change from
    // released to held, not from the held state.
    RunFrames(30);
    EXPECT_EQ(bottom->PlayRequests, 1);
    platform::ArkadeBlasterStandIn::SetButtonHeld(button, false);
    RunFrames(2);
    platform::ArkadeBlasterStandIn::SetButtonHeld(button, true);
    RunFrames(2);
    EXPECT_EQ(bottom->PlayRequests, 2);
    // Without a connected controller its buttons mean nothing.
    platform::ArkadeBlasterStandIn::SetButtonHeld(button, false);
    platform::ArkadeBlasterStandIn::SetConnected(false);
    RunFrames(2);
    platform::ArkadeBlasterStandIn::SetButtonHeld(button, true);
    RunFrames(2);
    EXPECT_EQ(bottom->PlayRequests, 2);
    // While the button is being mapped its presses are the mapping's.
    platform::ArkadeBlasterStandIn::SetButtonHeld(button, false);
    // The button was let go before the controller comes back, so the press below is a new one and
    // only the mapping can be what holds it back.
    platform::ArkadeBlasterStandIn::SetConnected(true);
    RunFrames(2);
    ASSERT_NE(BlasterSetControls::Instance(), nullptr);
    BlasterSetControls::Instance()->ShowNow = true;
    platform::ArkadeBlasterStandIn::SetButtonHeld(button, true);
    RunFrames(2);
    EXPECT_EQ(bottom->PlayRequests, 2);
}

TEST_F(PlayButtonTest, TappingPlayLoadsTheLobbyAndTheBanLockTakesTheTap) {
    engine::SceneObject* play = engine::FindObject("btnPlay");
    ASSERT_NE(play, nullptr);
    BackEndManager::Instance()->IsBestBackupUploaded = true;
    MenuManager::Instance()->SetAsBan();
    Tap(*play);
    // Zero requests, not just zero loads: the tap never got as far as the play handler.
    EXPECT_EQ(bottom->PlayRequests, 0);
    MenuManager::Instance()->BanCollider->SetActive(false);
    EXPECT_EQ(lobbyLoads, 0);
    // The tap reaches play, which leaves the menu scene.
    Tap(*play);
    // From here the menu scene is being left, so the outcome is read from the fixture's counter
    // and the log instead of from the panel.
    RunFrames(3);
    EXPECT_EQ(lobbyLoads, 1);
    EXPECT_EQ(log->Count("GoPlay"), 1);
}

TEST_F(PlayButtonTest, UpgradeButtonsShowTheVehiclesProgressAndTheNameLabelTheNick) {
    // Drawn once before the bar's first frame.
    EXPECT_EQ(PlayerNameController::Instance()->ShownName(), "Rex");
    TankUpgrades upgrades(10101);
    // Level 3 has to stay below the fire power maximum. At the maximum the gold badge replaces the
    // silver one, as mobility shows below.
    upgrades.FirePowerLevel(3);
    upgrades.MobilityLevel(upgrades.upgManager.GetMaxLevel(TankUpgradeEnum::Mobility));
    // The leading space is deliberate: the label must show the nick trimmed, "Rexy".
    platform::Preferences::SetString("pnkn", " Rexy");
    bottom->RefreshMenu();
    // The bar shows the level as a share of the maximum, so level 3 of 5, for example, would fill
    // 0.6.
    const float fire = 3.0f / static_cast<float>(upgrades.upgManager.GetMaxLevel(TankUpgradeEnum::FirePower));
    EXPECT_FLOAT_EQ(bottom->firePower->progress->FillAmount(), fire);
    EXPECT_TRUE(bottom->firePower->silver->ActiveSelf());
    EXPECT_FALSE(bottom->firePower->gold->ActiveSelf());
    EXPECT_TRUE(bottom->mobility->gold->ActiveSelf());
    EXPECT_FALSE(bottom->mobility->silver->ActiveSelf());
    EXPECT_FLOAT_EQ(bottom->crew->progress->FillAmount(), 0.0f);
    EXPECT_EQ(PlayerNameController::Instance()->ShownName(), "Rexy");

    // Another vehicle, nothing bought: the badges follow the vehicle asked for.
    bottom->RefreshMenu(10201);
    EXPECT_FLOAT_EQ(bottom->firePower->progress->FillAmount(), 0.0f);
    EXPECT_TRUE(bottom->mobility->silver->ActiveSelf());
}

TEST_F(PlayButtonTest, ParticleBurstPlaysOnTheButtonOfItsKind) {
    bottom->PlayParticleBurst(static_cast<int>(TankUpgradeEnum::ViewRange));
    EXPECT_TRUE(bottom->viewRange->particleBurst->IsPlaying());
    EXPECT_FALSE(bottom->mobility->particleBurst->IsPlaying());
    EXPECT_FALSE(bottom->crew->particleBurst->IsPlaying());
    // Nothing is checked after these two calls; a number outside the known kinds passes by
    // returning without a crash.
    bottom->PlayParticleBurst(7);
    bottom->PlayParticleBurst(-1);
}

} // namespace
} // namespace zv::test
