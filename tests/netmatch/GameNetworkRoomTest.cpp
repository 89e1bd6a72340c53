/*
 * Starts an in-process room server for each test, points clients at it, and drives the static
 * GameNetwork interface against it while raw peers host rooms or try to join them. Tests connect
 * the game first, then add peers, and check what one side sees after the server has passed on the
 * other's change. Answers arrive while frames run, so a request is followed by a wait on a
 * condition rather than an immediate check. The fixture owns the server and the peers.
 */
#include "netmatch/GameNetwork.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/AppConstant.h"
#include "netmatch/StartingList.h"
#include "support/EngineTest.h"
#include "support/RoomServerFixture.h"
#include "../platform/RealtimeClientTestSupport.h"

namespace zv::test {
namespace {

// The gateway's client against a real room server, with raw clients as the other members.
class GameNetworkRoomTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.StartInProcess());
        server.UseForClients();
    }
    // Clients go before the server: the peers are destroyed, the game's client is disconnected if
    // one exists, and two frames run before the server stops. The base teardown comes last because
    // RunFrames is still needed here.
    void TearDown() override {
        peers.clear();
        if (platform::RealtimeClient* client = GameNetwork::ClientIfMade()) client->Disconnect();
        RunFrames(2);
        server.Stop();
        EngineTest::TearDown();
    }
    bool Wait(const std::function<bool()>& pred) { return RunUntil(pred, 10); }

    // The listener is attached before Connect so that the record covers the connection as well.
    // The returned reference stays valid when later peers are added, since the vector moves the
    // owning pointers and not the peers themselves.
    RealtimePeer& Peer(const std::string& version = "2018090301") {
        auto p = std::make_unique<RealtimePeer>();
        p->client = std::make_unique<platform::RealtimeClient>();
        p->client->AddListener(&p->rec);
        p->client->SendRatePerSecond(1000);
        p->client->SetPlayerName("peer" + std::to_string(peers.size()));
        p->client->Connect(platform::RealtimeRegion::Europe, version, false);
        RealtimePeer& ref = *p;
        peers.push_back(std::move(p));
        // EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(Wait([&] { return ref->IsConnected(); }));
        return ref;
    }
    void ConnectGame(bool badPing = false) {
        GameNetwork::SetupLobby("Me", 10101, 0, false);
        if (badPing) GameNetwork::ConnectToBadPingServer();
        else GameNetwork::ConnectToServer();
        ASSERT_TRUE(Wait([] { return GameNetwork::IsConnected(); }));
    }
    // Tries a random join with the given peer and tells whether it found a room.
    bool RandomJoins(RealtimePeer& peer, const platform::ValueTable& expected) {
        // A refused join leaves the peer outside a room, so the wait also ends when a new event is
        // recorded. The count is taken before the request so that older events do not end it
        // early.
        const std::size_t before = peer.rec.events.size();
        peer->JoinRandomRoom(expected);
        EXPECT_TRUE(Wait([&] { return peer->InRoom() || peer.rec.events.size() > before; }));
        return peer->InRoom();
    }

    RoomServerFixture server;
    std::vector<std::unique_ptr<RealtimePeer>> peers;
};

TEST_F(GameNetworkRoomTest, CreatedRoomCarriesTheGamePropertiesAndTheThreeVersionPoolsNeverMeet) {
    ConnectGame();
    platform::RealtimeClient& client = GameNetwork::Client();
    EXPECT_EQ(client.MaxResends(), 10);
    EXPECT_TRUE(client.CrcCheckEnabled());
    EXPECT_FALSE(GameNetwork::IsOfflineGame());
    EXPECT_EQ(GameNetwork::GetRoomMatchMaking(), 1);  // outside a room
    GameNetwork::CreateRoom(12);
    ASSERT_TRUE(Wait([] { return GameNetwork::IsInRoom(); }));
    EXPECT_FALSE(client.AutoCleanUpPlayerObjects());
    const platform::ValueTable& props = client.RoomProperties();
    // Comparing vectors checks the order of the keys as well as their presence.
    EXPECT_EQ(props.Keys(), (std::vector<std::string>{"mm", "ic", "sl", "mp", "pg", "ip", "ct"}));
    EXPECT_EQ(props.Get("mm"), platform::RealtimeValue(GameNetwork::ResolveMatchMakingId(10101)));
    EXPECT_EQ(props.Get("ic"), platform::RealtimeValue(0));
    EXPECT_EQ(props.Get("sl"), platform::RealtimeValue(""));
    EXPECT_EQ(props.Get("ip"), platform::RealtimeValue(0));
    EXPECT_TRUE(props.Get("ct").Is(platform::RealtimeValue::Type::Double));
    // The -1 lies outside the two accepted values, so falling back to it would fail the next
    // check.
    const int pg = props.Get("pg").AsInt(-1);
    EXPECT_TRUE(pg == 0 || pg == 1);
    ASSERT_TRUE(GameNetwork::GetRoomGameScene().has_value());
    EXPECT_EQ(client.RoomLobbyKeys(), GameNetwork::LobbyListedKeys());
    EXPECT_EQ(client.RoomLobbyKeys().size(), 16u);
    EXPECT_TRUE(GameNetwork::IsMaster());
    EXPECT_EQ(GameNetwork::NetPlayerId(), client.LocalNumber());

    // All three peers ask with the same properties, so the version string is the only thing that
    // separates them. The matching version comes last and proves that the room could be joined all
    // along.
    const platform::ValueTable expected = GameNetwork::MatchMakingRoomProperties();
    RealtimePeer& badPing = Peer("2018090301bp");
    EXPECT_FALSE(RandomJoins(badPing, expected));
    RealtimePeer& beta = Peer("beta");
    EXPECT_FALSE(RandomJoins(beta, expected));
    RealtimePeer& normal = Peer();
    EXPECT_TRUE(RandomJoins(normal, expected));
}

