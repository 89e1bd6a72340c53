// Load generator for the room service: R rooms of 12 members, every member streaming its vehicle
// state and sending remote calls to the rest of its room, against one zelvantor-roomserver with W
// room workers bound to W cores. Members join through the lobby and follow its hand-over to their
// room's worker, as the game's client does. The same load then goes through a bare ENet forwarder
// (receive, send to the other members of the room, nothing else) in a child process bound to one
// core, which is the baseline one worker is compared with. Every member has a socket and a loopback
// address of its own, as a player has a device of its own, and a room's members share a client thread.
//
// Added latency is the receipt time minus the send time stamped into the payload by the sender,
// both read from the one monotonic clock all processes on the machine share; nothing is subtracted.
//
//   RoomServiceBench [--rooms R] [--seconds S] [--state-rate N] [--rpc-rate N] [--members N]
//                    [--threads N] [--warmup S] [--state-bytes N] [--spin 0|1] [--only server|bare]
//                    [--workers W] [--baseline-workers N] [--idle S]
//
// Below saturation both servers deliver the whole load, so the comparison that counts is the
// server's CPU time per relayed message against the bare forwarder's at the same load. With W
// workers there are W bare forwarders, one a core, each with its share of the rooms: the server's
// latency and delivery are compared with the forwarders' on as many cores. --baseline-workers runs
// the server a second time with N workers at the same load, for the cost of more workers per
// message. A lost message is put down to its cause: the server's sockets (the kernel drops a
// datagram at a full receive buffer), a copy the server's ENet would not queue (its stop line), the
// clients' sockets, and what none of these explain. Runs of ten minutes and more (--seconds 600)
// show the memory from minute 2 to minute 10. --idle S measures a server with its default workers
// and no client for S seconds, and nothing else.

