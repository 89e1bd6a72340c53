#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../platform/RealtimeClientTestSupport.h"
#include "RawRoomClient.h"
#include "platform/realtime/RealtimeProtocol.h"

namespace zv::test {
namespace {

using platform::RealtimeValue;
using platform::ValueTable;
using platform::WireReader;
namespace wire = platform::wire;
using wire::MessageCode;

struct Refusal {
    int request = 0;
    int error = 0;
    std::string why;
};

Refusal ReadRefusal(const RawRoomClient::Message& m) {
    WireReader r(m.bytes.data(), m.bytes.size());
    r.U8();
    Refusal out;
    out.request = r.U8();
    out.error = r.I32();
    out.why = r.String();
    return out;
}

RealtimeValue Blob(std::size_t bytes) { return RealtimeValue(RealtimeValue::Bytes(bytes, 0x5A)); }

// Raw clients on consecutive loopback addresses (prefix + 10, 11, ...), each with its own links:
// many addresses, each of them within its own limits.
class RawCrowd {
public:
    RawCrowd(int port, int addresses, int linksEach, const std::string& prefix) {
        for (int i = 0; i < addresses; ++i)
            clients_.push_back(std::make_unique<RawRoomClient>(port, linksEach, (prefix + std::to_string(10 + i)).c_str()));
    }
    void ServiceAndReconnect() {
        for (auto& c : clients_) c->ServiceAndReconnect();
    }
    // Each client in turn, for `seconds` each; nothing closed connects again.
    void Pump(double seconds) {
        for (auto& c : clients_) c->Pump(seconds);
    }
    // Whether `holds` is true of every link, asked of each in turn until it is false of one.
    bool All(const std::function<bool(RawRoomClient&, std::size_t)>& holds) {
        for (auto& c : clients_)
            for (std::size_t i = 0; i < c->Size(); ++i)
                if (!holds(*c, i)) return false;
        return true;
    }
    void ForEach(const std::function<void(RawRoomClient&, std::size_t)>& visit) {
        All([&](RawRoomClient& c, std::size_t i) {
            visit(c, i);
            return true;
        });
    }

private:
    std::vector<std::unique_ptr<RawRoomClient>> clients_;
};

class RoomServerLimitsTest : public RealtimeTest {
protected:
    double Wait(double seconds) const { return seconds * TimeMultiplier(); }

    // Creates a room on a raw link and takes its whole welcome: the room, then its table.
    bool CreateRaw(RawRoomClient& raw, std::size_t link, const std::string& room, const wire::RoomOptions& o = {}) {
        raw.Send(link, RawRoomClient::CreateRoom(room, o));
        RawRoomClient::Message m;
        return raw.WaitFor(link, MessageCode::JoinedRoom, m, Wait(5)) &&
               raw.WaitFor(link, MessageCode::PropertiesChanged, m, Wait(5));
    }

