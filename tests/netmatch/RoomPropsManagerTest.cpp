#include "netmatch/RoomPropsManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "netmatch/GameNetwork.h"
#include "platform/realtime/RealtimeClient.h"
#include "support/EngineTest.h"
#include "support/RoomServerFixture.h"

namespace zv::test {
namespace {

// The game's own client in a room of a real room server, with raw peers beside it that write what
// another game client would.
class RoomPropsManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.StartInProcess());
        server.UseForClients();
        platform::RealtimeClient& client = GameNetwork::Client();
        client.SendRatePerSecond(1000);
        client.Connect(platform::RealtimeRegion::Europe, "v1", false);
        ASSERT_TRUE(RunUntil([&] { return client.IsConnected(); }));
        client.CreateRoom("match", {});
        ASSERT_TRUE(RunUntil([&] { return GameNetwork::IsInRoom(); }));
    }
    void TearDown() override {
        peers.clear();
        GameNetwork::Client().Disconnect();
        RunFrames(2);
        server.Stop();
        EngineTest::TearDown();
    }
    platform::RealtimeClient& Peer() {
        auto peer = std::make_unique<platform::RealtimeClient>();
        peer->SendRatePerSecond(1000);
        peer->Connect(platform::RealtimeRegion::Europe, "v1", false);
        platform::RealtimeClient& ref = *peer;
        peers.push_back(std::move(peer));
        EXPECT_TRUE(RunUntil([&] { return ref.IsConnected(); }));
        ref.JoinRoom("match");
        EXPECT_TRUE(RunUntil([&] { return ref.InRoom(); }));
        return ref;
    }
    static int RoomResult(const platform::RealtimeClient& client) {
        return client.RoomProperties().Get(RoomPropsManager::GameResultKey).AsInt(0);
    }
    RoomPropsManager& Manager(const std::string& objectName = "GameManager") {
        return engine::SceneObject::Create(objectName).AddComponent<RoomPropsManager>();
    }

    RoomServerFixture server;
    std::vector<std::unique_ptr<platform::RealtimeClient>> peers;
};

TEST_F(RoomPropsManagerTest, NewestLiveManagerIsTheInstance) {
    EXPECT_EQ(RoomPropsManager::Instance(), nullptr);
    EXPECT_EQ(log->CountSubstring("RoomPropsManager.instance is null!"), 1);
    RoomPropsManager& lobby = Manager("LobbyManager");
    RoomPropsManager& map = Manager();
    EXPECT_EQ(RoomPropsManager::Instance(), &map);
    engine::Destroy(&map.GetGameObject());
    RunFrames(1);
    EXPECT_EQ(RoomPropsManager::Instance(), &lobby);
}

TEST_F(RoomPropsManagerTest, RoomKeepsTheFirstFinalResultAndEveryoneSeesIt) {
    platform::RealtimeClient& other = Peer();
    RoomPropsManager& manager = Manager();
    manager.SetGameResultProperties(NetGameResultEnum::InGame);
    ASSERT_TRUE(RunUntil([&] { return RoomResult(other) == 4; }));
    // Two clients end at once with different results: the room applies one, both see it.
    other.SetRoomProperties({{"gmres", 2}}, {{"gmres", 4}});
    manager.SetGameResultProperties(NetGameResultEnum::VictoryA);
    ASSERT_TRUE(RunUntil([&] { return RoomResult(GameNetwork::Client()) != 4 && RoomResult(other) != 4; }));
    RunFrames(20);
    const int stored = RoomResult(other);
    EXPECT_TRUE(stored == 1 || stored == 2) << stored;
    EXPECT_EQ(RoomResult(GameNetwork::Client()), stored);
    // A later final write changes nothing, whatever it carries.
    manager.SetGameResultProperties(stored == 1 ? NetGameResultEnum::VictoryB : NetGameResultEnum::VictoryA);
    manager.SetGameResultProperties(NetGameResultEnum::Draw);
    RunFrames(30);
    EXPECT_EQ(RoomResult(other), stored);
    EXPECT_EQ(RoomResult(GameNetwork::Client()), stored);
}

} // namespace
} // namespace zv::test
