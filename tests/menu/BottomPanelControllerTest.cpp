#include "menu/BottomPanelController.h"

#include "../platform/RealtimeClientTestSupport.h"
#include "../support/BackendFixture.h"
#include "../support/WindowProbe.h"
#include "backend/BackEndManager.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "menu/WindowManager.h"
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
        ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("LogIn results.text: "); }, 10, 0.0f));
        bottom = BottomPanelController::Instance();
        ASSERT_NE(bottom, nullptr);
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
    client->SyncWithBackend();
    ASSERT_TRUE(RunUntil([&] { return lobbyLoads == 1; }, 10));
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "SceneGameLobby");
}

TEST_F(PlayButtonTest, PlayResetsTheHandOverLeavesThePresenceRoomAndLoadsTheLobbyOnce) {
    TeamPlay::TeamPlayId(5);
    TeamPlay::IsBrigadeWar(true);
    TeamPlay::BrigadeNetRoomName("war-room");
    TeamPlay::MapID(3);
    TeamPlay::ClanTag("TAG");
    platform::RealtimeClient& presence = GameNetwork::Client();
    presence.SetPlayerName("Rex");
    ASSERT_TRUE(presence.Connect(platform::RealtimeRegion::Europe, "v1", false));
    ASSERT_TRUE(RunUntil([&] { return presence.State() == platform::RealtimeState::Connected; }));
    platform::RealtimeRoomOptions options;
    ASSERT_TRUE(presence.JoinOrCreateRoom("all_chat_room", options));
    ASSERT_TRUE(RunUntil([&] { return presence.InRoom(); }));

    BackEndManager::Instance()->IsBestBackupUploaded = true;
    bottom->OnClickPlayButton();
    bottom->OnClickPlayButton();
    EXPECT_EQ(TeamPlay::TeamPlayId(), 0);
    EXPECT_FALSE(TeamPlay::IsBrigadeWar());
    EXPECT_EQ(TeamPlay::BrigadeNetRoomName(), "");
    EXPECT_EQ(TeamPlay::MapID(), 0);
    EXPECT_EQ(TeamPlay::ClanTag(), "");
    EXPECT_FALSE(presence.InRoom());
    RunFrames(3);
    EXPECT_EQ(lobbyLoads, 1);
    EXPECT_EQ(log->Count("GoPlay"), 1);
    // The backend client lives on in the lobby.
    EXPECT_NE(BackEndManager::Instance(), nullptr);
}

TEST_F(PlayButtonTest, PlaySendsTheChangedUpgradesOnce) {
    BackEndManager* client = BackEndManager::Instance();
    client->IsBestBackupUploaded = false;
    client->IsUploadUpgradesToBackend = false;
    bottom->OnClickPlayButton();
    bottom->OnClickPlayButton();
    ASSERT_TRUE(RunUntil([&] { return backend.Count("TankUpgrades.php") == 1; }, 10, 0.0f));
    RunFrames(3, 0.0f);
    EXPECT_EQ(backend.Count("TankUpgrades.php"), 1);
    auto upload = backend.Requests("TankUpgrades.php")[0];
    EXPECT_EQ(upload.FieldNames(), (std::vector<std::string>{"acty", "nick", "coin", "mail", "fp", "pr", "cs", "mo",
                                                             "vr", "tid", "ver", "nickcr"}));
    EXPECT_EQ(BackendFixture::Decipher("rex-pass-123", upload.Field("tid")), "10101");
}

} // namespace
} // namespace zv::test