    // Every write of a raw member is answered: echoed to it when applied, refused otherwise.
    struct Answers {
        int applied = 0;
        std::vector<Refusal> refusals;
    };
    Answers WriteAll(RawRoomClient& raw, std::size_t link, const std::vector<ValueTable>& writes) {
        for (auto& t : writes) raw.Send(link, RawRoomClient::SetProperties(t));
        Answers a;
        raw.PumpUntil(
            [&] {
                RawRoomClient::Message m;
                auto& q = raw[link].received;
                while (!q.empty()) {
                    m = std::move(q.front());
                    q.pop_front();
                    if (m.code == MessageCode::PropertiesChanged) a.applied++;
                    if (m.code == MessageCode::RequestRefused) a.refusals.push_back(ReadRefusal(m));
                }
                return a.applied + static_cast<int>(a.refusals.size()) == static_cast<int>(writes.size());
            },
            Wait(20));
        return a;
    }
};

TEST_F(RoomServerLimitsTest, OverLimitWritesAreRefusedWithTheirCodeAndANewcomerReceivesTheWholeRoom) {
    struct Case {
        const char* what;
        int writes;
        std::function<ValueTable(int)> write;
        std::size_t keysKept;
    } cases[] = {
        // Together over one message, so the welcome could never be sent.
        {"a few 60 KiB values", 5, [](int i) { return ValueTable{{"big" + std::to_string(i), Blob(60 * 1024)}}; }, 0},
        {"100,000 distinct keys", 1000,
         [](int i) {
             ValueTable t;
             for (int k = 0; k < 100; ++k) t.Set("k" + std::to_string(i) + "_" + std::to_string(k), RealtimeValue(k));
             return t;
         },
         200},
        {"values that fill one member's share", 8,
         [](int i) { return ValueTable{{"v" + std::to_string(i), Blob(15 * 1024)}}; }, 4},
    };
    int round = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string room = "big-" + std::to_string(round++);
        RawRoomClient hostile(server.Port());
        ASSERT_TRUE(hostile.Greet(0, "Hostile", Wait(5)));
        ASSERT_TRUE(CreateRaw(hostile, 0, room));

        std::vector<ValueTable> writes;
        for (int i = 0; i < c.writes; ++i) writes.push_back(c.write(i));
        Answers answers = WriteAll(hostile, 0, writes);
        ASSERT_FALSE(answers.refusals.empty());
        EXPECT_EQ(answers.applied + answers.refusals.size(), writes.size());
        EXPECT_EQ(answers.refusals[0].request, static_cast<int>(MessageCode::SetProperties));
        EXPECT_EQ(answers.refusals[0].error, static_cast<int>(wire::ErrorCode::LimitExceeded));
        EXPECT_TRUE(log->ContainsSubstring("Room server: refused SetProperties from #"));

        auto& newcomer = NewPeer("Newcomer");
        Join(newcomer, room);
        EXPECT_EQ(newcomer->RoomProperties().Size(), c.keysKept);
        EXPECT_EQ(newcomer->RoomMemberCount(), 2);
        RawRoomClient::Message announced;
        EXPECT_TRUE(hostile.WaitFor(0, MessageCode::MemberJoined, announced, Wait(5)));
        ASSERT_TRUE(newcomer->LeaveRoom());
        ASSERT_TRUE(RunUntil([&] { return !newcomer->InRoom(); }));
    }
}

TEST_F(RoomServerLimitsTest, ARoomWhoseWelcomeWouldNotFitIsRefusedBeforeAnyoneHearsOfTheJoiner) {
    server.Stop();
    // A table that fits the room's limits but, with these names, no longer one welcome message.
    config.limits.roomBytes = 1 << 20;
    config.limits.memberBytes = 1 << 20;
    ASSERT_TRUE(StartServer());
    RawRoomClient host(server.Port());
    ASSERT_TRUE(host.Greet(0, "Host", Wait(5)));
    ASSERT_TRUE(CreateRaw(host, 0, "full"));
    RawRoomClient::Message m;
    std::vector<ValueTable> writes;
    for (int i = 0; i < 20; ++i) writes.push_back({{"v" + std::to_string(i), Blob(15 * 1024)}});
    ASSERT_EQ(WriteAll(host, 0, writes).applied, 20);

    auto& late = NewPeer("Late");
    ASSERT_TRUE(late->JoinRoom("full"));
    ASSERT_TRUE(RunUntil([&] { return late.rec.Saw("join failed"); }));
    EXPECT_EQ(late.rec.lastErrorCode, static_cast<int>(wire::ErrorCode::LimitExceeded));
    EXPECT_EQ(late.rec.lastErrorMessage, "The room is too large to join.");
    host.Pump(0.2);
    EXPECT_FALSE(host.Take(0, MessageCode::MemberJoined, m));
    // Refused, not stuck: the same client may try elsewhere at once.
    Create(late, "elsewhere");
}

TEST_F(RoomServerLimitsTest, ListedValuesPastTheLimitAreRefusedAndEveryPoolKeepsItsList) {
    RawRoomClient hostile(server.Port(), 2);
    wire::RoomOptions listed;
    listed.lobbyKeys = {"map"};
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(hostile.Greet(i, "Hostile", Wait(5)));
        ASSERT_TRUE(CreateRaw(hostile, i, "listed-" + std::to_string(i), listed));
        // A few values under the value limit that together break the listing's.
        Answers a = WriteAll(hostile, i, {{{"map", RealtimeValue(std::string(6000, 'm'))}}});
        ASSERT_EQ(a.refusals.size(), 1u);
        EXPECT_EQ(a.refusals[0].error, static_cast<int>(wire::ErrorCode::LimitExceeded));
        EXPECT_EQ(a.refusals[0].why, "lobby-listed properties over 4096 bytes");
    }
    auto& other = NewPeer("Other", "v2");
    Create(other, "other-pool", Options(12, {{"map", RealtimeValue("desert")}}, {"map"}));
    auto& lobby = NewPeer("Lobby", "v1", true);
    auto& lobby2 = NewPeer("Lobby2", "v2", true);
    ASSERT_TRUE(RunUntil([&] { return lobby->LobbyRooms().size() == 2 && lobby2->LobbyRooms().size() == 1; }));
    EXPECT_EQ(lobby2->LobbyRooms()[0].listedProperties.Get("map"), RealtimeValue("desert"));
}

