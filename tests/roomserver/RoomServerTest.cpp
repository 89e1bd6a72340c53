/*
 * Checks the room server from the outside: what it drops, who counts as a moderator, how it keeps
 * idle links open, what it logs, how it reads its options and how it exits. Most tests share the
 * fixture's server, config and log, and drive named clients through frames until a condition
 * holds. Where a real client is too well behaved, a bare ENet peer or raw client sends the bytes,
 * and one test swaps the server for a fake. A test that needs other settings has to stop the
 * server, change the config and start it again, in that order.
 */
#include <gtest/gtest.h>
#include <enet/enet.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "../platform/RealtimeClientTestSupport.h"
#include "RawRoomClient.h"
#include "engine/Settings.h"
#include "platform/realtime/RealtimeProtocol.h"
#include "roomserver/RoomServerConfig.h"

namespace zv::test {
namespace {

using platform::RealtimeValue;
namespace wire = platform::wire;

// A bare ENet peer, for bytes no real client would send.
class RawPeer {
public:
    // Construction only queues the connection request. Nothing leaves the socket until the host is
    // serviced, so call WaitConnected before Send.
    explicit RawPeer(int port) {
        enet_initialize();
        host_ = enet_host_create(nullptr, 1, wire::ChannelCount, 0, 0);
        // ENet does not negotiate checksums: both ends must set the same function, or the receiver
        // silently discards the datagrams and the handshake never completes.
        host_->checksum = enet_crc32;
        ENetAddress a{};
        enet_address_set_host_ip(&a, "127.0.0.1");
        a.port = static_cast<enet_uint16>(port);
        peer_ = enet_host_connect(host_, &a, wire::ChannelCount, 0);
    }
    // Destroying the host resets its peer without telling the other side, so the server gets no
    // disconnect from it.
    ~RawPeer() { enet_host_destroy(host_); }
    bool WaitConnected() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        ENetEvent ev;
        while (std::chrono::steady_clock::now() < end)
            if (enet_host_service(host_, &ev, 10) > 0 && ev.type == ENET_EVENT_TYPE_CONNECT) return true;
        return false;
    }
    // ENet copies the bytes into the packet, so the caller's buffer may go at once. Reliable
    // packets on one channel arrive in the order sent, which lets a test place a message before or
    // after its hello. The flush sends now instead of at the next service call.
    void Send(const std::vector<std::uint8_t>& bytes, std::uint8_t channel = 0) {
        enet_peer_send(peer_, channel, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(host_);
    }
    // Keeps the link alive for the given time: servicing sends queued data, acknowledges what
    // arrives and resends what was lost. A received packet belongs to the receiver, so it is
    // destroyed here.
    void Pump(int ms) {
        ENetEvent ev;
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end)
            if (enet_host_service(host_, &ev, 5) > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    }

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
};

// The fields go out in the order the server reads them and carry no names, so moving one changes
// the meaning of those after it.
std::vector<std::uint8_t> Hello(const std::string& version) {
    auto w = wire::Begin(wire::MessageCode::Hello);
    w.String(version);
    w.String("eu");
    w.String("raw");
    wire::Write(w, wire::AuthValues{});
    w.I32(5000);
    w.I32(5);
    return w.Take();
}

using RoomServerTest = RealtimeTest;

// Ann connects first and the raw peer second, which is why the log lines below speak of #2.
TEST_F(RoomServerTest, MalformedMessagesAreDroppedWithALogLineAndTheServerCarriesOn) {
    auto& a = NewPeer("Ann");
    Create(a, "safe");
    RawPeer raw(server.Port());
    ASSERT_TRUE(raw.WaitConnected());
    raw.Send({0x07});  // before hello
    raw.Send(Hello("v1"));
    // The entries fail at different stages of reading. 0xEE is the 238 of the log line. The third
    // claims a string far longer than the packet, with no text behind it. The fourth announces one
    // table entry with a key of 5 bytes but holds just 'k'.
    std::vector<std::vector<std::uint8_t>> bad = {
        {},                                     // empty
        {0xEE},                                 // unknown code
        {static_cast<std::uint8_t>(wire::MessageCode::JoinRoom), 0xFF, 0xFF, 0xFF, 0x7F},  // string longer than the packet
        {static_cast<std::uint8_t>(wire::MessageCode::JoinRandomRoom), 0x01, 0, 0, 0, 0x05, 0, 0, 0, 'k'},  // truncated table
        // Rooms live on the workers' ports; the lobby reads none of their messages.
        {static_cast<std::uint8_t>(wire::MessageCode::SetProperties), 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (auto& b : bad) raw.Send(b);
    // The log checks that follow are made once, without retrying, so the server needs this time to
    // read everything first.
    raw.Pump(300);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "Room server: dropped malformed message from #2 (message before hello)"));
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "Room server: dropped malformed message from #2 (unknown message code 238)"));
    EXPECT_TRUE(log->ContainsSubstring("Room server: dropped malformed message from #2 (string too long)"));
    EXPECT_TRUE(log->ContainsSubstring("Room server: dropped malformed message from #2 (truncated at byte"));
    EXPECT_TRUE(log->Contains(engine::LogType::Warning,
                              "Room server: dropped malformed message from #2 (room message on the lobby port)"));
    // Six bad messages went out: one before the hello and five after it.
    EXPECT_GE(server.Server()->Stats().malformedDropped, 5u);

