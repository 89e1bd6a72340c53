/*
 * Runs the loading scene against an in-process room server and a scripted backend, and checks
 * which scene follows and how the room client, team-play flags and account are left. A test first
 * brings the game's shared client into a starting state, then enters the scene and lets frames run
 * until the target is active. On the way to the menu the client joins all_chat_room, yet a failed
 * connect, a refused join or a lost connection must still end in the menu. Another target skips
 * the room service.
 */
#include "netmatch/SceneLoadingManager.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "backend/BackEndManager.h"
#include "core/AppConstant.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "support/BackendFixture.h"
#include "support/EngineTest.h"
#include "support/RoomServerFixture.h"

namespace zv::test {
namespace {

using platform::RealtimeClient;
using platform::RealtimeRegion;
using platform::RealtimeState;

// The loading scene with the real room server and the local backend. The menu and the other target
// are bare scenes here: what matters is which one loads, and when.
class SceneLoadingManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.Script("IsUserBanned.php", FixtureReply::Ok("NO"));
        platform::Preferences::SetString("pnkn", "Rex");
        PropertiesManager::PlayerName("Rex");
        ASSERT_TRUE(server.StartInProcess());
        server.UseForClients();
        // Both targets create an "Arrived" object while they are built, which ArrivesAt looks for
        // besides the scene's name.
        for (const char* name : {"Scene000_DynaUI", "SceneGameResults"})
            engine::SceneRegistry::Register(name, [](engine::Scene&) { engine::SceneObject::Create("Arrived"); });
    }
    void TearDown() override {
        // A failed test prints the game's log before the base class tears the engine down.
        if (HasFailure())
            for (const auto& entry : log->Entries()) std::fprintf(stderr, "LOG %s\n", entry.text.c_str());
        EngineTest::TearDown();
    }
    bool Await(const std::function<bool()>& pred) { return RunUntil(pred, 10); }
    static std::string ActiveScene() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->Name() : "";
    }
    void EnterLoadingScene() {
        engine::SceneManager::LoadScene("SceneLoading");
        // The first frame builds the scene and the second starts it, so the loading logic has
        // begun when this returns.
        RunFrames(2);
    }
    bool ArrivesAt(const std::string& scene) {
        return Await([&] { return ActiveScene() == scene && engine::FindObject("Arrived"); });
    }
    RealtimeClient& ConnectedClient(bool autoJoinLobby) {
        RealtimeClient& client = GameNetwork::Client();
        client.Connect(RealtimeRegion::Europe, AppConstant::VersionCommCenter, autoJoinLobby);
        // EXPECT, since ASSERT cannot be used in a function that returns a value: after a failed
        // connect the test goes on with an unconnected client.
        EXPECT_TRUE(Await([&] { return client.IsConnected(); }));
        return client;
    }
    // The presence room as the server sees it: the names of its members, empty without the room.
    std::vector<std::string> PresenceMembers() {
        RealtimeClient& client = GameNetwork::Client();
        std::vector<std::string> names;
        // Empty also when the client sits in a room of another name, so a test that expects
        // {"Rex"} checks the room and the nick together.
        if (client.InRoom() && client.RoomName() == "all_chat_room")
            for (const auto& member : client.Members()) names.push_back(member.name);
        return names;
    }

    BackendFixture backend;
    RoomServerFixture server;
};

TEST_F(SceneLoadingManagerTest, ConnectedOutsideAnyRoomJoinsThePresenceRoomUnderThePlainNickThenLoadsTheMenu) {
    RealtimeClient& client = ConnectedClient(false);
    // The composite name must be replaced before the join: the member list below shows the plain
    // "Rex" from SetUp.
    client.SetPlayerName("00413_1.%$%.Rex.%$%.10101.%$%.0.%$%.0");
    EnterLoadingScene();
    EXPECT_EQ(ActiveScene(), "SceneLoading");
    ASSERT_TRUE(ArrivesAt("Scene000_DynaUI"));
    EXPECT_EQ(PresenceMembers(), std::vector<std::string>{"Rex"});
    EXPECT_TRUE(log->ContainsSubstring("Is connected:True"));
    EXPECT_FALSE(TeamPlay::BackFromTeamGame());
}

TEST_F(SceneLoadingManagerTest, ADisconnectedClientConnectsToEuropeUnderTheChatVersionEvenAfterTheBadPingPool) {
    // The bad-ping pool plays elsewhere under another version; the presence room never does.
    RealtimeClient& client = GameNetwork::Client();
    client.Connect(RealtimeRegion::Asia, "bad-ping-pool", false);
    ASSERT_TRUE(Await([&] { return client.IsConnected(); }));
    client.Disconnect();
    // Without this wait the scene could start while the client is still disconnecting, which is
    // the other path, where it does not connect again.
    ASSERT_TRUE(Await([&] { return client.State() == RealtimeState::Disconnected; }));

    EnterLoadingScene();
    ASSERT_TRUE(ArrivesAt("Scene000_DynaUI"));
    // Spelled out as a literal, so a change of the version used by the loading scene shows here.
    EXPECT_EQ(client.Version(), "2018090301");
    EXPECT_EQ(client.RegionCode(), "eu");
    EXPECT_EQ(PresenceMembers(), std::vector<std::string>{"Rex"});
    EXPECT_TRUE(log->ContainsSubstring("Is connecting: 'False'"));
    EXPECT_TRUE(log->ContainsSubstring("Version in Load sceene: 2018090301"));
}