TEST_F(RoomServerLimitsTest, ARoomListThatWouldNotFitLeavesOutTheRoomsPastItWithOneLogLineEach) {
    // Every room lists nearly the most it may; 70 of them are more than one message holds.
    const int rooms = 70;
    RawRoomClient hosts(server.Port(), rooms, nullptr, 0);
    wire::RoomOptions options;
    options.lobbyKeys = {"blob"};
    options.initialProperties.Set("blob", RealtimeValue(std::string(3900, 'b')));
    for (int i = 0; i < rooms; ++i) {
        ASSERT_TRUE(hosts.Greet(static_cast<std::size_t>(i), "Host", Wait(5)));
        hosts.Send(static_cast<std::size_t>(i), RawRoomClient::CreateRoom("r" + std::to_string(i), options));
    }
    ASSERT_TRUE(hosts.PumpUntil([&] { return server.Server()->Stats().rooms == static_cast<std::size_t>(rooms); }, Wait(10)));
    auto& lobby = NewPeer("Lobby", "v1", true);
    // The workers tell the lobby of their rooms through its mailbox, so a first list may hold only
    // the rooms it has heard of yet: wait for the list that meets the last room.
    const std::string leftOut = "Room server: room 'r69' left out of the room list of eu/v1 (its listing does not fit)";
    ASSERT_TRUE(RunUntil([&] { return log->Count(leftOut) == 1 && lobby->LobbyRooms().size() > 50; }));
    std::size_t listed = lobby->LobbyRooms().size();
    EXPECT_LT(listed, static_cast<std::size_t>(rooms));
    EXPECT_EQ(lobby->LobbyRooms()[0].name, "r0");
    // The list keeps coming as rooms change, and says nothing more about the same rooms.
    hosts.Send(0, RawRoomClient::SetProperties({{"blob", RealtimeValue("x")}}));
    ASSERT_TRUE(RunUntil([&] { return lobby->LobbyRooms()[0].listedProperties.Get("blob") == RealtimeValue("x"); }));
    EXPECT_EQ(log->Count(leftOut), 1);
}

TEST_F(RoomServerLimitsTest, TheInstantiationCacheHoldsWhatAMemberMayKeepAndNoMore) {
    server.Stop();
    ASSERT_TRUE(server.StartChild({}, true));
    server.UseForClients();
    RawRoomClient hostile(server.Port());
    ASSERT_TRUE(hostile.Greet(0, "Hostile", Wait(5)));
    ASSERT_TRUE(CreateRaw(hostile, 0, "views"));
    RawRoomClient::Message m;
    hostile.Pump(0.2);
    long before = server.ChildResidentKb();

    const int views = 800;
    for (int i = 1; i <= views; ++i) {
        wire::InstantiationRecord rec;
        rec.viewId = wire::ViewIdsPerMember + i;
        rec.templatePath = "UNITS/A";
        rec.data = {Blob(60 * 1024)};
        auto w = wire::Begin(MessageCode::Instantiate);
        wire::Write(w, rec);
        hostile.Send(0, w);
    }
    int applied = 0, refused = 0;
    ASSERT_TRUE(hostile.PumpUntil(
        [&] {
            auto& q = hostile[0].received;
            while (!q.empty()) {
                if (q.front().code == MessageCode::Instantiated) applied++;
                if (q.front().code == MessageCode::RequestRefused) {
                    auto r = ReadRefusal(q.front());
                    EXPECT_EQ(r.request, static_cast<int>(MessageCode::Instantiate));
                    EXPECT_EQ(r.error, static_cast<int>(wire::ErrorCode::LimitExceeded));
                    refused++;
                }
                q.pop_front();
            }
            return applied + refused == views;
        },
        Wait(30)));
    EXPECT_EQ(applied, 4);  // 256 KiB a member
    long after = server.ChildResidentKb();
    // 800 views of 60 KiB would be about 48 MB kept.
    EXPECT_LT(after - before, 16 * 1024) << before << " KiB before, " << after << " KiB after";

    auto& newcomer = NewPeer("Newcomer");
    Join(newcomer, "views");
    ASSERT_TRUE(RunUntil([&] { return newcomer->Views().size() == 4u; }));
}