    auto& b = NewPeer("Bob");
    Join(b, "safe");
    // Ann hears of Bob over the wire; under load that can take a few frames.
    EXPECT_TRUE(RunUntil([&] { return a->RoomMemberCount() == 2; }));
}

TEST_F(RoomServerTest, ClientDropsMalformedServerMessagesWithALogLine) {
    // A fake server that answers hello with garbage.
    enet_initialize();
    ENetAddress addr{};
    enet_address_set_host_ip(&addr, "127.0.0.1");
    addr.port = 0;
    ENetHost* fake = enet_host_create(&addr, 4, wire::ChannelCount, 0, 0);
    fake->checksum = enet_crc32;
    ENetAddress bound{};
    // Port 0 lets the system pick a free port, so the real one has to be read back from the socket
    // before the client can be pointed at it.
    enet_socket_get_address(fake->socket, &bound);
    engine::Settings::Set("roomserver-address", "127.0.0.1:" + std::to_string(bound.port));
    RealtimePeer p;
    p.client = std::make_unique<platform::RealtimeClient>();
    p->Connect(platform::RealtimeRegion::Europe, "v1", false);
    bool sent = false;
    bool logged = RunUntil([&] {
        ENetEvent ev;
        // A timeout of 0 makes this a poll: the fake server handles what is waiting and returns,
        // so the client's frames keep running between calls.
        while (enet_host_service(fake, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                enet_packet_destroy(ev.packet);
                std::vector<std::uint8_t> junk = {static_cast<std::uint8_t>(wire::MessageCode::JoinedRoom), 1, 2};
                std::vector<std::uint8_t> unknown = {200};
                // The truncated message goes first on the same reliable channel. Once the client
                // has logged code 200 it has already dealt with the truncated one, so that log
                // line needs no wait of its own.
                for (auto* j : {&junk, &unknown})
                    enet_peer_send(ev.peer, 0, enet_packet_create(j->data(), j->size(), ENET_PACKET_FLAG_RELIABLE));
                enet_host_flush(fake);
                sent = true;
            }
        }
        return sent && log->ContainsSubstring("unknown message code 200");
    });
    EXPECT_TRUE(logged);
    EXPECT_TRUE(log->ContainsSubstring("RealtimeClient: dropped malformed message from the room server (truncated"));
    // Neither message was a welcome, and dropping them does not end the attempt, so the client is
    // still waiting.
    EXPECT_EQ(p->State(), platform::RealtimeState::Connecting);
    p.client.reset();
    enet_host_destroy(fake);
}

