#include <gtest/gtest.h>
#include <enet/enet.h>

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../platform/RealtimeClientTestSupport.h"
#include "RawRoomClient.h"
#include "engine/Settings.h"
#include "platform/realtime/RealtimeProtocol.h"

namespace zv::test {
namespace {

using platform::ValueTable;
using platform::WireReader;
namespace wire = platform::wire;
using wire::MessageCode;

class RoomServerWorkersTest : public RealtimeTest {
protected:
    double Wait(double seconds) const { return seconds * TimeMultiplier(); }
};

int PortOf(const std::string& address) { return std::stoi(address.substr(address.rfind(':') + 1)); }

TEST_F(RoomServerWorkersTest, RoomsSpreadOverTheWorkersAndTheLobbyAndRandomJoinsSpanThemAll) {
    auto& lou = NewPeer("Lou", "v1", true);
    std::vector<RealtimePeer*> hosts = {&NewPeer("Ann"), &NewPeer("Bob"), &NewPeer("Cid")};
    std::set<std::string> addresses;
    for (int i = 0; i < 3; ++i) {
        Create(*hosts[i], "r" + std::to_string(i + 1), Options(12, {{"mm", i + 1}}, {"mm"}));
        addresses.insert((*hosts[i])->RoomServerAddress());
    }
    // Each room on a worker of its own, none of them on the lobby's port.
    ASSERT_EQ(addresses.size(), 3u);
    for (auto& a : addresses) EXPECT_NE(PortOf(a), server.Port()) << a;
    ASSERT_TRUE(RunUntil([&] { return lou->LobbyRooms().size() == 3; }));

    // The only room that matches lives on the third worker; the joiner lands there, seen as one join.
    auto& joe = NewPeer("Joe");
    ASSERT_TRUE(joe->JoinRandomRoom({{"mm", 3}}));
    ASSERT_TRUE(RunUntil([&] { return joe->InRoom(); }));
    EXPECT_EQ(joe->RoomName(), "r3");
    EXPECT_EQ(joe->RoomServerAddress(), (*hosts[2])->RoomServerAddress());
    EXPECT_EQ(joe.rec.events, (std::vector<std::string>{"connected", "joined room", "props {mm=3}"}));
    ASSERT_TRUE(RunUntil([&] { return (*hosts[2])->RoomMemberCount() == 2; }));
    // The lobby hears of the third worker's member count.
    ASSERT_TRUE(RunUntil([&] {
        for (auto& l : lou->LobbyRooms())
            if (l.name == "r3") return l.memberCount == 2;
        return false;
    }));

    // A killed member is noticed by the worker that holds its room.
    joe->DisconnectTimeoutMs(1000);
    RunFor(0.3);
    joe->DropConnectionSilently();
    ASSERT_TRUE(RunUntil([&] { return hosts[2]->rec.Saw("member left Joe (timeout)"); }, 5.0));
    EXPECT_FALSE(hosts[1]->rec.Saw("member left Joe (timeout)"));
}

TEST_F(RoomServerWorkersTest, ATicketAdmitsOnlyTheConnectionItWasHandedToAndOnlyOnce) {
    RawRoomClient owner(server.Port());
    owner.followRooms = false;
    ASSERT_TRUE(owner.Greet(0, "Owner", Wait(5)));
    owner.Send(0, RawRoomClient::CreateRoom("ticketed"));
    RawRoomClient::Message handOver;
    ASSERT_TRUE(owner.WaitFor(0, MessageCode::RoomAddress, handOver, Wait(5)));
    WireReader r(handOver.bytes.data(), handOver.bytes.size());
    r.U8();
    auto address = wire::ReadRoomAddress(r);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(address.host, "127.0.0.1");

    auto enter = wire::Begin(MessageCode::EnterRoom);
    wire::WriteTicket(enter, address.ticket);
    auto refusedFrom = [&](const char* bindAddress) {
        RawRoomClient thief(address.port, 1, bindAddress);
        if (!thief.WaitConnected(0, Wait(5))) return false;
        thief.Send(0, enter);
        RawRoomClient::Message m;
        if (!thief.WaitFor(0, MessageCode::Refused, m, Wait(5))) return false;
        WireReader why(m.bytes.data(), m.bytes.size());
        why.U8();
        return why.I32() == static_cast<int>(wire::ErrorCode::RoomUnreachable) && why.String() == "Unknown room ticket." &&
               thief.PumpUntil([&] { return thief[0].disconnected; }, Wait(5));
    };
    // Another address cannot use it, even while it is still good.
    EXPECT_TRUE(refusedFrom("127.0.0.2"));
    EXPECT_TRUE(log->ContainsSubstring("(unknown room ticket)"));
    owner.FollowRoom(0, handOver);
    RawRoomClient::Message m;
    ASSERT_TRUE(owner.WaitFor(0, MessageCode::JoinedRoom, m, Wait(5)));
    // Used once, it is gone, whoever presents it next.
    EXPECT_TRUE(refusedFrom("127.0.0.1"));
    EXPECT_EQ(server.Server()->Stats().rooms, 1u);
}

TEST_F(RoomServerWorkersTest, AHandOverNobodyFollowsFreesTheRoomNameInTime) {
    server.Stop();
    config.limits.helloTimeoutMs = 200;
    ASSERT_TRUE(StartServer());
    RawRoomClient gone(server.Port());
    gone.followRooms = false;
    ASSERT_TRUE(gone.Greet(0, "Gone", Wait(5)));
    gone.Send(0, RawRoomClient::CreateRoom("held"));
    RawRoomClient::Message m;
    ASSERT_TRUE(gone.WaitFor(0, MessageCode::RoomAddress, m, Wait(5)));
    // The name is held for the creator on its way...
    auto& ann = NewPeer("Ann");
    ASSERT_TRUE(ann->CreateRoom("held", Options()));
    ASSERT_TRUE(RunUntil([&] { return ann.rec.Saw("create failed"); }));
    EXPECT_EQ(ann.rec.lastErrorCode, static_cast<int>(wire::ErrorCode::NameTaken));
    // ...and freed once its ticket has lapsed unused.
    ASSERT_TRUE(RunUntil([&] {
        if (ann->InRoom()) return true;
        if (!ann->RequestPending()) ann->CreateRoom("held", Options());
        return false;
    }));
    EXPECT_EQ(ann->RoomName(), "held");
}

TEST_F(RoomServerWorkersTest, ANameTakenInsideARoomIsTheNameTheNextRoomSees) {
    auto& ann = NewPeer("Ann");
    auto& bob = NewPeer("Bob");
    Create(ann, "first");
    ann->SetPlayerName("Anna");
    Create(bob, "second");
    RunFor(0.2);
    ASSERT_TRUE(ann->LeaveRoom());
    ASSERT_TRUE(RunUntil([&] { return !ann->InRoom(); }));
    Join(ann, "second");
    ASSERT_TRUE(RunUntil([&] { return bob.rec.Saw("member joined Anna"); }));
}

// A lobby of the test's own: it answers every create with the given room address.
class HandOverLobby {
public:
    HandOverLobby() {
        enet_initialize();
        ENetAddress a{};
        enet_address_set_host_ip(&a, "127.0.0.1");
        host_ = enet_host_create(&a, 4, wire::ChannelCount, 0, 0);
        host_->checksum = enet_crc32;
        ENetAddress bound{};
        enet_socket_get_address(host_->socket, &bound);
        port = bound.port;
    }
    ~HandOverLobby() { enet_host_destroy(host_); }
    void Pump(const std::vector<std::vector<std::uint8_t>>& answers) {
        ENetEvent ev;
        while (enet_host_service(host_, &ev, 0) > 0) {
            if (ev.type != ENET_EVENT_TYPE_RECEIVE) continue;
            auto code = static_cast<MessageCode>(ev.packet->data[0]);
            enet_packet_destroy(ev.packet);
            std::vector<std::vector<std::uint8_t>> replies;
            if (code == MessageCode::Hello) {
                auto w = wire::Begin(MessageCode::Welcome);
                w.F64(1.0);
                replies.push_back(w.Take());
                // Room traffic has no business on the lobby's connection.
                auto stray = wire::Begin(MessageCode::MemberLeft);
                stray.I32(1);
                stray.Bool(false);
                replies.push_back(stray.Take());
            }
            if (code == MessageCode::CreateRoom) replies = answers;
            for (auto& b : replies) enet_peer_send(ev.peer, 0, enet_packet_create(b.data(), b.size(), ENET_PACKET_FLAG_RELIABLE));
            enet_host_flush(host_);
        }
    }
    int port = 0;

private:
    ENetHost* host_ = nullptr;
};

std::vector<std::uint8_t> HandOver(std::int32_t port) {
    auto w = wire::Begin(MessageCode::RoomAddress);
    wire::Write(w, wire::RoomAddress{"", port, 42});
    return w.Take();
}

TEST_F(RoomServerWorkersTest, AClientWhoseRoomCannotBeReachedHearsItsCreateFail) {
    HandOverLobby lobby;
    // A port nobody listens on: the one of a room server that was stopped.
    int deadPort = server.Port();
    server.Stop();
    engine::Settings::Set("roomserver-address", "127.0.0.1:" + std::to_string(lobby.port));
    RealtimePeer p;
    p.client = std::make_unique<platform::RealtimeClient>();
    p->AddListener(&p.rec);
    p->DisconnectTimeoutMs(1000);
    p->Connect(platform::RealtimeRegion::Europe, "v1", false);
    ASSERT_TRUE(RunUntil([&] {
        lobby.Pump({});
        return p->IsConnected();
    }));
    ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("(room message on the lobby connection)"); }));
    ASSERT_TRUE(p->CreateRoom("far", Options()));
    // A hand-over to port 0 is no address: it is dropped, and the good one after it is followed.
    ASSERT_TRUE(RunUntil([&] {
        lobby.Pump({HandOver(0), HandOver(deadPort)});
        return p.rec.Saw("create failed");
    }));
    EXPECT_TRUE(log->ContainsSubstring("RealtimeClient: dropped malformed message from the room server (bad room port)"));
    EXPECT_EQ(p.rec.lastErrorCode, static_cast<int>(wire::ErrorCode::RoomUnreachable));
    EXPECT_EQ(p.rec.lastErrorMessage, "The room's server cannot be reached.");
    EXPECT_FALSE(p->RequestPending());
    // Still in the lobby, free to try again.
    EXPECT_TRUE(p->IsConnected());
    EXPECT_TRUE(p->CreateRoom("again", Options()));
}