TEST_F(RoomServerLimitsTest, EachCacheLimitRefusesWithItsOwnReason) {
    struct Case {
        int roomserver::RoomServerLimits::*limit;
        int value;
        int applied;
        std::string why;
    } cases[] = {
        {&roomserver::RoomServerLimits::viewsPerMember, 3, 3, "member over 3 views"},
        {&roomserver::RoomServerLimits::cachedBytesPerMember, 2500, 2, "member over 2500 cached bytes"},
        {&roomserver::RoomServerLimits::roomCachedBytes, 2500, 2, "room over 2500 cached bytes"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        server.Stop();
        config.limits = {};
        config.limits.*c.limit = c.value;
        ASSERT_TRUE(StartServer());
        RawRoomClient raw(server.Port());
        ASSERT_TRUE(raw.Greet(0, "Raw", Wait(5)));
        ASSERT_TRUE(CreateRaw(raw, 0, "cache"));
        for (int i = 1; i <= 5; ++i) {
            wire::InstantiationRecord rec;
            rec.viewId = wire::ViewIdsPerMember + i;
            rec.data = {Blob(1000)};
            auto w = wire::Begin(MessageCode::Instantiate);
            wire::Write(w, rec);
            raw.Send(0, w);
        }
        int applied = 0;
        std::vector<Refusal> refusals;
        raw.PumpUntil(
            [&] {
                RawRoomClient::Message m;
                while (raw.Take(0, MessageCode::Instantiated, m)) applied++;
                while (raw.Take(0, MessageCode::RequestRefused, m)) refusals.push_back(ReadRefusal(m));
                return applied + static_cast<int>(refusals.size()) == 5;
            },
            Wait(5));
        EXPECT_EQ(applied, c.applied);
        ASSERT_FALSE(refusals.empty());
        EXPECT_EQ(refusals.back().why, c.why);
    }
}

TEST_F(RoomServerLimitsTest, PacketsOverTheMessageLimitAreNeverReassembled) {
    server.Stop();
    ASSERT_TRUE(server.StartChild({}, true));
    server.UseForClients();
    auto& a = NewPeer("Ann");
    Create(a, "steady");
    long before = server.ChildResidentKb();

    // Ten connections each sending one 30 MiB message: ENet would otherwise hold all of it.
    RawRoomClient hostile(server.Port(), 10);
    for (std::size_t i = 0; i < hostile.Size(); ++i) ASSERT_TRUE(hostile.Greet(i, "Hostile", Wait(5)));
    std::vector<std::uint8_t> huge(30u << 20, 0x01);
    huge[0] = static_cast<std::uint8_t>(MessageCode::Ping);
    for (std::size_t i = 0; i < hostile.Size(); ++i) hostile.Send(i, huge);
    hostile.Pump(2.0);
    RunFrames(2);
    long after = server.ChildResidentKb();
    EXPECT_LT(after - before, 32 * 1024) << before << " KiB before, " << after << " KiB after";

    // The server carries on for everyone else.
    auto& b = NewPeer("Bob");
    Join(b, "steady");
    ASSERT_TRUE(RunUntil([&] { return a->RoomMemberCount() == 2; }));
}

TEST_F(RoomServerLimitsTest, ConnectionsThatNeverSayHelloCannotHoldEverySlot) {
    server.Stop();
    config.maxPeers = 64;
    // Long enough that only the cap per address can free the slots in time; the bound on all
    // unwelcomed connections together is lifted, so the two floods meet the cap per address alone.
    config.limits.helloTimeoutMs = 60000;
    config.limits.unwelcomedPercent = 100;
    ASSERT_TRUE(StartServer());
    // One flood completes its connections and stays silent; the other never even finishes the
    // handshake, which holds a slot just the same.
    RawRoomClient halfOpen(server.Port(), 200, "127.0.0.3");
    auto refused = [&](const char* address) {
        return log->ContainsSubstring(std::string("connection(s) from ") + address +
                                      " (more than 16 from one address before hello)");
    };
    ASSERT_TRUE(RunUntil([&] { return refused("127.0.0.3"); }));
    RawRoomClient silent(server.Port(), 200, "127.0.0.2");
    ASSERT_TRUE(silent.PumpUntil([&] { return refused("127.0.0.2"); }, Wait(10)));
    silent.Pump(0.2);
    auto& honest = NewPeer("Honest");
    EXPECT_TRUE(honest->IsConnected());
    // The silent ones hold no more than their address may (some may still be in their handshake),
    // and the honest client holds its own.
    EXPECT_LE(server.Server()->Stats().connections, static_cast<std::size_t>(config.limits.unwelcomedPerAddress) + 1);
}

TEST_F(RoomServerLimitsTest, HonestClientsGetInWhileTwoHundredAddressesHoldUnwelcomedConnections) {
    server.Stop();
    config.maxPeers = 400;
    // No connection is freed by its hello deadline during the test: only the whole bound helps.
    config.limits.helloTimeoutMs = 60000;
    ASSERT_TRUE(StartServer());
    // Each address stays inside its own limit; together they hold twice the table.
    RawCrowd flood(server.Port(), 200, 4, "127.0.0.");
    auto pumpFlood = [&] { flood.ServiceAndReconnect(); };
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2); std::chrono::steady_clock::now() < end;)
        pumpFlood();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        RealtimePeer p;
        p.client = std::make_unique<platform::RealtimeClient>();
        p.client->AddListener(&p.rec);
        p->SetPlayerName("Honest");
        ASSERT_TRUE(p->Connect(platform::RealtimeRegion::Europe, "v1", false));
        EXPECT_TRUE(RunUntil(
            [&] {
                pumpFlood();
                return p->State() == platform::RealtimeState::Connected;
            },
            Wait(5)))
            << "the honest client heard " << p.rec.Heard() << "; "
            << server.Server()->Stats().evicted << " connections gave way so far";
    }
    auto stats = server.Server()->Stats();
    EXPECT_GT(stats.evicted, 0u);
    EXPECT_LE(stats.connections, 400u / 4 + 12);
    EXPECT_TRUE(log->ContainsSubstring("not yet admitted gave way to newer ones (the table is near full)"));
}