TEST_F(RoomServerTest, ModeratorsAreMarkedByAuthenticationValuesAndAloneMaySendModerationSignals) {
    server.Stop();
    // A client is marked when its authentication values contain these pairs. Extra ones such as
    // ver1 do not matter, and the second "Mod" below differs in crc1 alone.
    config.moderators.push_back({{{"user1", "Mod"}, {"crc1", "Zm9v"}}});
    ASSERT_TRUE(StartServer());
    auto& mod = NewPeer("Mod", "v1", false, {{"ver1", "233"}, {"user1", "Mod"}, {"crc1", "Zm9v"}});
    auto& fake = NewPeer("Mod", "v1", false, {{"ver1", "233"}, {"user1", "Mod"}, {"crc1", "other"}});
    auto& c = NewPeer("Cid");
    Create(c, "all_chat_room");
    Join(mod, "all_chat_room");
    // Joining third makes the unmarked client member 3, the number in the expected log line.
    Join(fake, "all_chat_room");
    ASSERT_TRUE(RunUntil([&] { return c->FindMember(mod->LocalNumber()) && c->FindMember(fake->LocalNumber()); }));
    EXPECT_TRUE(c->FindMember(mod->LocalNumber())->isModerator);
    EXPECT_FALSE(c->FindMember(fake->LocalNumber())->isModerator);

    // The call succeeds on the sender's side even without the mark; it is the server that drops
    // it.
    ASSERT_TRUE(fake->Rpc(0, "SendNewVulgarWord", {RealtimeValue("word1")}));
    ASSERT_TRUE(mod->Rpc(0, "SendNewVulgarWord", {RealtimeValue("word2")}));
    // The two signals come from two connections, so the server may see them in either order.
    const std::string dropped =
        "Room server: dropped moderation signal \"SendNewVulgarWord\" from unmarked member 3 in room 'all_chat_room'";
    ASSERT_TRUE(RunUntil([&] { return !c.rec.calls.empty() && log->Contains(engine::LogType::Warning, dropped); }));
    // Gives a wrongly relayed word1 time to arrive; without the pause the count of one could pass
    // too early.
    RunFor(0.2);
    ASSERT_EQ(c.rec.calls.size(), 1u);
    EXPECT_EQ(c.rec.calls[0].args[0], RealtimeValue("word2"));
    EXPECT_TRUE(c.rec.calls[0].senderIsModerator);
}

TEST_F(RoomServerTest, AClearedModeratorMarkIsNeverRelayedAsAModeratorsAfterTheChange) {
    server.Stop();
    config.moderators.push_back({{{"user1", "Mod"}, {"crc1", "Zm9v"}}});
    ASSERT_TRUE(StartServer());
    const platform::RealtimeAuthValues marked = {{"ver1", "233"}, {"user1", "Mod"}, {"crc1", "Zm9v"}};
    const platform::RealtimeAuthValues plain = {{"ver1", "233"}, {"user1", "Mod"}, {"crc1", "other"}};
    auto& mod = NewPeer("Mod", "v1", false, marked);
    auto& c = NewPeer("Cid");
    Create(c, "all_chat_room");
    Join(mod, "all_chat_room");
    // The change and the calls after it leave in one frame, so each round races them.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        mod->SetAuthValues(marked);
        // The round must start from a mark Cid has already seen, or a false mark at its end would
        // prove nothing about the change.
        ASSERT_TRUE(RunUntil([&] {
            auto* m = c->FindMember(mod->LocalNumber());
            return m && m->isModerator;
        }));
        c.rec.calls.clear();
        mod->SetAuthValues(plain);
        ASSERT_TRUE(mod->Rpc(0, "SendNewVulgarWord", {RealtimeValue("word")}));
        // Serves as an end marker. It follows the moderation signal on the same connection, so
        // once it arrives a relayed signal would be in the list too, and a single call means the
        // signal was dropped.
        ASSERT_TRUE(mod->Rpc(0, "After", {RealtimeValue(round)}));
        ASSERT_TRUE(RunUntil([&] { return !c.rec.calls.empty() && c.rec.calls.back().name == "After"; }));
        ASSERT_EQ(c.rec.calls.size(), 1u);
        EXPECT_FALSE(c.rec.calls[0].senderIsModerator);
        EXPECT_FALSE(c->FindMember(mod->LocalNumber())->isModerator);
    }
}

