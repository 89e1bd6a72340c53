// Load generator for the room service: R rooms of 12 members, every member streaming its vehicle
// state and sending remote calls to the rest of its room, against one zelvantor-roomserver with W
// room workers bound to W cores. Members join through the lobby and follow its hand-over to their
// room's worker, as the game's client does. The same load then goes through a bare ENet forwarder
// (receive, send to the other members of the room, nothing else) in a child process bound to one
// core, which is the baseline one worker is compared with.
//
// Added latency is the receipt time minus the send time stamped into the payload by the sender,
// both read from the one monotonic clock all processes on the machine share; nothing is subtracted.
//
//   RoomServiceBench [--rooms R] [--seconds S] [--state-rate N] [--rpc-rate N] [--members N]
//                    [--threads N] [--warmup S] [--state-bytes N] [--spin 0|1] [--only server|bare]
//                    [--workers W]
//
// Below saturation both servers deliver the whole load, so the comparison that counts is the
// server's CPU time per relayed message against the bare forwarder's at the same load.

#include <enet/enet.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "RawMember.h"
#include "platform/realtime/RealtimeProtocol.h"
#include "platform/realtime/RealtimeValue.h"

namespace {

// The raw members' clock, wire names and steps.
using namespace zv::bench;

struct Options {
    int rooms = 100;
    double seconds = 10;
    double stateRate = 10;
    double rpcRate = 1;
    int members = 12;
    int threads = 0;  // 0: one per core left free by the server, at most 16
    double warmup = 2;
    int stateBytes = 40;
    // Clients that poll their sockets without sleeping, so their wake-up time adds no latency.
    bool spin = false;
    std::string only;
    int workers = 1;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help") return false;
        if (i + 1 >= argc) {
            std::fprintf(stderr, "missing value for %s\n", a.c_str());
            return false;
        }
        std::string v = argv[++i];
        char* end = nullptr;
        double d = std::strtod(v.c_str(), &end);
        bool number = end && *end == '\0' && !v.empty();
        if (a == "--only") {
            if (v != "server" && v != "bare") return false;
            o.only = v;
            continue;
        }
        if (!number || d < 0 || d > 1e6) {
            std::fprintf(stderr, "bad value for %s: %s\n", a.c_str(), v.c_str());
            return false;
        }
        if (a == "--rooms") o.rooms = static_cast<int>(d);
        else if (a == "--seconds") o.seconds = d;
        else if (a == "--state-rate") o.stateRate = d;
        else if (a == "--rpc-rate") o.rpcRate = d;
        else if (a == "--members") o.members = static_cast<int>(d);
        else if (a == "--threads") o.threads = static_cast<int>(d);
        else if (a == "--warmup") o.warmup = d;
        else if (a == "--state-bytes") o.stateBytes = static_cast<int>(d);
        else if (a == "--spin") o.spin = d != 0;
        else if (a == "--workers") o.workers = static_cast<int>(d);
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return false;
        }
    }
    if (o.rooms < 1 || o.members < 2 || o.seconds <= 0 || o.stateBytes < 8 || o.stateBytes > 1000 ||
        o.rooms * o.members > 4000 || o.workers < 1 || o.workers > 64) {
        std::fprintf(stderr, "rooms >= 1, 2 <= members, rooms*members <= 4000, seconds > 0, 8 <= state-bytes <= 1000, "
                             "1 <= workers <= 64\n");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The bare forwarder: its own process, started by re-running this program with --bare-forwarder.

volatile std::sig_atomic_t forwarderStop = 0;
void OnForwarderSignal(int) { forwarderStop = 1; }

// The room server's socket buffers, asked for the same way.
void SizeSocketBuffers(ENetHost* host, int bytes) {
    int fd = static_cast<int>(host->socket);
    if (setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof bytes) != 0)
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    if (setsockopt(fd, SOL_SOCKET, SO_SNDBUFFORCE, &bytes, sizeof bytes) != 0)
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

int RunBareForwarder(const char* portFile, int peers) {
    struct sigaction action {};
    action.sa_handler = OnForwarderSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    if (enet_initialize() != 0) return 1;
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = 0;
    // The same host settings as the room server, so only what it does with a message differs.
    ENetHost* host = enet_host_create(&address, static_cast<std::size_t>(peers), wire::ChannelCount, 0, 0);
    if (!host) return 1;
    host->checksum = enet_crc32;
    SizeSocketBuffers(host, 4 * 1024 * 1024);
    ENetAddress bound{};
    enet_socket_get_address(host->socket, &bound);
    {
        std::ofstream out(std::string(portFile) + ".tmp");
        out << bound.port << "\n";
    }
    std::rename((std::string(portFile) + ".tmp").c_str(), portFile);

    std::unordered_map<ENetPeer*, std::uint32_t> roomOf;
    std::unordered_map<std::uint32_t, std::vector<ENetPeer*>> rooms;
    while (!forwarderStop) {
        ENetEvent event;
        int result = enet_host_service(host, &event, 5);
        while (result > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                auto it = roomOf.find(event.peer);
                if (it == roomOf.end()) {
                    // The first message names the room; the answer tells the member it is in.
                    if (event.packet->dataLength == 4) {
                        std::uint32_t room = 0;
                        std::memcpy(&room, event.packet->data, 4);
                        roomOf[event.peer] = room;
                        rooms[room].push_back(event.peer);
                        std::uint8_t ack = static_cast<std::uint8_t>(MessageCode::JoinedRoom);
                        enet_peer_send(event.peer, wire::ReliableChannel,
                                       enet_packet_create(&ack, 1, ENET_PACKET_FLAG_RELIABLE));
                    }
                } else {
                    bool reliable = event.channelID == wire::ReliableChannel;
                    ENetPacket* packet = nullptr;
                    for (ENetPeer* m : rooms[it->second]) {
                        if (m == event.peer) continue;
                        if (!packet)
                            packet = enet_packet_create(event.packet->data, event.packet->dataLength,
                                                        reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
                        enet_peer_send(m, event.channelID, packet);
                    }
                    if (packet && packet->referenceCount == 0) enet_packet_destroy(packet);
                }
                enet_packet_destroy(event.packet);
            } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                auto it = roomOf.find(event.peer);
                if (it != roomOf.end()) {
                    auto& list = rooms[it->second];
                    list.erase(std::remove(list.begin(), list.end(), event.peer), list.end());
                    roomOf.erase(it);
                }
            }
            result = enet_host_check_events(host, &event);
        }
        enet_host_flush(host);
    }
    enet_host_destroy(host);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Child processes and /proc readings.

std::vector<int> AllowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> out;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return out;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) out.push_back(c);
    return out;
}