TEST_F(RoomServerLimitsTest, ThePeerTableHoldsAsManyConnectionsAsTheSettingSays) {
    server.Stop();
    config.maxPeers = 3;
    ASSERT_TRUE(StartServer());
    RawRoomClient raw(server.Port(), 4, nullptr, 0);
    for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(raw.Greet(i, "Member", Wait(5)));
    raw.Connect(3);
    EXPECT_FALSE(raw.WaitConnected(3, 1.0));
    EXPECT_EQ(server.Server()->Stats().connections, 3u);
}

TEST_F(RoomServerLimitsTest, EveryConnectionIsServedWhicheverSlotOfALargeTableItHolds) {
    server.Stop();
    // A quarter of the table may wait for its hello.
    config.maxPeers = 1200;
    ASSERT_TRUE(StartServer());
    // 300 connections at once, more than one service of the lobby reads, each address within its
    // own limit and all of them within the table's share of connections not admitted yet.
    RawCrowd crowd(server.Port(), 25, 12, "127.0.1.");
    ASSERT_TRUE(RunUntil(
        [&] {
            crowd.ServiceAndReconnect();
            return crowd.All([](RawRoomClient& c, std::size_t i) { return c[i].connected; });
        },
        Wait(10)));
    crowd.ForEach([](RawRoomClient& c, std::size_t i) { c.Send(i, RawRoomClient::Hello("Member")); });
    std::set<const RawRoomClient::Link*> welcomed;
    ASSERT_TRUE(RunUntil(
        [&] {
            crowd.ServiceAndReconnect();
            return crowd.All([&](RawRoomClient& c, std::size_t i) {
                RawRoomClient::Message m;
                if (c.Take(i, MessageCode::Welcome, m)) welcomed.insert(&c[i]);
                return welcomed.count(&c[i]) > 0;
            });
        },
        Wait(10)));
    EXPECT_EQ(server.Server()->Stats().connections, 300u);
    EXPECT_EQ(server.Server()->Stats().evicted, 0u);

    // The connection in the highest slot stays once every one below it has left.
    RawRoomClient* last = nullptr;
    std::size_t lastLink = 0;
    crowd.ForEach([&](RawRoomClient& c, std::size_t i) {
        if (!last || c[i].peer->outgoingPeerID > (*last)[lastLink].peer->outgoingPeerID) {
            last = &c;
            lastLink = i;
        }
    });
    ASSERT_GE((*last)[lastLink].peer->outgoingPeerID, 299);
    crowd.ForEach([&](RawRoomClient& c, std::size_t i) {
        if (&c != last || i != lastLink) enet_peer_disconnect(c[i].peer, 1);
    });
    ASSERT_TRUE(RunUntil(
        [&] {
            crowd.Pump(0.001);
            return server.Server()->Stats().connections == 1;
        },
        Wait(10)));
    last->Send(lastLink, RawRoomClient::CreateRoom("top"));
    RawRoomClient::Message joined;
    EXPECT_TRUE(last->WaitFor(lastLink, MessageCode::JoinedRoom, joined, Wait(5)));
    // And a newcomer, in the lowest slot, joins it.
    auto& late = NewPeer("Late");
    Join(late, "top");
    EXPECT_EQ(late->RoomMemberCount(), 2);
}