TEST_F(RoomServerTest, IdleLobbyConnectionsAreKeptAliveByPingsSpreadOverTheirPeriodAlone) {
    // Clients that never ping and ask for a 2000 ms timeout, all welcomed in the same moment: only
    // the lobby's pings keep them open, and ENet's own would reach them all together for good.
    constexpr std::size_t kClients = 16;
    constexpr std::int32_t kTimeoutMs = 2000;
    RawRoomClient clients(server.Port(), kClients);
    auto all = [&](auto pred) {
        for (std::size_t i = 0; i < kClients; ++i)
            if (!pred(clients[i])) return false;
        return true;
    };
    ASSERT_TRUE(clients.PumpUntil([&] { return all([](auto& link) { return link.connected; }); }, 5 * TimeMultiplier()));
    for (std::size_t i = 0; i < kClients; ++i) {
        // Ten minutes between pings is far longer than the test, so the clients' own pings cannot
        // keep the links open.
        enet_peer_ping_interval(clients[i].peer, 600000);
        clients.Send(i, RawRoomClient::Hello("Idle" + std::to_string(i), {}, kTimeoutMs));
    }
    // Counted across calls of the predicate, because Take removes a message and a later call would
    // not find it again.
    std::size_t welcomed = 0;
    ASSERT_TRUE(clients.PumpUntil(
        [&] {
            RawRoomClient::Message m;
            for (std::size_t i = 0; i < kClients; ++i) welcomed += clients.Take(i, wire::MessageCode::Welcome, m);
            return welcomed == kClients;
        },
        5 * TimeMultiplier()));

    // An idle client hears from the lobby only its pings.
    using Ms = std::chrono::milliseconds;
    auto start = std::chrono::steady_clock::now();
    // Forgets the datagrams of the handshake and welcome, so that just the idle period is
    // measured.
    for (std::size_t i = 0; i < kClients; ++i) clients[i].lobbyDatagrams.clear();
    // 1.5 times 2000 ms is 3 seconds, longer than the timeout, so a client left without pings
    // would be closed within it.
    clients.Pump(1.5 * kTimeoutMs / 1000.0);
    std::vector<std::vector<Ms>> pings(kClients);
    for (std::size_t i = 0; i < kClients; ++i)
        for (auto at : clients[i].lobbyDatagrams) pings[i].push_back(std::chrono::duration_cast<Ms>(at - start));

    EXPECT_TRUE(all([](auto& link) { return !link.disconnected; }));
    // Nor does the lobby restate its bandwidth to everyone each second after a connect: it sets none.
    EXPECT_TRUE(all([](auto& link) { return link.bandwidthCommands == 0; }));
    // ENet's own pings, and its other housekeeping, reach connections welcomed together together:
    // the lobby's fall on many different ticks of its period.
    std::set<long long> ticks;
    // Arrivals are grouped into 10 ms ticks, so 1234 ms falls in tick 123, and those in the first
    // second are left out. With 16 clients at least 12 different ticks are needed; pings sent to
    // all together would fill just a few.
    for (auto& p : pings) {
        EXPECT_GE(p.size(), 2u);
        for (Ms t : p)
            if (t >= Ms(1000)) ticks.insert(t.count() / 10);
    }
    EXPECT_GE(ticks.size(), kClients * 3 / 4);
}

TEST_F(RoomServerTest, LogsOneLineForEachConnectionRoomCreationAndRoomEnd) {
    auto& a = NewPeer("Ann");
    Create(a, "logged");
    ASSERT_TRUE(a->LeaveRoom());
    // The end of the room is logged after its creation, so both lines can be checked once this one
    // appears.
    ASSERT_TRUE(RunUntil([&] { return log->Contains(engine::LogType::Log, "Room 'logged' ended"); }));
    EXPECT_EQ(log->Count("Room 'logged' created in eu/v1 by #1"), 1);
    EXPECT_TRUE(log->ContainsSubstring("Connection #1 from 127.0.0.1:"));
}