// The server's threads by name: thread id and name, read from this process's task list.
std::vector<std::pair<pid_t, std::string>> ThreadsNamed(const std::string& prefix) {
    std::vector<std::pair<pid_t, std::string>> out;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind(prefix, 0) == 0) out.emplace_back(std::stoi(task.path().filename().string()), name);
    }
    return out;
}

std::vector<int> CoresOf(pid_t thread) {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (sched_getaffinity(thread, sizeof set, &set) != 0) return cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) cores.push_back(c);
    return cores;
}

int NiceOf(pid_t thread) {
    errno = 0;
    int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    EXPECT_EQ(errno, 0);
    return nice;
}

// Starts a two-worker server from a thread that may run on `cores`, as taskset would start the
// program, and reads where its workers run and how its lobby thread yields.
struct PlacedServer {
    std::vector<std::vector<int>> workerCores;
    int lobbyNice = 0;
    int workerNice = 0;
};

PlacedServer StartOn(const std::vector<int>& cores) {
    PlacedServer placed;
    std::thread starter([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int c : cores) CPU_SET(c, &set);
        ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
        roomserver::RoomServerConfig config;
        config.port = 0;
        config.workers = 2;
        roomserver::RoomServer server;
        ASSERT_TRUE(server.Start(config));
        server.RunInBackground();
        // The lobby's thread lowers itself on its first tick, within its first second.
        for (int i = 0; i < 300 && ThreadsNamed("room lobby").empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto workers = ThreadsNamed("room worker ");
        auto lobby = ThreadsNamed("room lobby");
        ASSERT_EQ(workers.size(), 2u);
        ASSERT_EQ(lobby.size(), 1u);
        for (auto& w : workers) placed.workerCores.push_back(CoresOf(w.first));
        placed.lobbyNice = NiceOf(lobby[0].first);
        placed.workerNice = NiceOf(workers[0].first);
        server.Stop();
    });
    starter.join();
    return placed;
}

TEST(RoomServerWorkerPlacementTest, WorkersStartedOnOneCoreEachRunThereAndOnASharedMachineTheSchedulerPlacesThem) {
    auto allowed = CoresOf(0);
    if (allowed.size() < 2) GTEST_SKIP() << "one core: nothing to place";
    // Started on exactly as many cores as workers: one worker a core, the lobby yielding to both.
    PlacedServer given = StartOn({allowed[0], allowed[1]});
    ASSERT_EQ(given.workerCores.size(), 2u);
    std::set<std::vector<int>> distinct(given.workerCores.begin(), given.workerCores.end());
    EXPECT_EQ(distinct, (std::set<std::vector<int>>{{allowed[0]}, {allowed[1]}}));
    EXPECT_GT(given.lobbyNice, given.workerNice);

    // On more cores than workers, as on a machine running other servers and tests too, binding
    // each server's workers to the first cores would pile them up: nothing is bound or lowered.
    if (allowed.size() < 3) return;
    PlacedServer shared = StartOn(allowed);
    for (auto& cores : shared.workerCores) EXPECT_EQ(cores, allowed);
    EXPECT_EQ(shared.lobbyNice, shared.workerNice);
}

} // namespace
} // namespace zv::test
