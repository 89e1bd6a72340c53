// The menu's presence room under load: N raw members (default 1,000) join "all_chat_room" on one
// zelvantor-roomserver through the lobby and its hand-over to the room's worker, as the game's
// client does. Measured: the time until all are in, the delivery latency of a chat signal from one
// member to all others (p50, p99), the server's resident memory over the run, and the frame time of
// a game client (the menu's chat with a user list shown) while members leave and come back at a
// given rate.
//
//   ChatPresenceBench [--members N] [--threads T] [--signals S] [--churn-rate R] [--churn-seconds C]
//
// Latency is the receipt time minus the send time the sender wrote into the signal's text, both on
// the machine's one monotonic clock.

#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "chat/BanManagerController.h"
#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "content/CommCenterContent.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "netmatch/GameNetwork.h"
#include "platform/realtime/RealtimeProtocol.h"
#include "platform/realtime/RealtimeValue.h"
#include "profile/PropertiesManager.h"
#include "RawMember.h"
#include "support/FreshEngineSetUp.h"
#include "support/RoomServerFixture.h"

namespace {

// The raw members' clock, wire names and steps.
using namespace zv::bench;

// The two rates work together: churnRate counts members a second for churnSeconds, so the defaults
// of 50 and 10 ask for about 500 leave-and-return cycles out of 1,000 members.
struct Options {
    int members = 1000;
    int threads = 4;
    int signals = 20;
    double churnRate = 50;
    double churnSeconds = 10;
};

// One member holds two connections at once, the lobby's in peer and the room's in roomPeer, and
// the lobby one stays open after the hand-over. Both carry this struct's address in their ENet
// data pointer, so the vector that holds the members must not grow or move once connecting has
// begun.
struct Member {
    int index = 0;
    ENetPeer* peer = nullptr;
    ENetPeer* roomPeer = nullptr;
    std::uint64_t ticket = 0;
    bool inRoom = false;
    // Asked to leave and come back, as a player going to a match and returning would.
    bool rejoin = false;
};

// A thread's share of the members on one ENet host.
struct Worker {
    // The atomics behind these pointers live in main and are shared by all workers, so they must
    // outlast the threads. The ENet host and the connection state of the members are touched by
    // the worker's own thread while it runs; main talks to it through signalAt, toCycle and
    // latencies.
    const Options* options = nullptr;
    ENetHost* host = nullptr;
    ENetAddress server{};
    std::vector<Member> members;
    std::size_t nextConnect = 0;
    // Counts connects that have not reached JoinedRoom yet. Connect raises it and JoinedRoom
    // lowers it, for first joins and for returning members alike.
    int inFlight = 0;
    static constexpr int kConnectsInFlight = 8;
    std::atomic<int>* joined = nullptr;
    std::atomic<bool>* stop = nullptr;
    std::atomic<int>* failures = nullptr;
    // Guards latencies and toCycle, which main and the worker both change.
    std::mutex mutex;
    std::vector<std::int64_t> latencies;
    // Requests from the main thread: a signal to send from member 0, members to cycle.
    std::atomic<std::int64_t> signalAt{0};
    // Holds positions in this worker's members vector, not the Member::index values used for the
    // names.
    std::vector<int> toCycle;
    std::thread thread;