#include <enet/enet.h>
#include <dirent.h>
#include <fcntl.h>
#include <linux/sock_diag.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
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
    int threads = 0;  // 0: one per core left free by the server, at most 16 (and at most one a room)
    double warmup = 2;
    int stateBytes = 40;
    // Clients that poll their sockets without sleeping, so their wake-up time adds no latency.
    bool spin = false;
    std::string only;
    int workers = 1;
    int baselineWorkers = 0;
    double idleSeconds = 0;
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
        else if (a == "--baseline-workers") o.baselineWorkers = static_cast<int>(d);
        else if (a == "--idle") o.idleSeconds = d;
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return false;
        }
    }
    if (o.rooms < 1 || o.members < 2 || o.seconds <= 0 || o.stateBytes < 8 || o.stateBytes > 1000 ||
        o.rooms * o.members > 4000 || o.workers < 1 || o.workers > 64 || o.baselineWorkers > 64) {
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

// The child's output goes to logFile, or nowhere.
Child StartChild(std::vector<std::string> args, const std::string& portFile, const std::vector<int>& cores,
                 const std::string& logFile = "/dev/null") {
    Child child;
    std::remove(portFile.c_str());
    pid_t pid = fork();
    if (pid < 0) return child;
    if (pid == 0) {
        if (!cores.empty()) BindTo(0, cores);
        int out = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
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

// Datagrams the kernel dropped at the full receive buffer of one socket of ours.
std::uint64_t SocketDrops(int fd) {
    std::uint32_t meminfo[SK_MEMINFO_VARS] = {};
    socklen_t size = sizeof meminfo;
    if (getsockopt(fd, SOL_SOCKET, SO_MEMINFO, meminfo, &size) != 0) return 0;
    return meminfo[SK_MEMINFO_DROPS];
}

// The same for every UDP socket of another process: its sockets' inodes, found in its table.
std::uint64_t SocketDropsOf(pid_t pid) {
    std::vector<std::string> inodes;
    std::string fdDir = "/proc/" + std::to_string(pid) + "/fd";
    if (DIR* dir = opendir(fdDir.c_str())) {
        while (dirent* e = readdir(dir)) {
            char target[256] = {};
            ssize_t n = readlink((fdDir + "/" + e->d_name).c_str(), target, sizeof target - 1);
            std::string t(target, n > 0 ? static_cast<std::size_t>(n) : 0);
            if (t.rfind("socket:[", 0) == 0) inodes.push_back(t.substr(8, t.size() - 9));
        }
        closedir(dir);
    }
    std::uint64_t drops = 0;
    for (const char* table : {"/net/udp", "/net/udp6"}) {
        std::ifstream in("/proc/" + std::to_string(pid) + table);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            // sl local remote st queues timer retransmits uid timeout inode refs pointer drops
            std::istringstream fields(line);
            std::vector<std::string> f;
            for (std::string x; fields >> x;) f.push_back(x);
            if (f.size() < 13) continue;
            if (std::find(inodes.begin(), inodes.end(), f[9]) != inodes.end())
                drops += std::strtoull(f[12].c_str(), nullptr, 10);
        }
    }
    return drops;
}

// ---------------------------------------------------------------------------------------------
// Clients: a few threads, each carrying many members. Every member has an ENet host of its own on a
// loopback address of its own, as every player reaches the server from a device of its own: the
// kernel's per-socket and per-address work on the way in and out of the server is spread over the
// members as it is in a real crowd, not shared by a few client sockets that every worker writes to.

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
    ENetHost* host = nullptr;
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
    // A message counts when it was sent in the measured stretch, whenever it arrives: one that is
    // late at its end is late, not lost.
    std::atomic<std::int64_t> measureFromNs{INT64_MAX};
    std::atomic<std::int64_t> measureUntilNs{INT64_MAX};
};

struct Worker {
    bool bare = false;
    const Options* options = nullptr;
    Shared* shared = nullptr;
    // The server's lobby; the bare forwarders, each with its share of the rooms.
    ENetAddress server{};
    std::vector<ENetAddress> forwarders;
    std::vector<Client> clients;
    // The clients' sockets, in the order of `clients`.
    std::vector<pollfd> sockets;
    std::int64_t nextSweepNs = 0;
    // A thread's members connect a few at a time, so joining is a steady stream, as players' are,
    // and not one burst of every member at once.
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
            ENetAddress& to = bare ? forwarders[c.room % forwarders.size()] : server;
            c.peer = enet_host_connect(c.host, &to, wire::ChannelCount, 0);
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

    bool InStretch(std::int64_t stampNs) const {
        return stampNs >= shared->measureFromNs.load(std::memory_order_relaxed) &&
               stampNs < shared->measureUntilNs.load(std::memory_order_relaxed);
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
        if (!InStretch(stampNs)) return;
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
            c.roomPeer = ConnectToRoom(c.host, server, address, &c);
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

    void SendState(Client& c) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(options->stateBytes), 0x5a);
        std::int64_t stamp = NowNs();
        std::memcpy(bytes.data(), &stamp, 8);
        auto w = wire::Begin(MessageCode::State);
        w.I32(c.viewId);
        w.ByteArray(bytes);
        Send(c, w, false);
        if (InStretch(stamp)) statesSent++;
    }

    void SendRpc(Client& c) {
        std::vector<std::uint8_t> bytes(8);
        std::int64_t stamp = NowNs();
        std::memcpy(bytes.data(), &stamp, 8);
        auto w = wire::Begin(MessageCode::Rpc);
        w.I32(c.viewId);
        w.String("BenchHit");
        w.Values({RealtimeValue(bytes), RealtimeValue(std::int32_t{25})});
        w.I32(0);
        Send(c, w, true);
        if (InStretch(stamp)) rpcsSent++;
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
            if (phase == Warmup || phase == Measuring) {
                for (auto& c : clients) {
                    if (!c.ready) continue;
                    bool sent = false;
                    if (statePeriod && now >= c.nextStateNs) {
                        SendState(c);
                        Schedule(c.nextStateNs, now, statePeriod);
                        sent = true;
                    }
                    if (rpcPeriod && now >= c.nextRpcNs) {
                        SendRpc(c);
                        Schedule(c.nextRpcNs, now, rpcPeriod);
                        sent = true;
                    }
                    if (sent) enet_host_flush(c.host);
                }
            }
            int readable = poll(sockets.data(), sockets.size(), options->spin ? 0 : 1);
            // A member whose socket has nothing is still serviced now and then, for ENet's timers:
            // its pings, resends and handshakes.
            bool sweep = NowNs() >= nextSweepNs;
            if (sweep) nextSweepNs = NowNs() + kSweepNs;
            for (std::size_t i = 0; i < clients.size(); ++i)
                if (sweep || (readable > 0 && sockets[i].revents != 0)) Service(clients[i]);
        }
        for (auto& c : clients) {
            if (c.roomPeer) enet_peer_disconnect_now(c.roomPeer, 1);
            if (c.peer) enet_peer_disconnect_now(c.peer, 1);
            enet_host_flush(c.host);
        }
    }

    static constexpr std::int64_t kSweepNs = 5'000'000;

    void Service(Client& member) {
        ServiceEvents(member.host, 0, [this](ENetEvent& event) {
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
        });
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
    // Datagrams dropped at full receive buffers over the measured stretch: the server's sockets, the clients'.
    std::uint64_t serverSocketDrops = 0, clientSocketDrops = 0;

    double Expected(int members) const { return static_cast<double>(statesSent + rpcsSent) * (members - 1); }
    double Lost(int members) const {
        return std::max(0.0, Expected(members) - static_cast<double>(statesReceived + rpcsReceived));
    }
    double Delivered(int members) const {
        return Expected(members) > 0 ? static_cast<double>(statesReceived + rpcsReceived) / Expected(members) : 0;
    }
    double Rate() const { return static_cast<double>(statesReceived + rpcsReceived) / seconds; }
    // The server process's CPU time per message it relayed: below saturation both servers deliver
    // the whole load, so this is where their costs differ.
    double CpuUsPerMessage() const { return Rate() > 0 ? cpuCores * 1e6 / Rate() : 0; }
};

