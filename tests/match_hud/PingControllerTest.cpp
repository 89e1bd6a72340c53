#include "match_hud/PingController.h"

#include <gtest/gtest.h>

#include "content/SceneBuilding.h"
#include "engine/SceneObject.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/LobbyManageruUI.h"
#include "netmatch/TeamPlay.h"
#include "profile/DaoManagerEncrypted.h"
#include "support/BackendFixture.h"
#include "support/EngineTest.h"
#include "support/RoomServerFixture.h"

namespace zv::test {
namespace {

// The process's real-time client in a room of a real room server; the client's lag shim makes
// its pings bad. The backend fixture records the analytics line.
class PingControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.Script("Analytics.php", FixtureReply::Ok("OK"));
        content::EnsureBackEndManager();
        ASSERT_TRUE(server.StartInProcess());
        server.UseForClients();
        platform::RealtimeClient& client = GameNetwork::Client();
        client.Connect(platform::RealtimeRegion::Europe, "v1", false);
        ASSERT_TRUE(RunUntil([&] { return client.IsConnected(); }));
        client.CreateRoom("ping", {});
        ASSERT_TRUE(RunUntil([&] { return GameNetwork::IsInRoom(); }));
        engine::SceneObject& dot = engine::SceneObject::Create("PingIndicator");
        dot.SetActive(false);
        ping = &dot.AddComponent<PingController>();
        ping->imageDot = &dot.AddComponent<engine::Image>();
        ping->imageDot->color = engine::Color::white();
        engine::SceneObject& text = engine::SceneObject::Create("TextBadPing");
        text.GetTransform().SetParent(&dot.GetTransform());
        ping->textBadPing = &text;
        ping->goodPinkTo = 150;
        ping->badPingFrom = 400;
        ping->stopPing = 500;
    }
    void TearDown() override {
        GameNetwork::Client().Disconnect();
        RunFrames(2);
        server.Stop();
        EngineTest::TearDown();
    }
    // The shim's lag on both ways of the round trip; waits until the client has measured it.
    void Lag(double oneWayMs, int atLeastMs) {
        platform::RealtimeShim shim;
        shim.lagMs = oneWayMs;
        GameNetwork::Client().SetShim(shim);
        ASSERT_TRUE(RunUntil([&] { return GameNetwork::PingMs() >= atLeastMs; }, 20));
    }
    void StartDot() {
        ping->GetGameObject().SetActive(true);
        RunFrames(1);
    }
    BackendFixture backend;
    RoomServerFixture server;
    PingController* ping = nullptr;
};

TEST_F(PingControllerTest, DotTakesItsColourByTheThresholdsOnlyWhileInARoom) {
    ping->colorGoodPing = engine::Color::green();
    ping->colorBadPing = engine::Color::red();
    // Far above the lagged reading: a loaded machine reads the round trip late, not early.
    ping->stopPing = 5000;
    StartDot();
    EXPECT_EQ(ping->imageDot->color, engine::Color::green());
    EXPECT_FALSE(ping->textBadPing->ActiveSelf());
    Lag(300, 600);
    RunFor(1.1);
    EXPECT_EQ(ping->imageDot->color, engine::Color::red());
    // With a switch level above the reading the dot only turns bad: nothing is counted.
    EXPECT_EQ(ping->countBadPing, 0);

    GameNetwork::Client().LeaveRoom();
    ASSERT_TRUE(RunUntil([] { return !GameNetwork::IsInRoom(); }));
    ping->imageDot->color = engine::Color::white();
    const int counted = ping->countBadPing;
    RunFor(3);
    EXPECT_EQ(ping->imageDot->color, engine::Color::white());
    EXPECT_EQ(ping->countBadPing, counted);
}

TEST_F(PingControllerTest, ThirdVeryBadReadingMovesToTheBadPingServerOnceWithPingstopSet) {
    DaoManager::WriteInt("pingstop", 1);
    // The lobby plays only in a room it asked for itself: it makes its own from the bare connection.
    GameNetwork::Client().LeaveRoom();
    ASSERT_TRUE(RunUntil([] { return !GameNetwork::IsInRoom(); }));
    auto& lobby = engine::SceneObject::Create("LobbyManager").AddComponent<LobbyManageruUI>();
    // Its time limit counts game time, which the wall-clock waits below race through by hours.
    lobby.timeDelayIfYouStartGame = 1e6f;
    ASSERT_TRUE(RunUntil([] { return GameNetwork::IsInRoom(); }));
    Lag(300, 600);
    StartDot();  // the first reading, before the first frame
    EXPECT_EQ(ping->countBadPing, 1);
    RunFor(1.05);
    EXPECT_EQ(ping->countBadPing, 2);
    EXPECT_FALSE(lobby.IsBadPing());
    RunFor(1.05);
    EXPECT_EQ(ping->countBadPing, 3);
    EXPECT_TRUE(lobby.IsBadPing());
    EXPECT_EQ(lobby.lastPlayerCount, -1);
    EXPECT_TRUE(ping->textBadPing->ActiveSelf());
    // The switch left the room: later readings read nothing.
    EXPECT_FALSE(GameNetwork::IsInRoom());
    RunFor(1.05);
    EXPECT_EQ(ping->countBadPing, 3);
    ASSERT_TRUE(RunUntil([&] { return backend.Count("Analytics.php") == 1; }));
    EXPECT_EQ(backend.Requests("Analytics.php")[0].Field("text"), "Bad Ping");
    EXPECT_EQ(log->CountSubstring("ConnectToBadPingServer"), 1);
}

TEST_F(PingControllerTest, BadPingSwitchesNothingInABrigadeWarOrTeamPlayOrWithoutALobby) {
    struct Case { const char* name; bool brigadeWar; int teamPlayId; bool lobby; };
    DaoManager::WriteInt("pingstop", 1);
    StartDot();
    for (Case c : {Case{"brigade war", true, 1, true}, Case{"platoon", false, 42, true}, Case{"offline", false, 0, false}}) {
        TeamPlay::IsBrigadeWar(c.brigadeWar);
        TeamPlay::TeamPlayId(c.teamPlayId);
        LobbyManageruUI* lobby = c.lobby ? &engine::SceneObject::Create("LobbyManager").AddComponent<LobbyManageruUI>() : nullptr;
        const int requests = backend.Count("Analytics.php");
        ping->SetLabelBadPing();
        ASSERT_TRUE(RunUntil([&] { return backend.Count("Analytics.php") == requests + 1; })) << c.name;
        if (lobby) {
            EXPECT_FALSE(lobby->IsBadPing()) << c.name;
            engine::Destroy(&lobby->GetGameObject());
            RunFrames(1);
        }
        EXPECT_FALSE(ping->textBadPing->ActiveSelf()) << c.name;
        EXPECT_TRUE(GameNetwork::IsInRoom()) << c.name;
    }
    EXPECT_EQ(log->CountSubstring("no lobby to switch server"), 1);
}

} // namespace
} // namespace zv::test