    // Starts at the lobby; the room connection follows once RoomAddress arrives. ENet returns null
    // when the host has no free peer slot, which is counted as a failure and leaves inFlight as it
    // was.
    void Connect(Member& m) {
        m.peer = enet_host_connect(host, &server, wire::ChannelCount, 0);
        if (!m.peer) {
            failures->fetch_add(1);
            return;
        }
        m.peer->data = &m;
        ++inFlight;
    }
    // Keeps at most eight joins under way for this worker. It is called once at the start and
    // again at each JoinedRoom, so every finished join lets the next member begin until
    // nextConnect reaches the end.
    void ConnectMore() {
        while (inFlight < kConnectsInFlight && nextConnect < members.size()) Connect(members[nextConnect++]);
    }
    // Both connections report here with the same Member, so the peer tells them apart: the room's
    // gets the ticket from the lobby, the lobby's gets the greeting that Welcome answers.
    void OnConnected(Member& m, ENetPeer* peer) {
        if (peer == m.roomPeer) return SendReliable(peer, EnterRoom(m.ticket));
        SendReliable(m.peer, Hello("2018090301", "member" + std::to_string(m.index)));
    }
    // Carries a member through its join: Welcome is answered with the request for the room,
    // RoomAddress opens the second connection, and JoinedRoom completes it. Both connections'
    // messages come through here.
    void OnReceive(Member& m, const std::uint8_t* data, std::size_t size) {
        // Taken before the message is decoded, so neither decoding nor waiting for the mutex
        // counts as delivery time.
        const std::int64_t at = NowNs();
        WireReader r(data, size);
        switch (static_cast<MessageCode>(r.U8())) {
        case MessageCode::Welcome:
            return SendReliable(m.peer, JoinOrCreate("all_chat_room", wire::RoomOptions{}));
        case MessageCode::RoomAddress: {
            auto address = wire::ReadRoomAddress(r);
            // The ticket and address are used only if the whole message could be read; a short one
            // leaves the member without a room connection.
            if (!r.Ok()) return;
            m.ticket = address.ticket;
            m.roomPeer = ConnectToRoom(host, server, address, &m);
            return;
        }
        case MessageCode::JoinedRoom:
            --inFlight;
            ConnectMore();
            m.inRoom = true;
            joined->fetch_add(1);
            return;
        case MessageCode::RpcEvent: {
            // The fields must be read in wire order: these two values are not needed, but skipping
            // the reads would leave the reader in the wrong place for the arguments.
            r.I32();
            r.String();
            auto args = r.Values();
            const std::string* text = r.Ok() && args.size() == 1 ? args[0].AsStringPtr() : nullptr;
            if (!text) return;
            std::lock_guard lock(mutex);
            latencies.push_back(at - std::atoll(text->c_str()));
            return;
        }
        case MessageCode::Refused:
        case MessageCode::JoinFailed:
        case MessageCode::CreateFailed: failures->fetch_add(1); return;
        default: return;
        }
    }
    // ENet's immediate disconnect frees the peer slot at once and raises no disconnect event on
    // this side, so the pointers and the joined count have to be put right here. A second call
    // does nothing, as the pointers are null and inRoom is false by then.
    void Drop(Member& m) {
        if (m.roomPeer) enet_peer_disconnect_now(m.roomPeer, 0);
        if (m.peer) enet_peer_disconnect_now(m.peer, 0);
        m.roomPeer = m.peer = nullptr;
        if (m.inRoom) joined->fetch_sub(1);
        m.inRoom = false;
    }
    void Run() {
        ConnectMore();
        while (!stop->load()) {
            // The exchange takes the request and clears it in one step, so each request is sent at
            // most once. Its value only says that a signal is due; the time sent is read again
            // below, which keeps the worker's own delay in noticing the request out of the
            // latency.
            if (std::int64_t due = signalAt.exchange(0); due != 0 && !members.empty() && members[0].roomPeer) {
                auto w = wire::Begin(MessageCode::Rpc);
                w.I32(0);
                w.String("SendAllChatMessage");
                w.Values({RealtimeValue(std::to_string(NowNs()))});
                w.I32(0);
                SendReliable(members[0].roomPeer, w);
            }
            // Swapped out under the lock and worked through after it, so main never waits for the
            // disconnects and connects.
            std::vector<int> cycle;
            {
                std::lock_guard lock(mutex);
                cycle.swap(toCycle);
            }
            for (int i : cycle) {
                Member& m = members[static_cast<std::size_t>(i)];
                Drop(m);
                Connect(m);
            }
            // Sends what the steps above queued straight away, so that a signal does not wait for
            // the next service call.
            enet_host_flush(host);
            ServiceEvents(host, 1, [&](ENetEvent& event) {
                auto* m = static_cast<Member*>(event.peer->data);
                if (event.type == ENET_EVENT_TYPE_CONNECT && m) OnConnected(*m, event.peer);
                else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    // The packet belongs to the receiver under ENet's rules and is destroyed even
                    // when no member is attached to the peer.
                    if (m) OnReceive(*m, event.packet->data, event.packet->dataLength);
                    enet_packet_destroy(event.packet);
                }
            });
        }
        for (Member& m : members) Drop(m);
        enet_host_flush(host);
    }
};