double CpuSecondsOf(const std::vector<Child>& servers) {
    double sum = 0;
    for (auto& c : servers) sum += CpuSeconds(c.pid);
    return sum;
}

std::uint64_t SocketDropsOf(const std::vector<Child>& servers) {
    std::uint64_t sum = 0;
    for (auto& c : servers) sum += SocketDropsOf(c.pid);
    return sum;
}

// One server, or the bare forwarders (rooms dealt out by number).
RunResult RunLoad(const Options& o, bool bare, const std::vector<Child>& servers, const std::vector<int>& clientCpus) {
    const Child& server = servers.front();
    RunResult result;
    int total = o.rooms * o.members;
    int threads = o.threads > 0 ? o.threads : std::clamp(static_cast<int>(clientCpus.size()), 1, 16);
    threads = std::min(threads, o.rooms);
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
        w->server = address;
        for (auto& f : servers) {
            ENetAddress a = address;
            a.port = static_cast<enet_uint16>(f.port);
            w->forwarders.push_back(a);
        }
        w->clients.reserve(static_cast<std::size_t>((o.rooms + threads - 1) / threads * o.members));
        workers.push_back(std::move(w));
    }
    // A room's members share a client thread, so a copy the server sends to each of them wakes one
    // thread of this machine, not eleven: out of a network card, as the server's copies go to real
    // players, it wakes none.
    for (int i = 0; i < total; ++i) {
        Worker& w = *workers[static_cast<std::size_t>(i / o.members % threads)];
        Client& c = w.clients.emplace_back();
        c.index = i;
        c.room = static_cast<std::uint32_t>(i / o.members);
        c.host = CreateOwnAddressHost(i);
        if (!c.host) {
            std::fprintf(stderr, "cannot create member %d's host\n", i);
            for (auto& each : workers)
                for (auto& m : each->clients)
                    if (m.host) enet_host_destroy(m.host);
            return result;
        }
        // The clients' side must not be where messages get lost.
        enet_socket_set_option(c.host->socket, ENET_SOCKOPT_RCVBUF, 1024 * 1024);
        enet_socket_set_option(c.host->socket, ENET_SOCKOPT_SNDBUF, 1024 * 1024);
        w.sockets.push_back(pollfd{static_cast<int>(c.host->socket), POLLIN, 0});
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
        auto clientDrops = [&] {
            std::uint64_t sum = 0;
            for (auto& w : workers)
                for (auto& c : w->clients) sum += SocketDrops(static_cast<int>(c.host->socket));
            return sum;
        };
        std::uint64_t serverDrops0 = SocketDropsOf(servers), clientDrops0 = clientDrops();
        double cpu0 = CpuSecondsOf(servers);
        auto t0 = Clock::now();
        shared.measureFromNs = NowNs();
        shared.phase = Measuring;
        sleepSampling(o.seconds);
        shared.measureUntilNs = NowNs();
        shared.phase = Draining;
        auto t1 = Clock::now();
        double cpu1 = CpuSecondsOf(servers);
        result.rssEnd = RssKb(server.pid);
        result.seconds = std::chrono::duration<double>(t1 - t0).count();
        result.cpuCores = (cpu1 - cpu0) / result.seconds;
        // What was in flight at the end of the stretch lands or drops within the drain, which
        // outlasts the histogram's last bucket.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        result.serverSocketDrops = SocketDropsOf(servers) - serverDrops0;
        result.clientSocketDrops = clientDrops() - clientDrops0;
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
        for (auto& c : w->clients) enet_host_destroy(c.host);
    }
    result.ok = joined && shared.failures.load() == 0;
    if (shared.failures.load() > 0) std::fprintf(stderr, "%d members failed\n", shared.failures.load());
    return result;
}