TEST(RoomServerConfigTest, ReadsOptionsAndFileAndRejectsBadInput) {
    // The process id keeps test runs at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("zv-roomserver-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "server.conf";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the parser opens it.
    std::ofstream(file) << "# regions this box serves\nregion eu\nregion jp\nmoderator user1=Mod, crc1=abc\nport 6000\n"
                           "max-room-keys 64\nservice-account user1=BotHost,crc1=k\n";
    roomserver::RoomServerConfig c;
    std::string error;
    // Covers three ways to set an option: a line in the file, a name followed by its value, and a
    // name joined to its value by an equals sign.
    ASSERT_TRUE(c.ParseArguments({"--config", file.string(), "--moderation-signal", "Kick", "--max-value-bytes=2048",
                                  "--hello-timeout-ms", "700", "--workers", "3", "--pace", "4", "--max-room-peers", "300"},
                                 error))
        << error;
    EXPECT_EQ(c.limits.roomKeys, 64);
    EXPECT_EQ(c.limits.valueBytes, 2048);
    EXPECT_EQ(c.limits.helloTimeoutMs, 700);
    EXPECT_EQ(c.workers, 3);
    EXPECT_EQ(c.maxRoomPeers, 300);
    EXPECT_EQ(c.pace, 4);
    EXPECT_EQ(roomserver::RoomServerConfig().pace, 1);
    EXPECT_GE(roomserver::RoomServerConfig().WorkerCount(), 1);
    ASSERT_EQ(c.serviceAccounts.size(), 1u);
    EXPECT_EQ(c.serviceAccounts[0].values[0], (std::pair<std::string, std::string>{"user1", "BotHost"}));
    // Every limit is listed with its default.
    EXPECT_NE(roomserver::RoomServerConfig::HelpText().find("--max-value-bytes N"), std::string::npos);
    EXPECT_NE(roomserver::RoomServerConfig::HelpText().find("(default 16384)"), std::string::npos);
    // Where leaving an option out is no number, the help says what happens instead.
    std::string help = roomserver::RoomServerConfig::HelpText();
    // If the option were absent, find would return npos and substr would throw, failing the test.
    std::string workersLine = help.substr(help.find("--workers N"));
    workersLine.resize(workersLine.find('\n'));
    EXPECT_EQ(workersLine.find("(default 0)"), std::string::npos) << workersLine;
    EXPECT_NE(workersLine.find("(default one per free core, at most 8"), std::string::npos) << workersLine;
    EXPECT_EQ(c.regions, (std::vector<std::string>{"eu", "jp"}));
    EXPECT_EQ(c.port, 6000);
    ASSERT_EQ(c.moderators.size(), 1u);
    // The space after the comma in the file is not part of the second key.
    EXPECT_EQ(c.moderators[0].values, (std::vector<std::pair<std::string, std::string>>{{"user1", "Mod"}, {"crc1", "abc"}}));
    EXPECT_EQ(c.moderationSignals.back(), "Kick");

    struct Bad {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--port", "70000"}, "bad port: 70000"},
        {{"--region", "mars"}, "unknown region: mars"},
        {{"--moderator", "nokey"}, "bad moderator entry (KEY=VALUE expected)"},
        {{"--bogus", "1"}, "unknown option: bogus"},
        {{"--port"}, "missing value for --port"},
        {{"--max-room-keys", "0"}, "bad max-room-keys: 0"},
        {{"--max-peers", "5000"}, "bad max-peers: 5000"},
        {{"--max-room-peers", "4096"}, "bad max-room-peers: 4096"},
        {{"--workers", "0"}, "bad workers: 0"},
        {{"--pace", "0"}, "bad pace: 0"},
        {{"--max-message-bytes", "999999999"}, "bad max-message-bytes: 999999999"},
        {{"--service-account", "nokey"}, "bad service-account entry (KEY=VALUE expected)"},
    };
    for (auto& b : cases) {
        // A fresh config for each case keeps one failed parse from affecting the next.
        roomserver::RoomServerConfig bad;
        std::string e;
        EXPECT_FALSE(bad.ParseArguments(b.args, e));
        EXPECT_EQ(e, b.error);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(RoomServerTest, ProgramServesClientsAndShutsDownCleanlyOnSigterm) {
    server.Stop();
    ASSERT_TRUE(server.StartChild({"--region", "eu"}));
    server.UseForClients();
    auto& a = NewPeer("Ann");
    Create(a, "child");
    int status = server.SignalChildAndWait(SIGTERM);
    // The exit status means something only after a normal exit; a child killed by the signal
    // itself would fail here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(RunUntil([&] { return a->State() == platform::RealtimeState::Disconnected; }));
    EXPECT_TRUE(a.rec.Saw("lost Other"));
}

} // namespace
} // namespace zv::test