// Takes nanoseconds and returns milliseconds. It sorts its own copy and rounds the position down:
// with 100 values, q = 0.99 gives 0.99 * 99 = 98.01, so the value at index 98.
double Quantile(std::vector<std::int64_t> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return static_cast<double>(v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))]) / 1e6;
}

// Reads names and values in pairs and returns false at an unknown name. Counts go through atof and
// lose their fraction; threads is kept at 1 or more because main divides by it.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        double v = std::atof(argv[i + 1]);
        if (a == "--members") o.members = static_cast<int>(v);
        else if (a == "--threads") o.threads = std::max(1, static_cast<int>(v));
        else if (a == "--signals") o.signals = static_cast<int>(v);
        else if (a == "--churn-rate") o.churnRate = v;
        else if (a == "--churn-seconds") o.churnSeconds = v;
        else return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: ChatPresenceBench [--members N] [--threads T] [--signals S] [--churn-rate R] "
                             "[--churn-seconds C]\n");
        return 2;
    }
    if (enet_initialize() != 0) return 1;
    zv::test::RoomServerFixture server;
    // Two connections a member, lobby and room, plus 64 to spare: 1,000 members give 2,064.
    if (!server.StartChild({"--max-peers", std::to_string(o.members * 2 + 64)}, true)) {
        std::fprintf(stderr, "the room server did not start\n");
        return 1;
    }
    const long rssStart = server.ChildResidentKb();

    std::atomic<int> joined{0}, failures{0};
    std::atomic<bool> stop{false};
    std::vector<std::unique_ptr<Worker>> workers;
    for (int t = 0; t < o.threads; ++t) {
        auto w = std::make_unique<Worker>();
        w->options = &o;
        w->joined = &joined;
        w->stop = &stop;
        w->failures = &failures;
        enet_address_set_host(&w->server, "127.0.0.1");
        w->server.port = static_cast<enet_uint16>(server.Port());
        // Spreads the remainder over the first workers: 10 members on 4 threads give 3, 3, 2 and
        // 2.
        const int share = o.members / o.threads + (t < o.members % o.threads ? 1 : 0);
        w->host = CreateMemberHost(t, static_cast<std::size_t>(share * 2 + 8));
        if (!w->host) return 1;
        // Numbers are unique across workers as long as a share stays under 100,000: place 5 of the
        // third worker becomes 200005.
        for (int i = 0; i < share; ++i) w->members.push_back({static_cast<int>(workers.size()) * 100000 + i});
        workers.push_back(std::move(w));
    }
    const auto joinStart = Clock::now();
    // Started only after the last worker is in the vector, since each thread keeps a reference to
    // its element there.
    for (auto& w : workers) w->thread = std::thread([&w] { w->Run(); });
    // Ends when all are in, after 60 s, or at the first failure; the run then goes on and prints
    // how many made it.
    while (joined.load() < o.members && Clock::now() - joinStart < std::chrono::seconds(60) && failures.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const double joinSeconds = std::chrono::duration<double>(Clock::now() - joinStart).count();
    const long rssJoined = server.ChildResidentKb();
    std::printf("members joined: %d of %d in %.2f s (failures %d); server memory %ld KB at start, %ld KB joined\n",
                joined.load(), o.members, joinSeconds, failures.load(), rssStart, rssJoined);

    // One member rings all others, a signal at a time.
    for (int s = 0; s < o.signals; ++s) {
        workers[0]->signalAt = NowNs();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // Gives the last signal's deliveries time to arrive before they are gathered.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<std::int64_t> all;
    for (auto& w : workers) {
        // The workers are still running and may add a latency at this moment.
        std::lock_guard lock(w->mutex);
        all.insert(all.end(), w->latencies.begin(), w->latencies.end());
        w->latencies.clear();
    }
    std::printf("signal to all others: %zu deliveries of %d expected, p50 %.3f ms, p99 %.3f ms\n", all.size(),
                o.signals * (o.members - 1), Quantile(all, 0.5), Quantile(all, 0.99));

    // The game's client in the same room, its chat showing a list with every member, while members
    // leave and come back.
    std::unique_ptr<zv::engine::Engine> engine;
    std::unique_ptr<zv::engine::LogCapture> log;
    zv::test::StartFreshEngine(engine, log);
    zv::engine::Log::SetConsoleLevel(3);
    zv::engine::Settings::Set("roomserver-address", server.Address());
    zv::PropertiesManager::PlayerName("Rex");
    auto& manager = engine->CreateObject("Manager");
    manager.AddComponent<zv::BanManagerController>().IsGame = true;
    auto& chat = manager.AddComponent<zv::ChatManager>();
    zv::content::BuildCommCenter();
    auto& panel = *zv::ChatPanelController::Instatce();
    zv::UserList& list = *panel.GetActualChatPanel()->ListOf(zv::ListType::FriendList);
    list.GetGameObject().SetActive(true);
    panel.ActualListType = zv::ListType::FriendList;
    std::string members;
    // These are names of the first worker, whose numbers start at 0; with the defaults it holds
    // 250 members, so all 200 names exist.
    for (int i = 0; i < 200; ++i) members += "member" + std::to_string(i) + zv::UserList::separate;
    list.PasteUsers(members, false);
    engine->RunFrames(1, 0.0f);
    chat.Setup();
    const bool gameIn = engine->RunUntil(
        [] {
            // The client may not exist in the first frames, hence the null check.
            auto* c = zv::GameNetwork::ClientIfMade();
            return c && c->InRoom() && c->RoomMemberCount() > 1;
        },
        30.0, 1.0f / 60.0f);
    std::printf("game client in the room: %s, %d members seen\n", gameIn ? "yes" : "no",
                zv::GameNetwork::Client().RoomMemberCount());

    std::vector<double> frameMs;
    std::vector<long> rssTimeline;
    const auto churnStart = Clock::now();
    double churned = 0;
    int nextMember = 0;
    auto lastRss = Clock::now();
    while (Clock::now() - churnStart < std::chrono::duration<double>(o.churnSeconds)) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - churnStart).count();
        // Catches up with the elapsed time, so a slow frame does not lower the rate: at 50 a
        // second, 0.1 s calls for five members in total.
        while (churned < elapsed * o.churnRate) {
            Worker& w = *workers[static_cast<std::size_t>(nextMember % o.threads)];
            const int inWorker = nextMember / o.threads;
            // Place 0 is passed over in each worker, which keeps the signal's sender in the room.
            // With 4 threads, number 9 is place 2 of the second worker.
            if (inWorker > 0 && inWorker < static_cast<int>(w.members.size())) {
                std::lock_guard lock(w.mutex);
                w.toCycle.push_back(inWorker);
            }
            ++nextMember;
            churned += 1;
        }
        // Only the engine's frame is timed; queueing the churn, reading the memory and the sleep
        // fall outside.
        const auto before = Clock::now();
        engine->RunFrames(1, 1.0f / 60.0f);
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        if (Clock::now() - lastRss > std::chrono::seconds(1)) {
            rssTimeline.push_back(server.ChildResidentKb());
            lastRss = Clock::now();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(16000));
    }
    std::sort(frameMs.begin(), frameMs.end());
    // Relies on the sort above and uses the same rounding as Quantile, so q(1.0) is the longest
    // frame. With no frames it gives 0.
    auto q = [&](double f) { return frameMs.empty() ? 0.0 : frameMs[static_cast<std::size_t>(f * (frameMs.size() - 1))]; };
    double sum = 0;
    for (double f : frameMs) sum += f;
    std::printf("game client frames during churn at %.0f a second: %zu frames, mean %.3f ms, p50 %.3f ms, p99 %.3f ms, "
                "max %.3f ms\n",
                o.churnRate, frameMs.size(), frameMs.empty() ? 0 : sum / frameMs.size(), q(0.5), q(0.99), q(1.0));
    std::printf("server memory during churn (KB, one a second):");
    for (long kb : rssTimeline) std::printf(" %ld", kb);
    std::printf("\nserver memory at the end: %ld KB\n", server.ChildResidentKb());

    engine.reset();
    stop = true;
    // Every thread must have ended before the hosts are destroyed, as an ENet host may not be used
    // from two threads at once.
    for (auto& w : workers) w->thread.join();
    for (auto& w : workers) enet_host_destroy(w->host);
    server.Stop();
    enet_deinitialize();
    return joined.load() >= o.members - 1 ? 0 : 1;
}