TEST_F(GameNetworkRoomTest, RandomJoinFindsOnlyOpenRoomsOfItsMatchMakingIdWithoutAList) {
    const int mm = GameNetwork::ResolveMatchMakingId(10101);
    struct Case { const char* name; platform::ValueTable props; bool joins; };
    // The joining case has to stay last: the loop makes the host leave its room but not the game,
    // so a case after it would start with the game still in a room.
    const Case cases[] = {
        {"another matchmaking id", {{"mm", mm + 200}, {"ic", 0}, {"sl", ""}}, false},
        {"closed", {{"mm", mm}, {"ic", 1}, {"sl", ""}}, false},
        {"a list is out", {{"mm", mm}, {"ic", 0}, {"sl", "someone"}}, false},
        {"open and matching", {{"mm", mm}, {"ic", 0}, {"sl", ""}}, true},
    };
    ConnectGame();
    for (const Case& c : cases) {
        RealtimePeer& host = Peer();
        platform::RealtimeRoomOptions o;
        o.maxPlayers = 12;
        o.initialProperties = c.props;
        // This is the same key list that a room created by the game carries.
        o.lobbyKeys = GameNetwork::LobbyListedKeys();
        ASSERT_TRUE(host->CreateRoom("", o));
        ASSERT_TRUE(Wait([&] { return host->InRoom(); }));
        GameNetwork::JoinRandomRoom();
        // The request ends on success and on refusal alike, so only afterwards does IsInRoom tell
        // the outcome.
        ASSERT_TRUE(Wait([] { return !GameNetwork::Client().RequestPending(); })) << c.name;
        EXPECT_EQ(GameNetwork::IsInRoom(), c.joins) << c.name;
        host->LeaveRoom();
        ASSERT_TRUE(Wait([&] { return !host->InRoom(); }));
    }
}

TEST_F(GameNetworkRoomTest, BotSlotsAndTheMapIndexAreReadAsPeerData) {
    ConnectGame();
    RealtimePeer& host = Peer();
    platform::RealtimeRoomOptions o;
    o.maxPlayers = 12;
    // Slots p0 to p2 hold bots. The empty p3 is the first free slot, and the number in p5 is not
    // counted as a bot, so two members and three bots make 5.
    o.initialProperties = {{"mm", 0}, {"p0", "bot0"}, {"p1", "bot1"}, {"p2", "bot2"}, {"p3", ""}, {"p5", 7}};
    ASSERT_TRUE(host->CreateRoom("bots", o));
    ASSERT_TRUE(Wait([&] { return host->InRoom(); }));
    GameNetwork::JoinPrivateRoom("bots");
    ASSERT_TRUE(Wait([] { return GameNetwork::IsInRoom(); }));
    EXPECT_EQ(GameNetwork::GetRoomMatchMaking(), 0);
    EXPECT_EQ(GameNetwork::LobbyAiPlayers(), (std::vector<std::string>{"bot0", "bot1", "bot2"}));
    EXPECT_EQ(GameNetwork::GetFreeRoomAiPlayerParam(), std::optional<std::string>("p3"));
    EXPECT_EQ(GameNetwork::RoomPlayerCount(), 5);
    EXPECT_FALSE(GameNetwork::GetRoomGameScene().has_value());  // no "mp"

    platform::ValueTable all;
    // Overwrites p0 to p10 with names, including the empty p3 and the numeric p5, which leaves no
    // free slot to report.
    for (int i = 0; i < 11; ++i) all.Set("p" + std::to_string(i), "b" + std::to_string(i));
    host->SetRoomProperties(all);
    ASSERT_TRUE(Wait([] { return GameNetwork::LobbyAiPlayerCount() == 11; }));
    EXPECT_EQ(GameNetwork::RoomPlayerCount(), 12);  // 2 members and 11 bots, at most 12
    EXPECT_FALSE(GameNetwork::GetFreeRoomAiPlayerParam().has_value());

    struct Case { platform::RealtimeValue mp; std::optional<std::string> scene; };
    // The index counts from zero while the scene names count from one: 4 gives Scene005, and the
    // text "8" is read as a number and gives scene009. Values out of range, text that is no number
    // and fractions give no scene.
    const Case maps[] = {{4, "Scene005_EARTH"}, {"8", "scene009_CALLISTO"}, {-1, std::nullopt},
                         {12, std::nullopt},    {"x", std::nullopt},          {2.5, std::nullopt}};
    for (const Case& c : maps) {
        host->SetRoomProperties({{"mp", c.mp}});
        ASSERT_TRUE(Wait([&] { return GameNetwork::Client().RoomProperties().Get("mp") == c.mp; }));
        // Cleared after the wait, so that the count below belongs to the single call that follows.
        log->Clear();
        EXPECT_EQ(GameNetwork::GetRoomGameScene(), c.scene) << c.mp.ToString();
        EXPECT_EQ(log->CountSubstring("Room map index is not a map"), c.scene ? 0 : 1) << c.mp.ToString();
    }

    // The list as the room holds it, with this client's own name.
    host->SetRoomProperties({{"sl", "a\n" + GameNetwork::NetPlayerName()}});
    ASSERT_TRUE(Wait([] { return GameNetwork::IsReadyRoomStartingList(); }));
    // Ids are positions counted from one, and this client's name is the second line.
    EXPECT_EQ(GameNetwork::GetRoomStartingList().GetPlayerId(), 2);
}

} // namespace
} // namespace zv::test