TEST_F(RoomServerLimitsTest, AWorkersPeerTableHoldsAsManyRoomMembersAsItsSettingSays) {
    server.Stop();
    config.workers = 1;
    config.maxRoomPeers = 2;
    ASSERT_TRUE(StartServer());
    auto& ann = NewPeer("Ann");
    auto& bob = NewPeer("Bob");
    auto& cid = NewPeer("Cid");
    Create(ann, "small");
    Join(bob, "small");
    // The lobby still has room for Cid; the worker holding the room has none.
    cid->DisconnectTimeoutMs(1000);
    ASSERT_TRUE(cid->JoinRoom("small"));
    ASSERT_TRUE(RunUntil([&] { return cid.rec.Saw("join failed"); }, 10.0));
    EXPECT_EQ(cid.rec.lastErrorCode, static_cast<int>(wire::ErrorCode::RoomUnreachable));
    EXPECT_TRUE(cid->IsConnected());
    EXPECT_EQ(ann->RoomMemberCount(), 2);
    // A slot freed on the worker is a place for the next member.
    bob->LeaveRoom();
    ASSERT_TRUE(RunUntil([&] { return ann->RoomMemberCount() == 1; }));
    ASSERT_TRUE(RunUntil([&] { return server.Server()->Stats().connections <= 3 + 1; }));
    Join(cid, "small");
    EXPECT_TRUE(RunUntil([&] { return ann->RoomMemberCount() == 2; }));
}

TEST_F(RoomServerLimitsTest, AConnectionThatSaysNoHelloInTimeIsClosed) {
    server.Stop();
    config.limits.helloTimeoutMs = 300;
    ASSERT_TRUE(StartServer());
    RawRoomClient silent(server.Port(), 2);
    ASSERT_TRUE(silent.WaitConnected(0, Wait(5)));
    ASSERT_TRUE(silent.Greet(1, "Prompt", Wait(5)));
    ASSERT_TRUE(silent.PumpUntil([&] { return silent[0].disconnected; }, Wait(5)));
    EXPECT_EQ(silent[0].disconnectData, static_cast<std::uint32_t>(wire::DisconnectReason::HelloDeadline));
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "Room server: closed #1 (no hello within 300 ms)"));
    silent.Pump(0.5);
    EXPECT_FALSE(silent[1].disconnected);
}

TEST_F(RoomServerLimitsTest, TheDisconnectTimeoutAClientAsksForIsHonouredWithinASecond) {
    auto& a = NewPeer("Ann");
    auto& c = NewPeer("Cid");
    Create(a, "timeout");
    Join(c, "timeout");
    c->DisconnectTimeoutMs(3000);
    RunFor(0.3);
    c->DropConnectionSilently();
    auto dropped = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunUntil([&] { return a.rec.Saw("member left Cid (timeout)"); }));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - dropped).count();
    EXPECT_GE(seconds, 2.9);
    // The server notices at its next ping after the timeout; a loaded or sanitized server thread
    // is late by more. The default timeout lies far beyond either bound.
    EXPECT_LE(seconds, 3.0 + Wait(1.0));
}

} // namespace
} // namespace zv::test