TEST_F(SceneLoadingManagerTest, ArrivingWhileDisconnectingWaitsForTheEndAndConnectsNoMore) {
    RealtimeClient& client = ConnectedClient(true);
    // With team play open a normal pass would set BackFromTeamGame, so the false expected at the
    // end proves that the pass stopped early.
    TeamPlay::IsOpenTeamPlay(true);
    // The scene is built in this frame and starts in the next, before the disconnect can end.
    engine::SceneManager::LoadScene("SceneLoading");
    RunFrames(1);
    ASSERT_EQ(ActiveScene(), "SceneLoading");
    client.Disconnect();
    ASSERT_EQ(client.State(), RealtimeState::Disconnecting);
    RunFrames(1);
    ASSERT_TRUE(ArrivesAt("Scene000_DynaUI"));
    // Extra frames give a connect begun after the arrival time to show in the client's state.
    RunFrames(10);
    EXPECT_EQ(client.State(), RealtimeState::Disconnected);
    // Nothing after the disconnect check ran.
    EXPECT_FALSE(TeamPlay::BackFromTeamGame());
    EXPECT_FALSE(log->ContainsSubstring("Is connected:"));
}

TEST_F(SceneLoadingManagerTest, ATeamMatchMarksTheReturnToTeamPlayAndASoloMatchDoesNot) {
    // Either flag alone is enough for the mark: platoon without war and war without platoon give
    // true, neither gives false.
    struct Case {
        bool platoon;
        bool war;
        bool marked;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.platoon) + std::to_string(c.war));
        TeamPlay::IsOpenTeamPlay(c.platoon);
        TeamPlay::IsBrigadeWar(c.war);
        // Cleared in each round, or the mark left by the second case would still be true in the
        // third, which expects false.
        TeamPlay::BackFromTeamGame(false);
        SceneLoadingManager::SceneToLoad("SceneGameResults");
        EnterLoadingScene();
        ASSERT_TRUE(ArrivesAt("SceneGameResults"));
        EXPECT_EQ(TeamPlay::BackFromTeamGame(), c.marked);
    }
}

TEST_F(SceneLoadingManagerTest, ATargetOtherThanTheMenuLoadsAtOnceWithoutTheRoomService) {
    SceneLoadingManager::SceneToLoad("SceneGameResults");
    EnterLoadingScene();
    // Checked right after the two frames of EnterLoadingScene, with no further waiting, because
    // "at once" is what is tested.
    EXPECT_EQ(ActiveScene(), "SceneGameResults");
    // Nothing in this test connects the client, so any other state would come from the loading
    // scene.
    EXPECT_EQ(GameNetwork::Client().State(), RealtimeState::Disconnected);
}

TEST_F(SceneLoadingManagerTest, EveryFailureOfTheRoomServiceEndsInTheMenu) {
    // A presence room that admits nobody more.
    RealtimeClient other;
    other.Connect(RealtimeRegion::Europe, AppConstant::VersionCommCenter, false);
    ASSERT_TRUE(Await([&] { return other.IsConnected(); }));
    platform::RealtimeRoomOptions full;
    // The creator takes the only place, so the game's client, on the same region and version, is
    // refused when it tries to join.
    full.maxPlayers = 1;
    other.CreateRoom("all_chat_room", full);
    ASSERT_TRUE(Await([&] { return other.InRoom(); }));
    ConnectedClient(false);
    EnterLoadingScene();
    ASSERT_TRUE(ArrivesAt("Scene000_DynaUI"));
    EXPECT_TRUE(PresenceMembers().empty());
    EXPECT_TRUE(log->ContainsSubstring("joining a room failed"));
}

TEST_F(SceneLoadingManagerTest, WithoutARoomServerTheMenuStillLoads) {
    server.Stop();
    EnterLoadingScene();
    // Waits with a limit of 30 instead of Await's 10, as the menu comes only after the connect has
    // failed.
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Scene000_DynaUI"; }, 30));
    EXPECT_TRUE(log->ContainsSubstring("connecting failed"));
}

TEST_F(SceneLoadingManagerTest, ALostConnectionOnTheWayEndsInTheMenu) {
    RealtimeClient& client = ConnectedClient(false);
    // Slow enough that the presence room is still on its way when the service goes.
    platform::RealtimeShim slow;
    slow.lagMs = 400;
    // Set after the client has connected, so the lag holds up the join and not the connect.
    client.SetShim(slow);
    EnterLoadingScene();
    // Must follow EnterLoadingScene: stopped earlier, the server would be gone before the scene
    // had started its way to the presence room.
    server.Stop();
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Scene000_DynaUI"; }, 30));
    EXPECT_TRUE(PresenceMembers().empty());
}

TEST_F(SceneLoadingManagerTest, TheBanCheckIsSentAndItsYesBansTheAccount) {
    // Takes the place of the "NO" that SetUp scripts for the other tests.
    backend.Script("IsUserBanned.php", FixtureReply::Ok("YES"));
    SceneLoadingManager::SceneToLoad("SceneGameResults");
    EnterLoadingScene();
    // Waits on the account and not on the scene, since this target loads at once and the reply may
    // come after it.
    ASSERT_TRUE(Await([&] { return UserAccount::Instance().loginState == LoginState::CheaterEnd; }));
    RecordedRequest check = backend.Requests("IsUserBanned.php").at(0);
    // Compares the order of the fields as well as their names.
    EXPECT_EQ(check.FieldNames(), (std::vector<std::string>{"nick", "ver", "nickcr"}));
    EXPECT_EQ(check.Field("nick"), "Rex");
}

} // namespace
} // namespace zv::test