void Print(const char* label, const Options& o, const RunResult& r) {
    std::printf("%s\n", label);
    std::printf("  relayed messages/s   %.0f  (states %.0f/s, remote calls %.0f/s; delivered %.2f%% of sent x %d)\n",
                r.Rate(), static_cast<double>(r.statesReceived) / r.seconds,
                static_cast<double>(r.rpcsReceived) / r.seconds, 100.0 * r.Delivered(o.members), o.members - 1);
    std::printf("  added latency        p50 %.0f us  p99 %.0f us  p99.9 %.0f us  (states p50 %.0f/p99 %.0f, "
                "remote calls p50 %.0f/p99 %.0f)\n",
                r.all.QuantileUs(0.5), r.all.QuantileUs(0.99), r.all.QuantileUs(0.999), r.state.QuantileUs(0.5),
                r.state.QuantileUs(0.99), r.rpc.QuantileUs(0.5), r.rpc.QuantileUs(0.99));
    std::printf("  server CPU           %.2f of one core, %.2f us per relayed message\n", r.cpuCores,
                r.CpuUsPerMessage());
    std::printf("  lost messages        %.0f; datagrams dropped at full receive buffers: server %llu, clients %llu\n",
                r.Lost(o.members), static_cast<unsigned long long>(r.serverSocketDrops),
                static_cast<unsigned long long>(r.clientSocketDrops));
    std::printf("  server RSS (kB)      joined %ld, measuring start %ld, end %ld; each second:", r.rssJoined,
                r.rssStart, r.rssEnd);
    for (long v : r.rssTimeline) std::printf(" %ld", v);
    std::printf("\n");
    if (r.malformed) std::printf("  unreadable arrivals  %llu\n", static_cast<unsigned long long>(r.malformed));
}