bool BindTo(pid_t pid, const std::vector<int>& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : cpus) CPU_SET(c, &set);
    return sched_setaffinity(pid, sizeof set, &set) == 0;
}

struct Child {
    pid_t pid = -1;
    int port = 0;
};

Child StartChild(std::vector<std::string> args, const std::string& portFile, const std::vector<int>& cores) {
    Child child;
    std::remove(portFile.c_str());
    pid_t pid = fork();
    if (pid < 0) return child;
    if (pid == 0) {
        if (!cores.empty()) BindTo(0, cores);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    child.pid = pid;
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        std::ifstream in(portFile);
        int port = 0;
        if (in >> port && port > 0) {
            child.port = port;
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            child.pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return child;
}

void StopChild(Child& child) {
    if (child.pid <= 0) return;
    kill(child.pid, SIGTERM);
    auto deadline = Clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (waitpid(child.pid, &status, WNOHANG) != child.pid) {
        if (Clock::now() > deadline) {
            kill(child.pid, SIGKILL);
            waitpid(child.pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    child.pid = -1;
}

long RssKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// User plus system CPU seconds the process used so far.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    unsigned long long utime = 0, stime = 0;
    // After the name: state is field 3, utime 14, stime 15.
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::strtoull(f.c_str(), nullptr, 10);
        if (i == 15) stime = std::strtoull(f.c_str(), nullptr, 10);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// ---------------------------------------------------------------------------------------------
// Clients: a few threads, each one ENet host carrying many members' connections.

enum Phase : int { Joining, Warmup, Measuring, Draining, Stopping };

constexpr int kBucketUs = 1;
constexpr int kBuckets = 200000;  // 200 ms in 1 µs steps; later arrivals land in the last one

struct Histogram {
    std::vector<std::uint64_t> counts = std::vector<std::uint64_t>(kBuckets + 1, 0);
    void Add(std::int64_t ns) {
        std::int64_t b = std::max<std::int64_t>(0, ns / (1000 * kBucketUs));
        counts[static_cast<std::size_t>(std::min<std::int64_t>(b, kBuckets))]++;
    }
    void Merge(const Histogram& o) {
        for (std::size_t i = 0; i < counts.size(); ++i) counts[i] += o.counts[i];
    }
    std::uint64_t Total() const {
        std::uint64_t t = 0;
        for (auto c : counts) t += c;
        return t;
    }
    // Upper edge of the bucket holding the q-th quantile, in microseconds.
    double QuantileUs(double q) const {
        std::uint64_t total = Total();
        if (total == 0) return 0;
        auto rank = static_cast<std::uint64_t>(q * static_cast<double>(total - 1)) + 1;
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            seen += counts[i];
            if (seen >= rank) return static_cast<double>((i + 1) * kBucketUs);
        }
        return static_cast<double>(kBuckets * kBucketUs);
    }
};

struct Client {
    ENetPeer* peer = nullptr;
    // The connection to the room's worker, once the lobby handed it over; the bare forwarder has none.
    ENetPeer* roomPeer = nullptr;
    std::uint64_t ticket = 0;
    std::uint32_t room = 0;
    int index = 0;
    std::int32_t number = 0;
    std::int32_t viewId = 0;
    bool ready = false;
    std::int64_t nextStateNs = 0;
    std::int64_t nextRpcNs = 0;
};

struct Shared {
    std::atomic<int> phase{Joining};
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
};

struct Worker {
    bool bare = false;
    const Options* options = nullptr;
    Shared* shared = nullptr;
    ENetHost* host = nullptr;
    ENetAddress server{};
    std::vector<Client> clients;
    // Players reach the server from addresses of their own; these clients share one per thread, so
    // they connect a few at a time, as the server admits that many from one address before hello.
    std::size_t nextConnect = 0;
    int inFlight = 0;
    static constexpr int kConnectsInFlight = 8;
    Histogram stateLatency, rpcLatency;
    std::uint64_t statesSent = 0, rpcsSent = 0, statesReceived = 0, rpcsReceived = 0;
    std::uint64_t malformed = 0;
    std::thread thread;

    void Send(Client& c, const WireWriter& w, bool reliable) {
        auto& b = w.Buffer();
        ENetPacket* packet = enet_packet_create(b.data(), b.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        ENetPeer* to = c.roomPeer && wire::IsRoomMessage(static_cast<MessageCode>(b[0])) ? c.roomPeer : c.peer;
        if (enet_peer_send(to, reliable ? wire::ReliableChannel : wire::StreamChannel, packet) != 0)
            enet_packet_destroy(packet);
    }

    void ConnectMore() {
        while (inFlight < kConnectsInFlight && nextConnect < clients.size()) {
            Client& c = clients[nextConnect++];
            c.peer = enet_host_connect(host, &server, wire::ChannelCount, 0);
            if (!c.peer) {
                std::fprintf(stderr, "cannot connect member %d\n", c.index);
                shared->failures.fetch_add(1);
                return;
            }
            c.peer->data = &c;
            ++inFlight;
        }
    }

    void Admitted() {
        --inFlight;
        ConnectMore();
    }

    void MarkReady(Client& c) {
        if (c.ready) return;
        c.ready = true;
        shared->ready.fetch_add(1);
    }

    void OnConnected(Client& c, ENetPeer* peer) {
        if (peer == c.roomPeer) return SendReliable(peer, EnterRoom(c.ticket));
        if (bare) {
            ENetPacket* packet = enet_packet_create(&c.room, 4, ENET_PACKET_FLAG_RELIABLE);
            enet_peer_send(c.peer, wire::ReliableChannel, packet);
            return;
        }
        Send(c, Hello("bench-1", "member" + std::to_string(c.index)), true);
    }

    static std::int64_t StampOf(const std::uint8_t* b, std::size_t n) {
        if (n < 8) return -1;
        std::int64_t v = 0;
        std::memcpy(&v, b, 8);
        return v;
    }

    void Arrived(std::int64_t stampNs, std::int64_t atNs, bool state) {
        if (stampNs < 0) {
            malformed++;
            return;
        }
        if (shared->phase.load(std::memory_order_relaxed) != Measuring) return;
        if (state) {
            statesReceived++;
            stateLatency.Add(atNs - stampNs);
        } else {
            rpcsReceived++;
            rpcLatency.Add(atNs - stampNs);
        }
    }

    void OnReceive(Client& c, const std::uint8_t* data, std::size_t size) {
        std::int64_t at = NowNs();
        WireReader r(data, size);
        auto code = static_cast<MessageCode>(r.U8());
        switch (code) {
        case MessageCode::Welcome: {
            wire::RoomOptions o;
            o.maxPlayers = options->members;
            Send(c, JoinOrCreate("bench-room-" + std::to_string(c.room), o), true);
            return;
        }
        case MessageCode::RoomAddress: {
            auto address = wire::ReadRoomAddress(r);
            if (!r.Ok()) break;
            // As the game's client does: the lobby connection idles from here on.
            enet_peer_ping_interval(c.peer, 2500);
            c.ticket = address.ticket;
            c.roomPeer = ConnectToRoom(host, server, address, &c);
            if (!c.roomPeer) {
                std::fprintf(stderr, "cannot connect member %d to its room\n", c.index);
                shared->failures.fetch_add(1);
                return;
            }
            return;
        }
        case MessageCode::JoinedRoom: {
            // A member holds its connect slot until it is in its room, so the lobby and the
            // workers each see no more than a few connections from one address before they are admitted.
            Admitted();
            if (bare) return MarkReady(c);
            r.String();
            c.number = r.I32();
            if (!r.Ok()) break;
            wire::InstantiationRecord rec;
            rec.viewId = c.number * wire::ViewIdsPerMember + 1;
            rec.templatePath = "BenchVehicle";
            c.viewId = rec.viewId;
            auto w = wire::Begin(MessageCode::Instantiate);
            wire::Write(w, rec);
            Send(c, w, true);
            return;
        }
        case MessageCode::Instantiated: {
            auto rec = wire::ReadInstantiation(r);
            if (r.Ok() && rec.viewId == c.viewId && c.viewId != 0) MarkReady(c);
            return;
        }
        case MessageCode::StateEvent:
        case MessageCode::State: {
            r.I32();
            if (code == MessageCode::StateEvent) r.I32();
            auto bytes = r.ByteArray();
            if (!r.Ok()) break;
            return Arrived(StampOf(bytes.data(), bytes.size()), at, true);
        }
        case MessageCode::RpcEvent:
        case MessageCode::Rpc: {
            r.I32();
            r.String();
            auto args = r.Values();
            if (!r.Ok() || args.empty() || !args[0].AsBytes()) break;
            return Arrived(StampOf(args[0].AsBytes()->data(), args[0].AsBytes()->size()), at, false);
        }
        case MessageCode::Refused:
        case MessageCode::JoinFailed:
        case MessageCode::CreateFailed:
            shared->failures.fetch_add(1);
            std::fprintf(stderr, "member %d: join refused (code %d)\n", c.index, static_cast<int>(code));
            return;
        default: return;
        }
        malformed++;
    }

    void SendState(Client& c, bool counted) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(options->stateBytes), 0x5a);
        std::int64_t stamp = NowNs();
        std::memcpy(bytes.data(), &stamp, 8);
        auto w = wire::Begin(MessageCode::State);
        w.I32(c.viewId);
        w.ByteArray(bytes);
        Send(c, w, false);
        if (counted) statesSent++;
    }

    void SendRpc(Client& c, bool counted) {
        std::vector<std::uint8_t> bytes(8);
        std::int64_t stamp = NowNs();
        std::memcpy(bytes.data(), &stamp, 8);
        auto w = wire::Begin(MessageCode::Rpc);
        w.I32(c.viewId);
        w.String("BenchHit");
        w.Values({RealtimeValue(bytes), RealtimeValue(std::int32_t{25})});
        w.I32(0);
        Send(c, w, true);
        if (counted) rpcsSent++;
    }

    static void Schedule(std::int64_t& next, std::int64_t now, std::int64_t period) {
        next += period;
        // A member that fell behind picks up from now rather than sending a burst.
        if (next < now) next = now + period;
    }

    void Run() {
        const std::int64_t statePeriod =
            options->stateRate > 0 ? static_cast<std::int64_t>(1e9 / options->stateRate) : 0;
        const std::int64_t rpcPeriod = options->rpcRate > 0 ? static_cast<std::int64_t>(1e9 / options->rpcRate) : 0;
        bool started = false;
        ConnectMore();
        for (;;) {
            int phase = shared->phase.load(std::memory_order_relaxed);
            if (phase == Stopping) break;
            std::int64_t now = NowNs();
            if ((phase == Warmup || phase == Measuring) && !started) {
                // Each member starts at its own offset within the period so the load is even.
                started = true;
                for (auto& c : clients) {
                    std::uint64_t h = static_cast<std::uint64_t>(c.index) * 2654435761u;
                    if (statePeriod) c.nextStateNs = now + static_cast<std::int64_t>(h % static_cast<std::uint64_t>(statePeriod));
                    if (rpcPeriod) c.nextRpcNs = now + static_cast<std::int64_t>((h >> 7) % static_cast<std::uint64_t>(rpcPeriod));
                }
            }
            bool sent = false;
            if (phase == Warmup || phase == Measuring) {
                bool counted = phase == Measuring;
                for (auto& c : clients) {
                    if (!c.ready) continue;
                    if (statePeriod && now >= c.nextStateNs) {
                        SendState(c, counted);
                        Schedule(c.nextStateNs, now, statePeriod);
                        sent = true;
                    }
                    if (rpcPeriod && now >= c.nextRpcNs) {
                        SendRpc(c, counted);
                        Schedule(c.nextRpcNs, now, rpcPeriod);
                        sent = true;
                    }
                }
            }
            if (sent) enet_host_flush(host);
            ENetEvent event;
            int result = enet_host_service(host, &event, options->spin ? 0 : 1);
            while (result > 0) {
                auto* c = static_cast<Client*>(event.peer->data);
                if (event.type == ENET_EVENT_TYPE_CONNECT && c) OnConnected(*c, event.peer);
                else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    if (c) OnReceive(*c, event.packet->data, event.packet->dataLength);
                    enet_packet_destroy(event.packet);
                } else if (event.type == ENET_EVENT_TYPE_DISCONNECT && c) {
                    shared->failures.fetch_add(1);
                    std::fprintf(stderr, "member %d: disconnected from %s (data %u)\n", c->index,
                                 event.peer == c->peer ? "the lobby" : "its room", event.data);
                    if (event.peer == c->peer) c->peer = nullptr;
                    else c->roomPeer = nullptr;
                    c->ready = false;
                }
                result = enet_host_check_events(host, &event);
            }
        }
        for (auto& c : clients) {
            if (c.roomPeer) enet_peer_disconnect_now(c.roomPeer, 1);
            if (c.peer) enet_peer_disconnect_now(c.peer, 1);
        }
        enet_host_flush(host);
    }
};

struct RunResult {
    bool ok = false;
    double seconds = 0;
    std::uint64_t statesSent = 0, rpcsSent = 0, statesReceived = 0, rpcsReceived = 0, malformed = 0;
    Histogram all, state, rpc;
    long rssJoined = 0, rssStart = 0, rssEnd = 0;
    std::vector<long> rssTimeline;  // one reading a second from the end of joining
    double cpuCores = 0;

    double Rate() const { return static_cast<double>(statesReceived + rpcsReceived) / seconds; }
    // The server process's CPU time per message it relayed: below saturation both servers deliver
    // the whole load, so this is where their costs differ.
    double CpuUsPerMessage() const { return Rate() > 0 ? cpuCores * 1e6 / Rate() : 0; }
};

RunResult RunLoad(const Options& o, bool bare, const Child& server, const std::vector<int>& clientCpus) {
    RunResult result;
    int total = o.rooms * o.members;
    int threads = o.threads > 0 ? o.threads : std::clamp(static_cast<int>(clientCpus.size()), 1, 16);
    threads = std::min(threads, total);
    Shared shared;
    std::vector<std::unique_ptr<Worker>> workers;
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = static_cast<enet_uint16>(server.port);
    for (int t = 0; t < threads; ++t) {
        auto w = std::make_unique<Worker>();
        w->bare = bare;
        w->options = &o;
        w->shared = &shared;
        int count = total / threads + (t < total % threads ? 1 : 0);
        // A lobby and a room connection for every member.
        w->host = CreateMemberHost(t, static_cast<std::size_t>(2 * count));
        if (!w->host) {
            std::fprintf(stderr, "cannot create a client host\n");
            return result;
        }
        w->server = address;
        // The clients' side must not be where messages get lost.
        enet_socket_set_option(w->host->socket, ENET_SOCKOPT_RCVBUF, 4 * 1024 * 1024);
        enet_socket_set_option(w->host->socket, ENET_SOCKOPT_SNDBUF, 4 * 1024 * 1024);
        w->clients.resize(static_cast<std::size_t>(count));
        workers.push_back(std::move(w));
    }
    // Members are dealt round-robin, so each room's members sit on different client threads.
    for (int i = 0; i < total; ++i) {
        Worker& w = *workers[static_cast<std::size_t>(i % threads)];
        Client& c = w.clients[static_cast<std::size_t>(i / threads)];
        c.index = i;
        c.room = static_cast<std::uint32_t>(i / o.members);
    }
    for (auto& w : workers) {
        Worker* raw = w.get();
        w->thread = std::thread([raw] { raw->Run(); });
    }

    auto deadline = Clock::now() + std::chrono::seconds(60);
    while (shared.ready.load() < total && shared.failures.load() == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    bool joined = shared.ready.load() == total;
    if (!joined)
        std::fprintf(stderr, "%s: only %d of %d members joined\n", bare ? "bare" : "server", shared.ready.load(), total);
    else {
        result.rssJoined = RssKb(server.pid);
        result.rssTimeline.push_back(result.rssJoined);
        shared.phase = Warmup;
        auto sleepSampling = [&](double seconds) {
            auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
            auto nextSample = Clock::now() + std::chrono::seconds(1);
            while (Clock::now() < end) {
                auto until = std::min(end, nextSample);
                std::this_thread::sleep_until(until);
                if (Clock::now() >= nextSample) {
                    result.rssTimeline.push_back(RssKb(server.pid));
                    nextSample += std::chrono::seconds(1);
                }
            }
        };
        sleepSampling(o.warmup);
        result.rssStart = RssKb(server.pid);
        double cpu0 = CpuSeconds(server.pid);
        auto t0 = Clock::now();
        shared.phase = Measuring;
        sleepSampling(o.seconds);
        shared.phase = Draining;
        auto t1 = Clock::now();
        double cpu1 = CpuSeconds(server.pid);
        result.rssEnd = RssKb(server.pid);
        result.seconds = std::chrono::duration<double>(t1 - t0).count();
        result.cpuCores = (cpu1 - cpu0) / result.seconds;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    shared.phase = Stopping;
    for (auto& w : workers) w->thread.join();
    for (auto& w : workers) {
        result.statesSent += w->statesSent;
        result.rpcsSent += w->rpcsSent;
        result.statesReceived += w->statesReceived;
        result.rpcsReceived += w->rpcsReceived;
        result.malformed += w->malformed;
        result.state.Merge(w->stateLatency);
        result.rpc.Merge(w->rpcLatency);
        result.all.Merge(w->stateLatency);
        result.all.Merge(w->rpcLatency);
        enet_host_destroy(w->host);
    }
    result.ok = joined && shared.failures.load() == 0;
    if (shared.failures.load() > 0) std::fprintf(stderr, "%d members failed\n", shared.failures.load());
    return result;
}

void Print(const char* label, const Options& o, const RunResult& r) {
    double fanout = o.members - 1;
    double expected = static_cast<double>(r.statesSent + r.rpcsSent) * fanout;
    std::printf("%s\n", label);
    std::printf("  relayed messages/s   %.0f  (states %.0f/s, remote calls %.0f/s; delivered %.2f%% of sent x %d)\n",
                r.Rate(), static_cast<double>(r.statesReceived) / r.seconds,
                static_cast<double>(r.rpcsReceived) / r.seconds,
                expected > 0 ? 100.0 * static_cast<double>(r.statesReceived + r.rpcsReceived) / expected : 0.0,
                o.members - 1);
    std::printf("  added latency        p50 %.0f us  p99 %.0f us  p99.9 %.0f us  (states p50 %.0f/p99 %.0f, "
                "remote calls p50 %.0f/p99 %.0f)\n",
                r.all.QuantileUs(0.5), r.all.QuantileUs(0.99), r.all.QuantileUs(0.999), r.state.QuantileUs(0.5),
                r.state.QuantileUs(0.99), r.rpc.QuantileUs(0.5), r.rpc.QuantileUs(0.99));
    std::printf("  server CPU           %.2f of one core, %.2f us per relayed message\n", r.cpuCores,
                r.CpuUsPerMessage());
    std::printf("  server RSS (kB)      joined %ld, measuring start %ld, end %ld; each second:", r.rssJoined,
                r.rssStart, r.rssEnd);
    for (long v : r.rssTimeline) std::printf(" %ld", v);
    std::printf("\n");
    if (r.malformed) std::printf("  unreadable arrivals  %llu\n", static_cast<unsigned long long>(r.malformed));
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--bare-forwarder") return RunBareForwarder(argv[2], std::atoi(argv[3]));
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: %s [--rooms R] [--seconds S] [--state-rate N] [--rpc-rate N] [--members N] "
                     "[--threads N] [--warmup S] [--state-bytes N] [--spin 0|1] [--only server|bare] [--workers W]\n",
                     argv[0]);
        return 2;
    }
    if (enet_initialize() != 0) return 1;
    signal(SIGPIPE, SIG_IGN);

    // One core per worker for the server under test (its lobby shares them), the rest for the clients;
    // the bare forwarder gets the first of the server's cores.
    std::vector<int> cpus = AllowedCpus();
    std::size_t serverCount = std::min<std::size_t>(static_cast<std::size_t>(o.workers), cpus.size() > 1 ? cpus.size() - 1 : 0);
    std::vector<int> serverCpus(cpus.begin(), cpus.begin() + static_cast<std::ptrdiff_t>(serverCount));
    int serverCore = serverCpus.empty() ? -1 : serverCpus.front();
    std::vector<int> clientCpus(cpus.begin() + static_cast<std::ptrdiff_t>(serverCount), cpus.end());
    if (!clientCpus.empty()) BindTo(0, clientCpus);
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) < 0) load[0] = -1;

    std::printf("%d rooms x %d members, state %.1f/s (%d bytes), remote calls %.1f/s per member, %.0f s "
                "(after %.0f s warm-up); server with %d worker(s) on %zu core(s) from %d, clients on %zu cores; "
                "load average %.1f\n",
                o.rooms, o.members, o.stateRate, o.stateBytes, o.rpcRate, o.seconds, o.warmup, o.workers,
                serverCpus.size(), serverCore, clientCpus.size(), load[0]);

    std::string dir = "/tmp/roomservicebench-" + std::to_string(getpid());
    std::string mkdir = dir;
    ::mkdir(mkdir.c_str(), 0700);
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 1;

    // The forwarder's one host and the server's lobby hold every member; ENet walks the whole table
    // on every service, so a worker's table holds what its share of the rooms needs (the lobby deals
    // rooms out evenly), as a deployment sizes it.
    std::string peers = std::to_string(std::min(4095, o.rooms * o.members + 64));
    int roomsPerWorker = (o.rooms + o.workers - 1) / o.workers;
    std::string roomPeers = std::to_string(std::min(4095, roomsPerWorker * o.members + 64));
    RunResult server, bare;
    if (o.only != "bare") {
        Child child = StartChild({ZV_BINARY_DIR "/zelvantor-roomserver", "--port", "0", "--port-file", dir + "/server.port",
                                  "--max-peers", peers, "--max-room-peers", roomPeers, "--workers", std::to_string(o.workers)},
                                 dir + "/server.port", serverCpus);
        if (child.port <= 0) {
            std::fprintf(stderr, "zelvantor-roomserver did not start (looked in %s)\n", ZV_BINARY_DIR);
            return 1;
        }
        server = RunLoad(o, false, child, clientCpus);
        StopChild(child);
        if (server.seconds > 0) Print("zelvantor-roomserver", o, server);
    }
    if (o.only != "server") {
        Child child = StartChild({self, "--bare-forwarder", dir + "/bare.port", peers}, dir + "/bare.port",
                                 serverCpus.empty() ? std::vector<int>{} : std::vector<int>{serverCore});
        if (child.port <= 0) {
            std::fprintf(stderr, "the bare forwarder did not start\n");
            return 1;
        }
        bare = RunLoad(o, true, child, clientCpus);
        StopChild(child);
        if (bare.seconds > 0) Print("bare ENet forwarder", o, bare);
    }
    std::remove((dir + "/server.port").c_str());
    std::remove((dir + "/bare.port").c_str());
    rmdir(dir.c_str());

    if (server.seconds > 0) {
        double p99 = server.all.QuantileUs(0.99);
        // Flat: the measured stretch adds no more than 1 MB or 2 % to what the server held at its start.
        long growth = server.rssEnd - server.rssStart;
        bool flat = growth <= std::max(1024L, server.rssStart / 50);
        bool delivered =
            static_cast<double>(server.statesReceived + server.rpcsReceived) >=
            0.99 * static_cast<double>(server.statesSent + server.rpcsSent) * (o.members - 1);
        std::printf("summary\n");
        if (bare.seconds > 0) {
            double ratio = server.Rate() / bare.Rate();
            double cpuRatio = bare.CpuUsPerMessage() > 0 ? server.CpuUsPerMessage() / bare.CpuUsPerMessage() : 0;
            std::printf("  CPU per message      %.2f us vs bare %.2f us: %.3fx (goal <= 1.1 on one worker: %s)\n",
                        server.CpuUsPerMessage(), bare.CpuUsPerMessage(), cpuRatio,
                        o.workers != 1 ? "not this run" : cpuRatio <= 1.1 ? "met" : "NOT met");
            std::printf("  rate ratio to bare   %.3f (equal below saturation; it tells only past it)\n", ratio);
        } else {
            std::printf("  CPU per message      %.2f us with %d worker(s)\n", server.CpuUsPerMessage(), o.workers);
        }
        std::printf("  p99 added latency    %.0f us (goal < 1000: %s)\n", p99, p99 < 1000 ? "met" : "NOT met");
        std::printf("  memory growth        %ld kB over the measured stretch (flat: %s)\n", growth,
                    flat ? "met" : "NOT met");
        std::printf("  all load delivered   %s; every member joined: %s; server used %.2f cores\n",
                    delivered ? "yes" : "NO", server.ok ? "yes" : "NO", server.cpuCores);
    }
    return (o.only != "bare" && !server.ok) || (o.only != "server" && !bare.ok) ? 1 : 0;
}