// The room server's own count of relayed copies its ENet would not queue, from its stop line.
long SendFailuresInLog(const std::string& logFile) {
    std::ifstream in(logFile);
    std::string line;
    const std::string key = "datagram(s) at a full socket buffer, ";
    while (std::getline(in, line)) {
        auto at = line.find(key);
        if (line.find("Room server stopped") != std::string::npos && at != std::string::npos)
            return std::atol(line.c_str() + at + key.size());
    }
    return -1;
}

const char* Verdict(bool met) { return met ? "met" : "NOT met"; }

std::string ServerBinary() { return ZV_BINARY_DIR "/zelvantor-roomserver"; }

// The server with its default workers and no client at all: what it costs to be up.
int RunIdle(const Options& o, const std::string& dir) {
    // Not bound to a core: the default worker count follows the cores the server may use.
    Child child = StartChild({ServerBinary(), "--port", "0", "--port-file", dir + "/idle.port"}, dir + "/idle.port", {});
    if (child.port <= 0) {
        std::fprintf(stderr, "zelvantor-roomserver did not start (looked in %s)\n", ZV_BINARY_DIR);
        return 1;
    }
    // Past its start-up.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    double cpu0 = CpuSeconds(child.pid);
    auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(o.idleSeconds));
    double cores = (CpuSeconds(child.pid) - cpu0) / std::chrono::duration<double>(Clock::now() - t0).count();
    int threads = 0;
    if (DIR* d = opendir(("/proc/" + std::to_string(child.pid) + "/task").c_str())) {
        while (dirent* e = readdir(d)) threads += e->d_name[0] != '.';
        closedir(d);
    }
    StopChild(child);
    std::remove((dir + "/idle.port").c_str());
    std::printf("idle zelvantor-roomserver, default workers (%d threads), %.0f s\n", threads, o.idleSeconds);
    std::printf("  server CPU           %.5f cores (goal < 0.005: %s)\n", cores, Verdict(cores < 0.005));
    return 0;
}

RunResult RunServer(const Options& o, int workers, const std::string& dir, const std::vector<int>& serverCpus,
                    const std::vector<int>& clientCpus, long& sendFailures) {
    // The lobby holds every member; a worker's table holds what its share of the rooms needs (the
    // lobby deals rooms out evenly), as a deployment sizes it.
    std::string peers = std::to_string(std::min(4095, o.rooms * o.members + 64));
    int roomsPerWorker = (o.rooms + workers - 1) / workers;
    std::string roomPeers = std::to_string(std::min(4095, roomsPerWorker * o.members + 64));
    std::vector<int> cores(serverCpus.begin(),
                           serverCpus.begin() + std::min<std::ptrdiff_t>(workers, static_cast<std::ptrdiff_t>(serverCpus.size())));
    std::string log = dir + "/server.log";
    Child child = StartChild({ServerBinary(), "--port", "0", "--port-file", dir + "/server.port", "--max-peers", peers,
                              "--max-room-peers", roomPeers, "--workers", std::to_string(workers)},
                             dir + "/server.port", cores, log);
    if (child.port <= 0) {
        std::fprintf(stderr, "zelvantor-roomserver did not start (looked in %s)\n", ZV_BINARY_DIR);
        return {};
    }
    RunResult r = RunLoad(o, false, {child}, clientCpus);
    StopChild(child);
    sendFailures = SendFailuresInLog(log);
    std::remove(log.c_str());
    std::remove((dir + "/server.port").c_str());
    return r;
}

// Every member has a socket of its own.
bool RaiseOpenFileLimit(int needed) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    auto want = static_cast<rlim_t>(needed);
    if (limit.rlim_cur >= want) return true;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < want) {
        std::fprintf(stderr, "%d members need %d open files; this process may open at most %llu\n",
                     needed - 256, needed, static_cast<unsigned long long>(limit.rlim_max));
        return false;
    }
    limit.rlim_cur = want;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--bare-forwarder") return RunBareForwarder(argv[2], std::atoi(argv[3]));
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: %s [--rooms R] [--seconds S] [--state-rate N] [--rpc-rate N] [--members N] "
                     "[--threads N] [--warmup S] [--state-bytes N] [--spin 0|1] [--only server|bare] [--workers W] "
                     "[--baseline-workers N] [--idle S]\n",
                     argv[0]);
        return 2;
    }
    if (enet_initialize() != 0) return 1;
    signal(SIGPIPE, SIG_IGN);
    if (!RaiseOpenFileLimit(o.rooms * o.members + 256)) return 1;
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) < 0) load[0] = -1;

    std::string dir = "/tmp/roomservicebench-" + std::to_string(getpid());
    ::mkdir(dir.c_str(), 0700);
    if (o.idleSeconds > 0) {
        std::printf("load average %.1f\n", load[0]);
        int rc = RunIdle(o, dir);
        rmdir(dir.c_str());
        return rc;
    }

    // One core per worker for the server under test (its lobby shares them), the rest for the
    // clients; as many bare forwarders, one on each of those cores.
    std::vector<int> cpus = AllowedCpus();
    int serverWorkers = std::max(o.workers, o.baselineWorkers);
    std::size_t serverCount = std::min<std::size_t>(static_cast<std::size_t>(serverWorkers), cpus.size() > 1 ? cpus.size() - 1 : 0);
    std::vector<int> serverCpus(cpus.begin(), cpus.begin() + static_cast<std::ptrdiff_t>(serverCount));
    std::vector<int> clientCpus(cpus.begin() + static_cast<std::ptrdiff_t>(serverCount), cpus.end());
    if (!clientCpus.empty()) BindTo(0, clientCpus);

    std::printf("%d rooms x %d members, state %.1f/s (%d bytes), remote calls %.1f/s per member, %.0f s "
                "(after %.0f s warm-up); server with %d worker(s) on %zu core(s) from %d, clients on %zu cores; "
                "load average %.1f\n",
                o.rooms, o.members, o.stateRate, o.stateBytes, o.rpcRate, o.seconds, o.warmup, o.workers,
                std::min<std::size_t>(serverCount, static_cast<std::size_t>(o.workers)),
                serverCpus.empty() ? -1 : serverCpus.front(), clientCpus.size(), load[0]);

    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 1;

    RunResult server, baseline, bare;
    long sendFailures = -1, baselineSendFailures = -1;
    if (o.only != "bare") {
        server = RunServer(o, o.workers, dir, serverCpus, clientCpus, sendFailures);
        if (server.seconds > 0) Print("zelvantor-roomserver", o, server);
        if (o.baselineWorkers > 0) {
            baseline = RunServer(o, o.baselineWorkers, dir, serverCpus, clientCpus, baselineSendFailures);
            std::string label = "zelvantor-roomserver with " + std::to_string(o.baselineWorkers) + " worker(s)";
            if (baseline.seconds > 0) Print(label.c_str(), o, baseline);
        }
    }
    if (o.only != "server") {
        // As many forwarders as the server has workers, each on one of its cores with its share of rooms.
        int forwarders = std::max<int>(1, std::min<int>(o.workers, static_cast<int>(std::max<std::size_t>(1, serverCount))));
        std::string peers = std::to_string(std::min(4095, (o.rooms + forwarders - 1) / forwarders * o.members + 64));
        std::vector<Child> children;
        for (int f = 0; f < forwarders; ++f) {
            std::string portFile = dir + "/bare" + std::to_string(f) + ".port";
            std::vector<int> core;
            if (!serverCpus.empty()) core.push_back(serverCpus[static_cast<std::size_t>(f) % serverCpus.size()]);
            Child child = StartChild({self, "--bare-forwarder", portFile, peers}, portFile, core);
            std::remove(portFile.c_str());
            if (child.port <= 0) {
                std::fprintf(stderr, "the bare forwarder did not start\n");
                for (auto& c : children) StopChild(c);
                return 1;
            }
            children.push_back(child);
        }
        bare = RunLoad(o, true, children, clientCpus);
        for (auto& c : children) StopChild(c);
        std::string label = "bare ENet forwarder x " + std::to_string(forwarders);
        if (bare.seconds > 0) Print(label.c_str(), o, bare);
    }
    rmdir(dir.c_str());

    if (server.seconds > 0) {
        std::printf("summary (ratios from this run)\n");
        if (bare.seconds > 0) {
            double cpuRatio = bare.CpuUsPerMessage() > 0 ? server.CpuUsPerMessage() / bare.CpuUsPerMessage() : 0;
            std::printf("  CPU per message      %.2f us vs bare %.2f us: %.3fx (goal <= 1.1 at 50 rooms on 1 worker: %s)\n",
                        server.CpuUsPerMessage(), bare.CpuUsPerMessage(), cpuRatio,
                        o.workers != 1 || o.rooms != 50 ? "not this run" : Verdict(cpuRatio <= 1.1));
        }
        if (baseline.seconds > 0) {
            double ratio = baseline.CpuUsPerMessage() > 0 ? server.CpuUsPerMessage() / baseline.CpuUsPerMessage() : 0;
            std::printf("  CPU per message      %.2f us on %d workers vs %.2f us on %d: %.3fx (goal <= 1.1: %s)\n",
                        server.CpuUsPerMessage(), o.workers, baseline.CpuUsPerMessage(), o.baselineWorkers, ratio,
                        Verdict(ratio <= 1.1));
        }
        // A datagram the server sends one client holds at most a tick's messages for it: every
        // other member's state and call.
        double explainedAfter = static_cast<double>(server.clientSocketDrops) * 2 * (o.members - 1);
        double unexplained = std::max(0.0, server.Lost(o.members) - explainedAfter);
        bool noDropInside = server.serverSocketDrops == 0 && sendFailures == 0 && unexplained == 0;
        std::printf("  drops inside server  socket %llu datagrams, ENet refused %ld copies, lost beyond the clients' "
                    "sockets %.0f messages (goal none: %s)\n",
                    static_cast<unsigned long long>(server.serverSocketDrops), sendFailures, unexplained,
                    Verdict(noDropInside));
        if (bare.seconds > 0) {
            std::printf("  delivery             %.3f%% vs bare %.3f%% (goal >= bare: %s)\n", 100 * server.Delivered(o.members),
                        100 * bare.Delivered(o.members), Verdict(server.Delivered(o.members) >= bare.Delivered(o.members)));
            double p99 = server.all.QuantileUs(0.99), bareP99 = bare.all.QuantileUs(0.99);
            std::printf("  p99 added latency    %.0f us vs bare %.0f us: %.2fx (goal <= 1.25: %s)\n", p99, bareP99,
                        bareP99 > 0 ? p99 / bareP99 : 0.0, Verdict(p99 <= 1.25 * bareP99));
        }
        // One reading a second from the end of joining: minute 2 and minute 10 of the run.
        const auto& rss = server.rssTimeline;
        if (rss.size() > 600 && rss[120] > 0) {
            double growth = 100.0 * static_cast<double>(rss[600] - rss[120]) / static_cast<double>(rss[120]);
            std::printf("  RSS minute 2 to 10   %ld kB to %ld kB: %+.2f%% (goal < 5%%: %s)\n", rss[120], rss[600], growth,
                        Verdict(growth < 5));
        } else {
            std::printf("  RSS over the stretch %+ld kB (minute 2 to 10 needs --seconds 600 or more)\n",
                        server.rssEnd - server.rssStart);
        }
        std::printf("  every member joined: %s; server used %.2f cores\n", server.ok ? "yes" : "NO", server.cpuCores);
    }
    bool failed = (o.only != "bare" && !server.ok) || (o.only != "server" && !bare.ok) ||
                  (o.baselineWorkers > 0 && o.only != "bare" && !baseline.ok);
    return failed ? 1 : 0;
}
